// Resolution of statements, queries, FROM items, select lists, ORDER BY and GROUP BY.
#include "platform/db/oracle/resolve/Resolver.h"

#include "platform/db/oracle/lexer/Text.h"
#include "platform/db/oracle/lexer/TranslationError.h"
#include "platform/db/oracle/resolve/ResolverSupport.h"

namespace zdb::oracle {
namespace {

// Binds the names of a parsed statement to tables, columns and routines, writing the results into
// the tree itself. resolve() resets the alias state, then statement() sends each kind to its
// handler; FROM items are bound first, because the scopes built from them are what expressions are
// looked up in. query() resolves its blocks, then ORDER BY, then grouping, as each step reads what
// the one before it stored. The alias set and suffix counters are shared by the whole statement,
// nested queries included. A failure leaves by a thrown TranslationError, so a tree may then be
// only partly bound.
[[noreturn]] void error(SourceSpan at, std::string message) {
    throw TranslationError(at, std::move(message));
}

// Cuts at the last dot, so "HR.EMP" gives "EMP" and a name without a dot comes back whole.
std::string bareTableName(const std::string &sqlName) {
    const std::size_t dot = sqlName.rfind('.');
    return dot == std::string::npos ? sqlName : sqlName.substr(dot + 1);
}

} // namespace

// `text_` is a view, so the caller must keep the statement's text alive while resolving. It must
// also be the text the tree was parsed from, since derivedName() cuts it by the tree's span
// offsets.
Resolver::Resolver(Catalog &catalog, std::string_view text)
    : catalog_(catalog)
    , text_(text) {}

// Clearing both containers makes the aliases start afresh with each call. The statements inside a
// block go through statement() instead, so they share one set and no alias is handed out twice
// within a block.
void Resolver::resolve(Statement &statement) {
    aliases_.clear();
    nextSuffix_.clear();
    this->statement(statement);
}

const TableInfo &Resolver::table(const std::vector<Identifier> &name, SourceSpan at) {
    const std::string wanted = joined(name, name.size());
    // The name as written goes first, so a direct hit in the catalog wins and the search through
    // other schemas below runs only after a miss.
    if (const TableInfo *t = catalog_.table(wanted)) {
        return *t;
    }
    if (name.size() == 1) {
        // An unqualified name stands for the one schema's table of that name, as a public
        // synonym would; a name found in several schemas must be qualified.
        const std::vector<std::string> found = catalog_.tablesNamed(wanted);
        if (found.size() == 1) {
            // Dereferenced without a test: this relies on the catalog's table() finding each name
            // that its tablesNamed() returns.
            return *catalog_.table(found.front());
        }
        if (found.size() > 1) {
            std::string list;
            for (const std::string &f : found) {
                list += (list.empty() ? "" : ", ") + f;
            }
            error(at, "ORA-00942: table or view does not exist: " + wanted +
                          " is in several schemas (" + list + "); qualify it with its schema");
        }
    }
    error(at, "ORA-00942: table or view does not exist: " + wanted);
}

// Returns the base itself the first time and numbered forms after that: three calls with "T" give
// T, T_2 and T_3. The loop is still needed with the counter, because a numbered form may already
// have been taken as a base of its own, for example by an alias the user spelled T_2.
std::string Resolver::uniqueAlias(const std::string &base) {
    std::string alias = base;
    // A reference into the map, so the increment below is kept for the next call with this base.
    // try_emplace leaves an existing counter alone; a new one starts at 2.
    int &n = nextSuffix_.try_emplace(base, 2).first->second;
    while (!aliases_.insert(alias).second) {
        alias = base + "_" + std::to_string(n++);
    }
    return alias;
}

std::string Resolver::derivedName(SourceSpan span) const {
    // Oracle names an unaliased expression by its text: upper case, blanks outside
    // literals dropped ("count(1)" gives COUNT(1), "a + b" gives A+B).
    const std::string_view src = text_.substr(span.offset, span.length);
    std::string out;
    char quote = 0;
    for (const char c : src) {
        // Inside quotes each character is copied, blanks included, until the same quote character
        // returns. A doubled quote, as in 'it''s', closes and reopens at once, so nothing between
        // is lost.
        if (quote) {
            out += c;
            if (c == quote) {
                quote = 0;
            }
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            continue;
        } else {
            if (c == '\'' || c == '"') {
                quote = c;
            }
            out += c;
        }
    }
    return upperName(out);
}

// Dispatches on the kind, which must agree with the object's real type because the casts are
// unchecked. Kinds with no names to bind return at once, and what is not listed goes to ddl().
void Resolver::statement(Statement &s) {
    const Scope none;
    switch (s.kind) {
    case StatementKind::Select:
        query(*static_cast<SelectStatement &>(s).query, nullptr);
        return;
    case StatementKind::Insert: {
        auto &ins = static_cast<InsertStatement &>(s);
        fromItem(ins.target);
        const TableInfo &t = *ins.target.table;
        // Without a column list the values go to all columns in table order. `targetColumns` holds
        // indexes into the table's columns, one for each value expected.
        if (ins.columns.empty()) {
            for (std::size_t i = 0; i < t.columns.size(); ++i) {
                ins.targetColumns.push_back(static_cast<int>(i));
            }
        }
        for (const Identifier &c : ins.columns) {
            const int index = t.find(c.name, c.quoted);
            if (index < 0) {
                error(c.span, "ORA-00904: \"" + c.name + "\": invalid identifier");
            }
            // Compared by index and not by spelling, so two spellings that find the same column
            // count as a duplicate.
            for (int seen : ins.targetColumns) {
                if (seen == index) {
                    error(c.span, "ORA-00957: duplicate column name");
                }
            }
            ins.targetColumns.push_back(index);
        }
        std::size_t count = ins.values.size();
        if (ins.query) {
            // The query has to be resolved before its columns are counted, because * is expanded
            // there. INSERT INTO t (a, b) SELECT * FROM s, with three columns in s, gives a count
            // of 3 against 2 targets and ends in ORA-00913.
            query(*ins.query, nullptr);
            count = ins.query->columns.size();
        }
        if (count > ins.targetColumns.size()) {
            error(s.span, "ORA-00913: too many values");
        }
        if (count < ins.targetColumns.size()) {
            error(s.span, "ORA-00947: not enough values");
        }
        for (ExprPtr &v : ins.values) {
            // VALUES expressions get an empty scope: a plain column name fails here, while a
            // sequence or a function still binds.
            expr(*v, none);
            noAggregates(*v, "VALUES");
        }
        return;
    }
    case StatementKind::Update: {
        auto &up = static_cast<UpdateStatement &>(s);
        fromItem(up.target);
        // The target is the only item in reach. Subqueries in SET or WHERE receive this scope as
        // their outer one, which is how they can refer to the row being updated.
        const Scope scope{nullptr, {&up.target}};
        for (Assignment &a : up.assignments) {
            a.targetColumn = up.target.table->find(a.column.name, a.column.quoted);
            if (a.targetColumn < 0) {
                error(a.column.span, "ORA-00904: \"" + a.column.name + "\": invalid identifier");
            }
            expr(*a.value, scope);
            noAggregates(*a.value, "SET");
        }
        if (up.where) {
            expr(*up.where, scope);
            noAggregates(*up.where, "WHERE");
        }
        return;
    }
    case StatementKind::Merge:
        merge(static_cast<MergeStatement &>(s));
        return;
    case StatementKind::Delete: {
        auto &del = static_cast<DeleteStatement &>(s);
        fromItem(del.target);
        const Scope scope{nullptr, {&del.target}};
        if (del.where) {
            expr(*del.where, scope);
            noAggregates(*del.where, "WHERE");
        }
        return;
    }
    case StatementKind::Call:
        callStatement(*static_cast<CallStatement &>(s).call);
        return;
    case StatementKind::Block:
        for (StatementPtr &child : static_cast<BlockStatement &>(s).statements) {
            statement(*child);
        }
        return;
    case StatementKind::SetRole:
    case StatementKind::AlterSession:
    case StatementKind::Commit:
    case StatementKind::Rollback:
    case StatementKind::Savepoint:
    case StatementKind::RollbackTo:
        return;
    default:
        ddl(s);
        return;
    }
}

// Binds a call used as a statement, which must name a procedure of the host; call() is the
// counterpart for functions inside expressions. The routine is checked before the arguments, so an
// unknown name is reported ahead of a fault in an argument.
void Resolver::callStatement(Expr &e) {
    const std::string name = joined(e.parts, e.parts.size());
    const RoutineInfo *r = routine(e.parts);
    // Tested only after the lookup failed, so a host routine registered under this name is used
    // and the refusal applies just when there is none.
    if (!r && name == "RAISE_APPLICATION_ERROR") {
        error(e.span, "RAISE_APPLICATION_ERROR is not supported on the embedded database");
    }
    if (!r) {
        error(e.span, "PLS-00201: identifier '" + name + "' must be declared");
    }
    if (r->kind != RoutineKind::Procedure) {
        error(e.span, "PLS-00221: '" + name + "' is not a procedure or is undefined");
    }
    const Scope none;
    for (ExprPtr &a : e.args) {
        expr(*a, none);
        noAggregates(*a, "a procedure call");
    }
    const int n = static_cast<int>(e.args.size());
    // A negative `maxArgs` means no upper limit: with minArgs 1 and maxArgs -1, no arguments are
    // refused and five are accepted.
    if (n < r->minArgs || (r->maxArgs >= 0 && n > r->maxArgs)) {
        error(e.span, "PLS-00306: wrong number or types of arguments in call to '" + name + "'");
    }
    e.binding = Binding::Routine;
    e.routine = r;
}

// Gives the item its column list and a unique SQL alias, whatever its kind. Later lookups and the
// expansion of * depend on both, so this must run before any expression that can see the item.
void Resolver::fromItem(FromItem &item) {
    switch (item.kind) {
    case FromItem::Kind::Table: {
        // The item keeps the address of the catalog's entry, so that entry has to stay in place
        // for as long as the tree is used.
        item.table = &table(item.name, item.span);
        item.columns.clear();
        for (const ColumnDef &c : item.table->columns) {
            item.columns.push_back({c.name, c.type});
        }
        item.sqlAlias =
            uniqueAlias(item.alias ? item.alias->name : bareTableName(item.table->sqlName));
        return;
    }
    case FromItem::Kind::Dual:
        item.columns = {{"DUMMY", OraType::Text}};
        item.sqlAlias = uniqueAlias(item.alias ? item.alias->name : "DUAL");
        return;
    case FromItem::Kind::Subquery:
        query(*item.subquery, nullptr); // Oracle's inline views do not see the outer query
        item.columns = item.subquery->columns;
        item.sqlAlias = uniqueAlias(item.alias ? item.alias->name : "V");
        return;
    }
}

// Resolves a query of one or more blocks joined by set operators; `blocks` must not be empty. The
// first block alone names the result columns, and the others only have to match it in number.
void Resolver::query(Query &q, const Scope *outer) {
    for (auto &b : q.blocks) {
        block(*b, outer);
    }
    const QueryBlock &first = *q.blocks.front();
    q.columns.clear();
    // Read after the blocks are resolved, when each * has become single items with names. Types
    // are left Unknown.
    for (const SelectItem &item : first.items) {
        q.columns.push_back({item.name, OraType::Unknown});
    }
    for (const auto &b : q.blocks) {
        if (b->items.size() != first.items.size()) {
            error(b->span, "ORA-01789: query block has incorrect number of result columns");
        }
    }
    // ORDER BY of a single block can use that block's FROM items and the outer levels. With
    // several blocks no one FROM list applies, so a null scope is passed and orderBy() accepts
    // only positions and result names.
    Scope blockScope{outer, {}};
    if (q.blocks.size() == 1) {
        for (FromItem &item : q.blocks.front()->from) {
            blockScope.items.push_back(&item);
        }
    }
    orderBy(q, q.blocks.size() == 1 ? &blockScope : nullptr);
    // Comes after orderBy(), because the grouping check skips ORDER BY items that were given a
    // position and needs the rest bound.
    for (const auto &b : q.blocks) {
        checkGrouping(*b, q.blocks.size() == 1 ? &q : nullptr);
    }
}

// Binds one SELECT block in its own scope, whose parent is the query around it. Expressions keep
// pointers to the elements of `b.from`, so that vector must not grow or be reordered afterwards.
void Resolver::block(QueryBlock &b, const Scope *outer) {
    Scope scope{outer, {}};
    for (FromItem &item : b.from) {
        fromItem(item);
        scope.items.push_back(&item);
    }
    // A second pass, so that the scope is complete before the first ON is bound. Run within the
    // loop above, an ON condition could see only the items up to its own.
    for (FromItem &item : b.from) {
        if (item.on) {
            expr(*item.on, scope);
            noAggregates(*item.on, "ON");
        }
    }
    selectItems(b, scope);
    if (b.where) {
        expr(*b.where, scope);
        noAggregates(*b.where, "WHERE");
    }
    if (b.connectBy) {
        // Exactly one FROM item is accepted, a table or DUAL.
        if (b.from.size() != 1 || b.from.front().kind == FromItem::Kind::Subquery) {
            error(b.connectBy->span, "CONNECT BY over a join or a subquery is not supported on "
                                     "the embedded database");
        }
        if (b.startWith) {
            expr(*b.startWith, scope);
            noAggregates(*b.startWith, "START WITH");
        }
        expr(*b.connectBy, scope);
        noAggregates(*b.connectBy, "CONNECT BY");
        for (OrderItem &o : b.siblingsOrder) {
            expr(*o.expr, scope);
        }
    }
    for (ExprPtr &g : b.groupBy) {
        expr(*g, scope);
        noAggregates(*g, "GROUP BY");
    }
    if (b.having) {
        expr(*b.having, scope);
    }
    // Computed last, since call() sets the aggregate mark while binding. A GROUP BY, or an
    // aggregate in HAVING or the select list, makes the block an aggregating one: SELECT COUNT(*)
    // FROM t qualifies with no GROUP BY. checkGrouping() does nothing when this is false.
    b.aggregate = !b.groupBy.empty() || (b.having && containsAggregate(*b.having));
    for (const SelectItem &item : b.items) {
        b.aggregate = b.aggregate || containsAggregate(*item.expr);
    }
}

// Builds a new list and swaps it in at the end, because a * turns into as many items as there are
// columns. On return no star is left and each item has a result name.
void Resolver::selectItems(QueryBlock &b, const Scope &scope) {
    std::vector<SelectItem> items;
    // Adds one bound column reference for each column of the item, made directly without a name
    // lookup. The inner loop compares names within this one item only: two joined tables that both
    // have ID give two result columns called ID, and reading ID from a subquery built that way is
    // refused as ambiguous in columnIndex().
    auto expand = [&](FromItem &from, SourceSpan at) {
        for (std::size_t i = 0; i < from.columns.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (from.columns[j].name == from.columns[i].name) {
                    error(at, "ORA-00918: column ambiguously defined (" + from.columns[i].name +
                                  " twice in " + from.sqlAlias + ")");
                }
            }
            SelectItem item;
            item.expr = std::make_unique<Expr>(ExprKind::Name, at);
            item.expr->binding = Binding::Column;
            item.expr->source = &from;
            item.expr->column = static_cast<int>(i);
            item.name = from.columns[i].name;
            item.span = at;
            items.push_back(std::move(item));
        }
    };
    for (SelectItem &item : b.items) {
        Expr &e = *item.expr;
        if (e.kind == ExprKind::Star && e.parts.empty()) {
            // `SELECT *, a` is refused here, whereas a qualified star such as `t.*` may stand
            // beside other items.
            if (b.items.size() != 1) {
                error(e.span, "ORA-00923: FROM keyword not found where expected (a bare * must "
                              "be the only item of the select list)");
            }
            for (FromItem &from : b.from) {
                expand(from, e.span);
            }
            continue;
        }
        if (e.kind == ExprKind::Star) {
            FromItem *from = findItem(scope, e.parts, e.span);
            if (!from) {
                error(e.span,
                      "ORA-00904: \"" + joined(e.parts, e.parts.size()) + "\": invalid identifier");
            }
            expand(*from, e.span);
            continue;
        }
        // Binding must come first, because the naming below reads the binding. An alias wins, then
        // the column's own name as stored in its source, then ROWID, and lastly the text of the
        // expression.
        expr(e, scope);
        if (item.alias) {
            item.name = item.alias->name;
        } else if (e.kind == ExprKind::Name && e.binding == Binding::Column) {
            item.name = e.source->columns[static_cast<std::size_t>(e.column)].name;
        } else if (e.kind == ExprKind::Name && e.binding == Binding::Rowid) {
            item.name = "ROWID";
        } else {
            item.name = derivedName(e.span);
        }
        items.push_back(std::move(item));
    }
    b.items = std::move(items);
}

