// Resolution inside expressions: column names through the scope chain (innermost first, as
// correlated subqueries see their outer queries), ROWID, sequences, builtin functions and
// host routines, with or without parentheses.
#include "platform/db/oracle/builtins/Builtins.h"
#include "platform/db/oracle/lexer/Text.h"
#include "platform/db/oracle/lexer/TranslationError.h"
#include "platform/db/oracle/resolve/Resolver.h"
#include "platform/db/oracle/resolve/ResolverSupport.h"

namespace zdb::oracle {
namespace {

// Binds the names and calls inside expressions, writing the binding and its target into each node.
// expr() walks the tree, sending names to name(), calls to call() and subqueries back to query()
// with the current scope as their outer one. Column lookup goes through the chain of scopes from
// the inside out, and the first level that has a match decides. The order in which name() and
// call() try their readings settles what a name means when several would fit.
[[noreturn]] void error(SourceSpan at, std::string message) {
    throw TranslationError(at, std::move(message));
}

// Formats the first `count` parts for messages: HR and EMP with a count of 2 give "HR"."EMP", each
// part in its own quotes.
std::string quotedParts(const std::vector<Identifier> &parts, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count && i < parts.size(); ++i) {
        out += (i ? "." : "") + ("\"" + parts[i].name + "\"");
    }
    return out;
}

// The column of that name, -1 when there is none; a subquery naming two columns alike
// cannot be read by that name (ORA-00918).
int columnIndex(const FromItem &item, const Identifier &name, SourceSpan at) {
    // Tables leave the comparison to TableInfo::find, which also takes the quoting into account.
    // DUAL and subqueries are compared by exact name.
    if (item.kind == FromItem::Kind::Table) {
        return item.table->find(name.name, name.quoted);
    }
    int found = -1;
    for (std::size_t i = 0; i < item.columns.size(); ++i) {
        if (item.columns[i].name == name.name) {
            if (found >= 0) {
                error(at, "ORA-00918: column ambiguously defined");
            }
            found = static_cast<int>(i);
        }
    }
    return found;
}

// Whether `qualifier` ([schema.]table or alias) names the item.
bool names(const FromItem &item, const std::vector<Identifier> &qualifier) {
    // An alias hides the table's own name: after FROM emp e, the qualifier e matches and emp does
    // not.
    if (item.alias) {
        return qualifier.size() == 1 && qualifier[0].name == item.alias->name;
    }
    if (item.kind == FromItem::Kind::Dual) {
        return qualifier.size() == 1 && qualifier[0].name == "DUAL";
    }
    if (item.kind != FromItem::Kind::Table) {
        return false;
    }
    // With a stored name of HR.EMP, both EMP and HR.EMP match. A table stored without a schema is
    // matched by a single-part qualifier only.
    const std::string &sql = item.table->sqlName;
    const std::size_t dot = sql.rfind('.');
    const std::string bare = dot == std::string::npos ? sql : sql.substr(dot + 1);
    // an unquoted name also finds a table SQLite made with lower-case letters
    auto same = [](const Identifier &q, std::string_view stored) {
        return q.name == stored || (!q.quoted && sameSqliteName(q.name, stored));
    };
    if (qualifier.size() == 1) {
        return same(qualifier[0], bare);
    }
    return qualifier.size() == 2 && dot != std::string::npos &&
           same(qualifier[0], std::string_view(sql).substr(0, dot)) && same(qualifier[1], bare);
}

} // namespace

// Callers bind the expression with expr() first, because call() is what sets the aggregate mark.
// `where` only names the clause in the message.
void Resolver::noAggregates(const Expr &e, const char *where) const {
    if (containsAggregate(e)) {
        error(e.span, std::string("ORA-00934: group function is not allowed here (") + where + ")");
    }
}

const RoutineInfo *Resolver::routine(const std::vector<Identifier> &parts) {
    return catalog_.routine(joined(parts, parts.size()));
}

// Two matches on one level are an error, but a match further in hides those further out. Returns
// null when no level has one, and the caller chooses the message.
FromItem *Resolver::findItem(const Scope &scope, const std::vector<Identifier> &qualifier,
                             SourceSpan at) const {
    for (const Scope *s = &scope; s; s = s->parent) {
        FromItem *found = nullptr;
        for (FromItem *item : s->items) {
            if (names(*item, qualifier)) {
                if (found) {
                    error(at, "ORA-00918: column ambiguously defined");
                }
                found = item;
            }
        }
        if (found) {
            return found;
        }
    }
    return nullptr;
}

