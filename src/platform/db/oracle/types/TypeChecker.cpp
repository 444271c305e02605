// Type inference of statements, queries and FROM items; the expression rules are in
// TypeCheckerExpressions.cpp.
#include "platform/db/oracle/types/TypeChecker.h"

#include "platform/db/oracle/lexer/TranslationError.h"
#include "platform/db/oracle/resolve/Catalog.h"

namespace zdb::oracle {

// Walks a resolved statement and records on its expressions the type each has and the type it must
// be converted to. Statements hand their values to convert, their conditions to condition and
// their queries to query, which goes through blocks and FROM items and comes back here for nested
// subqueries. The order is inside out: a subquery's column types must be filled before an outer
// expression reads them. The tree is changed in place, and a type clash leaves by exception, with
// the tree partly typed.
const char *TypeChecker::typeName(OraType t) {
    switch (t) {
    case OraType::Number:
        return "NUMBER";
    case OraType::Text:
        return "CHAR";
    case OraType::Date:
        return "DATE";
    case OraType::Unknown:
        break;
    }
    return "NULL";
}

// Text gives way to the other side: text against NUMBER yields NUMBER, and text against DATE
// yields DATE. An untyped side takes the other's type, and two untyped sides stay Unknown. After
// these cases only a date against a number is left, which is the error.
OraType TypeChecker::comparisonType(OraType a, OraType b, SourceSpan at) {
    if (a == OraType::Unknown) {
        return b;
    }
    if (b == OraType::Unknown || a == b) {
        return a;
    }
    if (a == OraType::Text || b == OraType::Text) {
        return a == OraType::Text ? b : a; // text goes to the other side's NUMBER or DATE
    }
    throw TranslationError(at, std::string("ORA-00932: inconsistent datatypes: expected ") +
                                   typeName(a) + " got " + typeName(b));
}

void TypeChecker::check(Statement &statement) {
    this->statement(statement);
}

void TypeChecker::statement(Statement &s) {
    switch (s.kind) {
    case StatementKind::Select:
        query(*static_cast<SelectStatement &>(s).query);
        return;
    case StatementKind::Insert: {
        auto &ins = static_cast<InsertStatement &>(s);
        const TableInfo &t = *ins.target.table;
        // Values are in the order of the statement's column list, not the table's. With
        // targetColumns {2, 0}, the first value is converted to the type of table column 2 and the
        // second to that of column 0.
        for (std::size_t i = 0; i < ins.values.size(); ++i) {
            const auto column = static_cast<std::size_t>(ins.targetColumns[i]);
            convert(*ins.values[i], t.columns[column].type);
        }
        if (ins.query) {
            // The query is typed first because setTarget compares against the type already on each
            // item. Every branch of a set operation feeds the same table columns, so each gets the
            // targets.
            query(*ins.query);
            for (auto &b : ins.query->blocks) {
                for (std::size_t i = 0; i < b->items.size(); ++i) {
                    const auto column = static_cast<std::size_t>(ins.targetColumns[i]);
                    setTarget(*b->items[i].expr, t.columns[column].type);
                }
            }
        }
        return;
    }
    case StatementKind::Update: {
        auto &up = static_cast<UpdateStatement &>(s);
        for (Assignment &a : up.assignments) {
            const auto column = static_cast<std::size_t>(a.targetColumn);
            convert(*a.value, up.target.table->columns[column].type);
        }
        if (up.where) {
            condition(*up.where);
        }
        return;
    }
    case StatementKind::Merge: {
        auto &m = static_cast<MergeStatement &>(s);
        if (m.source.subquery) {
            query(*m.source.subquery);
        }
        condition(*m.on);
        const TableInfo &t = *m.target.table;
        for (Assignment &a : m.assignments) {
            convert(*a.value, t.columns[static_cast<std::size_t>(a.targetColumn)].type);
        }
        if (m.updateWhere) {
            condition(*m.updateWhere);
        }
        for (std::size_t i = 0; i < m.values.size(); ++i) {
            convert(*m.values[i], t.columns[static_cast<std::size_t>(m.targetColumns[i])].type);
        }
        if (m.insertWhere) {
            condition(*m.insertWhere);
        }
        return;
    }
    case StatementKind::Delete: {
        auto &del = static_cast<DeleteStatement &>(s);
        if (del.where) {
            condition(*del.where);
        }
        return;
    }
    case StatementKind::Call:
        call(*static_cast<CallStatement &>(s).call);
        return;
    case StatementKind::Block:
        for (StatementPtr &child : static_cast<BlockStatement &>(s).statements) {
            statement(*child);
        }
        return;
    case StatementKind::CreateTable:
        for (ColumnDefinition &c : static_cast<CreateTableStatement &>(s).columns) {
            if (c.defaultValue) {
                // The default is converted to the type derived from the declaration itself, so no
                // catalog entry for the new table is needed.
                const ColumnDef declared = columnFromDeclaredType(c.name.name, c.type.text());
                convert(*c.defaultValue, declared.type);
            }
        }
        return;
    default:
        return;
    }
}

void TypeChecker::fromItem(FromItem &item) {
    if (item.kind == FromItem::Kind::Subquery) {
        query(*item.subquery);
        // Outer names read their type from the FROM item's columns, so the subquery's results are
        // copied across by position; both lists must be in the same order.
        for (std::size_t i = 0; i < item.columns.size(); ++i) {
            item.columns[i].type = item.subquery->columns[i].type;
        }
    }
}

void TypeChecker::query(Query &q) {
    for (auto &b : q.blocks) {
        block(*b);
    }
    // A set operation's columns take the first typed branch's type; branches must agree.
    for (std::size_t i = 0; i < q.columns.size(); ++i) {
        OraType t = OraType::Unknown;
        // Untyped branches are passed over: NULL, NUMBER, NULL gives NUMBER, while NUMBER then
        // DATE fails at the DATE item. Text gets no conversion here, so NUMBER then text fails
        // too. If no branch has a type, the column stays Unknown. Each branch must have at least
        // as many items as the query has columns.
        for (auto &b : q.blocks) {
            const Expr &e = *b->items[i].expr;
            if (e.type == OraType::Unknown) {
                continue;
            }
            if (t != OraType::Unknown && e.type != t) {
                throw TranslationError(
                    e.span, "ORA-01790: expression must have same datatype as corresponding "
                            "expression");
            }
            t = e.type;
        }
        q.columns[i].type = t;
    }
    for (OrderItem &o : q.orderBy) {
        // An ORDER BY item given as a column position refers to a select item that is typed
        // already.
        if (!o.position) {
            value(*o.expr);
        }
    }
}

void TypeChecker::block(QueryBlock &b) {
    // All FROM items are typed before any ON condition, select item or WHERE, since names in those
    // may refer to any of the items.
    for (FromItem &item : b.from) {
        fromItem(item);
    }
    for (FromItem &item : b.from) {
        if (item.on) {
            condition(*item.on);
        }
    }
    for (SelectItem &item : b.items) {
        value(*item.expr);
    }
    if (b.where) {
        condition(*b.where);
    }
    if (b.startWith) {
        condition(*b.startWith);
    }
    if (b.connectBy) {
        condition(*b.connectBy);
    }
    for (OrderItem &o : b.siblingsOrder) {
        value(*o.expr);
    }
    for (ExprPtr &g : b.groupBy) {
        value(*g);
    }
    if (b.having) {
        condition(*b.having);
    }
}

} // namespace zdb::oracle