// Tries three readings in turn: a number is a position, a simple name may be a result column, and
// the rest is an expression over the FROM items. `position` counts from 1, and 0 means the item is
// sorted by its own expression.
void Resolver::orderBy(Query &q, const Scope *blockScope) {
    const QueryBlock &first = *q.blocks.front();
    const int count = static_cast<int>(first.items.size());
    for (OrderItem &o : q.orderBy) {
        Expr &e = *o.expr;
        if (e.kind == ExprKind::Number) {
            const bool whole = e.text.find_first_not_of("0123456789") == std::string::npos;
            // The length test keeps std::stoi within int. "2.5" or a number of six digits becomes
            // 0 and falls into the range error below.
            const int k = whole && e.text.size() < 6 ? std::stoi(e.text) : 0;
            if (k < 1 || k > count) {
                error(e.span, "ORA-01785: ORDER BY item must be the number of a SELECT-list "
                              "expression");
            }
            o.position = k;
            continue;
        }
        if (e.kind == ExprKind::Name && e.parts.size() == 1 && !e.outerJoin) {
            int match = 0;
            for (int i = 0; i < count; ++i) {
                // Result names go before table columns. In SELECT a AS x, b AS y ... ORDER BY y
                // the match is 2; with two items called Y the name is ambiguous and raises
                // ORA-00960.
                if (first.items[static_cast<std::size_t>(i)].name == e.parts[0].name) {
                    if (match) {
                        error(e.span, "ORA-00960: ambiguous column naming in select list");
                    }
                    match = i + 1;
                }
            }
            if (match) {
                o.position = match;
                continue;
            }
        }
        if (!blockScope) {
            error(e.span,
                  e.kind == ExprKind::Name
                      ? "ORA-00904: \"" + joined(e.parts, e.parts.size()) + "\": invalid identifier"
                      : "ORA-01785: ORDER BY item must be the number of a SELECT-list "
                        "expression");
        }
        expr(e, *blockScope);
        // DISTINCT merges rows, so an expression outside the select list has no single value to
        // sort by. One that equals a select item takes that item's position, otherwise ORA-01791
        // is raised.
        if (first.distinct) {
            for (int i = 0; i < count && !o.position; ++i) {
                if (sameExpression(e, *first.items[static_cast<std::size_t>(i)].expr)) {
                    o.position = i + 1;
                }
            }
            if (!o.position) {
                error(e.span, "ORA-01791: not a SELECTed expression");
            }
        }
    }
}