// Binds the node and all below it in place. A subquery gets the address of this scope as its
// parent, which is what makes correlated names work; the pointer is needed only during the call.
void Resolver::expr(Expr &e, const Scope &scope) {
    switch (e.kind) {
    case ExprKind::Name:
        name(e, scope);
        return;
    case ExprKind::Call:
        call(e, scope);
        return;
    case ExprKind::Star:
        // error() never returns, so control cannot fall into the next case.
        error(e.span, "ORA-00936: missing expression (* belongs in the select list)");
    case ExprKind::InQuery:
        // The left operand of IN belongs to the surrounding level, so it is bound in this scope
        // and not in the subquery's.
        expr(*e.args[0], scope);
        query(*e.query, &scope);
        return;
    case ExprKind::Exists:
    case ExprKind::ScalarQuery:
        query(*e.query, &scope);
        // The width is known only once query() has expanded any *, so the test has to follow it.
        if (e.kind == ExprKind::ScalarQuery && e.query->columns.size() != 1) {
            error(e.span, "ORA-00913: too many values");
        }
        return;
    default:
        for (ExprPtr &a : e.args) {
            expr(*a, scope);
        }
        return;
    }
}

// Returns false with the node untouched when nothing matches, so that name() can go on to try a
// routine. More than three parts cannot be schema, table and column.
bool Resolver::bindColumn(Expr &e, const Scope &scope) {
    const std::size_t n = e.parts.size();
    if (n > 3) {
        return false;
    }
    for (const Scope *s = &scope; s; s = s->parent) {
        if (n == 1) {
            FromItem *found = nullptr;
            int column = -1;
            // All items of the level are searched even after a hit, to detect ambiguity. If both
            // joined tables have ID, a bare ID is refused; if only the inner query has it, an ID
            // in the outer query is never looked at.
            for (FromItem *item : s->items) {
                const int index = columnIndex(*item, e.parts[0], e.span);
                if (index >= 0) {
                    if (found) {
                        error(e.span, "ORA-00918: column ambiguously defined");
                    }
                    found = item;
                    column = index;
                }
            }
            if (found) {
                e.binding = Binding::Column;
                e.source = found;
                e.column = column;
                return true;
            }
            continue;
        }
        const std::vector<Identifier> qualifier(e.parts.begin(), e.parts.end() - 1);
        // Without a parent, findItem() stays on this level and the loop outside does the moving
        // outwards.
        Scope level{nullptr, s->items};
        if (FromItem *item = findItem(level, qualifier, e.span)) {
            const int index = columnIndex(*item, e.parts.back(), e.span);
            // The first item the qualifier names is final. If the inner query has a T without
            // column X, T.X is an error even when an outer T has one.
            if (index < 0) {
                error(e.span, "ORA-00904: " + quotedParts(e.parts, n) + ": invalid identifier");
            }
            e.binding = Binding::Column;
            e.source = item;
            e.column = index;
            return true;
        }
    }
    return false;
}

// Tries ROWID, then a sequence, then a column, then a host function without parentheses. Changing
// the order would change the meaning of names that fit more than one.
void Resolver::name(Expr &e, const Scope &scope) {
    const std::size_t n = e.parts.size();
    const Identifier &last = e.parts.back();
    if (!last.quoted && last.name == "ROWID") {
        const std::vector<Identifier> qualifier(e.parts.begin(), e.parts.end() - 1);
        FromItem *item = nullptr;
        if (qualifier.empty()) {
            // A bare ROWID is taken from the innermost level only, which must have exactly one
            // item. A qualified one is searched through the outer levels too.
            if (scope.items.size() != 1) {
                error(e.span, "ORA-00918: column ambiguously defined (qualify ROWID)");
            }
            item = scope.items.front();
        } else {
            item = findItem(scope, qualifier, e.span);
        }
        if (!item) {
            error(e.span, "ORA-00904: " + quotedParts(e.parts, n) + ": invalid identifier");
        }
        if (item->kind != FromItem::Kind::Table) {
            error(e.span, "ORA-01446: cannot select ROWID from a view or subquery");
        }
        e.binding = Binding::Rowid;
        e.source = item;
        item->rowidUsed = true;
        return;
    }
    const bool sequenceCall =
        n >= 2 && !last.quoted && (last.name == "NEXTVAL" || last.name == "CURRVAL");
    if (sequenceCall) {
        // HR.SEQ.NEXTVAL looks up HR.SEQ. On a miss the search goes on, so a real column called
        // NEXTVAL can still bind; the missing sequence is reported only at the end, when no other
        // reading has fitted.
        if (const SequenceInfo *seq = catalog_.sequence(joined(e.parts, n - 1))) {
            if (e.outerJoin) {
                error(e.span, "ORA-02287: sequence number not allowed here");
            }
            e.binding = Binding::Sequence;
            e.sequence = seq;
            e.nextval = last.name == "NEXTVAL";
            return;
        }
    }
    if (bindColumn(e, scope)) {
        return;
    }
    // Needs at least two parts, as in PKG.FN, so a single bare name is never taken for a host
    // function here. As there are no parentheses, a function that requires arguments is refused.
    if (n >= 2 && !e.outerJoin) {
        if (const RoutineInfo *r = routine(e.parts)) {
            if (r->kind != RoutineKind::Function) {
                error(e.span, "ORA-00904: " + quotedParts(e.parts, n) +
                                  ": invalid identifier (a procedure, not a function)");
            }
            if (r->minArgs > 0) {
                error(e.span, "ORA-06553: PLS-306: wrong number or types of arguments in call "
                              "to '" +
                                  joined(e.parts, n) + "'");
            }
            e.binding = Binding::Routine;
            e.routine = r;
            return;
        }
    }
    if (sequenceCall) {
        error(e.span, "ORA-02289: sequence does not exist: " + joined(e.parts, n - 1));
    }
    error(e.span, "ORA-00904: " + quotedParts(e.parts, n) + ": invalid identifier");
}