// Refuses columns that have no single value for a group. `orderOwner` is passed only when the
// block is the query's sole one, so that its ORDER BY is checked as well; the expressions must
// already be bound.
void Resolver::checkGrouping(const QueryBlock &b, const Query *orderOwner) {
    if (!b.aggregate) {
        return;
    }
    const char *code = b.groupBy.empty() ? "ORA-00937: not a single-group group function"
                                         : "ORA-00979: not a GROUP BY expression";
    // Matches by address. A column of an outer query is not local: it stays constant while this
    // block runs, so it needs no grouping.
    auto local = [&](const FromItem *source) {
        for (const FromItem &f : b.from) {
            if (&f == source) {
                return true;
            }
        }
        return false;
    };
    // Walks down from the whole expression and stops at an aggregate or at a subtree equal to a
    // GROUP BY expression. With GROUP BY a + b, the item (a + b) * 2 passes because its left
    // operand matches, while a alone reaches the column test and fails. The lambda takes itself as
    // a parameter in order to recurse.
    auto check = [&](auto &self, const Expr &e) -> void {
        if (e.aggregate) {
            return;
        }
        for (const ExprPtr &g : b.groupBy) {
            if (sameExpression(e, *g)) {
                return;
            }
        }
        if (e.kind == ExprKind::Name &&
            (e.binding == Binding::Column || e.binding == Binding::Rowid) && local(e.source)) {
            error(e.span, code);
        }
        for (const ExprPtr &a : e.args) {
            if (a) {
                self(self, *a);
            }
        }
    };
    for (const SelectItem &item : b.items) {
        check(check, *item.expr);
    }
    if (b.having) {
        check(check, *b.having);
    }
    if (orderOwner) {
        for (const OrderItem &o : orderOwner->orderBy) {
            // An item with a position repeats a select item, which the loop above has checked.
            if (!o.position) {
                check(check, *o.expr);
            }
        }
    }
}

// Uses two scopes: ON, SET and the update's WHERE see target and source, whereas the insert branch
// sees the source only. ON is bound first because the SET checks need the target columns it reads.
void Resolver::merge(MergeStatement &m) {
    fromItem(m.target);
    fromItem(m.source);
    const Scope both{nullptr, {&m.target, &m.source}};
    const Scope source{nullptr, {&m.source}};
    expr(*m.on, both);
    noAggregates(*m.on, "ON");
    const TableInfo &t = *m.target.table;
    // Oracle matches once, before it changes anything: a column the ON condition reads from
    // the target must not change.
    std::vector<int> matchedOn;
    // Collects the target columns that ON reads, by index. For ON (t.id = s.id) it keeps the index
    // of t.id and passes over s.id, whose source is another item.
    auto collect = [&](auto &self, const Expr &e) -> void {
        if (e.kind == ExprKind::Name && e.binding == Binding::Column && e.source == &m.target) {
            matchedOn.push_back(e.column);
        }
        for (const ExprPtr &a : e.args) {
            if (a) {
                self(self, *a);
            }
        }
    };
    collect(collect, *m.on);
    for (Assignment &a : m.assignments) {
        a.targetColumn = t.find(a.column.name, a.column.quoted);
        if (a.targetColumn < 0) {
            error(a.column.span, "ORA-00904: \"" + a.column.name + "\": invalid identifier");
        }
        for (int c : matchedOn) {
            if (c == a.targetColumn) {
                error(a.column.span, "ORA-38104: Columns referenced in the ON Clause cannot be "
                                     "updated: \"" +
                                         a.column.name + "\"");
            }
        }
        expr(*a.value, both);
        noAggregates(*a.value, "SET");
    }
    if (m.updateWhere) {
        expr(*m.updateWhere, both);
        noAggregates(*m.updateWhere, "WHERE");
    }
    if (m.notMatched) {
        // Follows the same rules as a plain INSERT: no list means all columns in table order,
        // duplicates are refused by index, and the values must match the targets in number.
        if (m.columns.empty()) {
            for (std::size_t i = 0; i < t.columns.size(); ++i) {
                m.targetColumns.push_back(static_cast<int>(i));
            }
        }
        for (const Identifier &c : m.columns) {
            const int index = t.find(c.name, c.quoted);
            if (index < 0) {
                error(c.span, "ORA-00904: \"" + c.name + "\": invalid identifier");
            }
            for (int seen : m.targetColumns) {
                if (seen == index) {
                    error(c.span, "ORA-00957: duplicate column name");
                }
            }
            m.targetColumns.push_back(index);
        }
        if (m.values.size() > m.targetColumns.size()) {
            error(m.span, "ORA-00913: too many values");
        }
        if (m.values.size() < m.targetColumns.size()) {
            error(m.span, "ORA-00947: not enough values");
        }
        // The row to insert has no target row: only the source's columns are in reach.
        for (ExprPtr &v : m.values) {
            expr(*v, source);
            noAggregates(*v, "VALUES");
        }
        if (m.insertWhere) {
            expr(*m.insertWhere, source);
            noAggregates(*m.insertWhere, "WHERE");
        }
    }
}

} // namespace zdb::oracle