// Arguments and window clause are bound first, in the caller's scope, because the test for nested
// aggregates reads the marks set on the arguments. After that an unquoted single name is tried as
// a builtin, and what remains must be a host function.
void Resolver::call(Expr &e, const Scope &scope) {
    for (ExprPtr &a : e.args) {
        expr(*a, scope);
    }
    if (e.over) {
        for (ExprPtr &p : e.over->partitionBy) {
            expr(*p, scope);
        }
        for (OrderItem &o : e.over->orderBy) {
            expr(*o.expr, scope);
        }
    }
    const std::string name = joined(e.parts, e.parts.size());
    // The star counts as one argument, so COUNT(*) has an argc of 1 although `args` is empty.
    const int argc = static_cast<int>(e.args.size()) + (e.star ? 1 : 0);
    // A builtin takes precedence over a host routine of the same name. Quoting or qualifying the
    // name skips the builtins altogether.
    if (e.parts.size() == 1 && !e.parts[0].quoted) {
        if (const int id = findBuiltin(name); id >= 0) {
            const BuiltinDef *b = &builtinAt(id);
            if (argc < b->minArgs || argc > b->maxArgs) {
                error(e.span, "ORA-00909: invalid number of arguments");
            }
            if (e.star && !b->star) {
                error(e.span, "ORA-00936: missing expression");
            }
            if (e.distinct && !b->aggregate) {
                error(e.span, "ORA-30482: DISTINCT option not allowed for this function");
            }
            if (b->analytic && !e.over) {
                error(e.span, "ORA-30484: missing window specification for this function");
            }
            if (e.over && !b->aggregate && !b->analytic) {
                error(e.span, "ORA-30483: window functions are not allowed here");
            }
            // SUM(COUNT(x)) is refused, but with an OVER clause the outer call is computed over
            // rows already grouped, so an aggregate inside it is allowed.
            if (b->aggregate && !e.over) {
                for (const ExprPtr &a : e.args) {
                    if (containsAggregate(*a)) {
                        error(a->span, "A nested group function is not supported on the "
                                       "embedded database");
                    }
                }
            }
            e.binding = Binding::Builtin;
            e.builtin = id;
            e.aggregate = b->aggregate && !e.over; // an analytic one leaves its rows ungrouped
            return;
        }
        if (isUnsupportedOracleFunction(name)) {
            error(e.parts[0].span,
                  "The function " + name + " is not supported on the embedded database");
        }
    }
    // From here on only a host function is possible, and that takes neither *, DISTINCT nor OVER.
    if (e.star || e.distinct) {
        error(e.span, "ORA-00936: missing expression");
    }
    if (e.over) {
        error(e.span, "ORA-30483: window functions are not allowed here");
    }
    const RoutineInfo *r = routine(e.parts);
    if (!r) {
        error(e.span,
              "ORA-00904: " + quotedParts(e.parts, e.parts.size()) + ": invalid identifier");
    }
    if (r->kind != RoutineKind::Function) {
        error(e.span, "ORA-00904: " + quotedParts(e.parts, e.parts.size()) +
                          ": invalid identifier (a procedure, not a function)");
    }
    if (argc < r->minArgs || (r->maxArgs >= 0 && argc > r->maxArgs)) {
        error(e.span,
              "ORA-06553: PLS-306: wrong number or types of arguments in call to '" + name + "'");
    }
    e.binding = Binding::Routine;
    e.routine = r;
}

bool sameExpression(const Expr &a, const Expr &b) {
    if (a.kind != b.kind || a.op != b.op || a.negated != b.negated || a.distinct != b.distinct ||
        a.star != b.star || a.hasOperand != b.hasOperand || a.hasElse != b.hasElse ||
        a.binding != b.binding || a.args.size() != b.args.size() || a.over || b.over) {
        return false;
    }
    switch (a.kind) {
    case ExprKind::Number:
    case ExprKind::String:
    case ExprKind::DateLiteral:
    case ExprKind::Bind:
        // Literals compare by their text, so 1 and 1.0 count as different.
        return a.text == b.text;
    case ExprKind::InQuery:
    case ExprKind::Exists:
    case ExprKind::ScalarQuery:
        return false; // subqueries are never matched as the same expression
    default:
        break;
    }
    // `source` is compared by address, so the same column read through two FROM entries of one
    // table is not the same expression.
    if (a.source != b.source || a.column != b.column || a.builtin != b.builtin ||
        a.routine != b.routine || a.sequence != b.sequence) {
        return false;
    }
    // The sizes were found equal above, so one index serves both lists. Order matters: a + b does
    // not equal b + a.
    for (std::size_t i = 0; i < a.args.size(); ++i) {
        if (!sameExpression(*a.args[i], *b.args[i])) {
            return false;
        }
    }
    return true;
}

} // namespace zdb::oracle
