// Hierarchical queries: START WITH / CONNECT BY become a recursive common table expression
// that stands in for the block's one FROM item, under the item's own alias, carrying LEVEL, the
// path of row ids (for loop detection) and the values of CONNECT_BY_ROOT and SYS_CONNECT_BY_PATH.
// The queue is ordered by LEVEL descending, so rows come depth-first as in Oracle, then by the
// ORDER SIBLINGS BY keys. A row that is its own ancestor fails with ORA-01436 unless NOCYCLE
// drops it; a CONNECT BY without PRIOR (the row generator) stops at a bound level.
#include "platform/db/oracle/lexer/Text.h"
#include "platform/db/oracle/lexer/TranslationError.h"
#include "platform/db/oracle/sqlgen/SqlWriter.h"

namespace zdb::oracle {
namespace {

constexpr const char *kCte = "\"ora$h\"";
// Levels a CONNECT BY without PRIOR may reach before it is stopped, as Oracle stops when its
// memory runs out.
constexpr long long kMaxGeneratedLevel = 10000000;

bool contains(const Expr &e, ExprKind kind) {
    if (e.kind == kind) {
        return true;
    }
    for (const ExprPtr &a : e.args) {
        if (a && contains(*a, kind)) {
            return true;
        }
    }
    return false;
}

void collectCarried(const Expr &e, std::vector<const Expr *> &out) {
    if (e.kind == ExprKind::ConnectByRoot || e.kind == ExprKind::SysConnectByPath) {
        out.push_back(&e);
        return;
    }
    for (const ExprPtr &a : e.args) {
        if (a) {
            collectCarried(*a, out);
        }
    }
}

std::string carriedName(std::size_t i) {
    return "\"ora$c" + std::to_string(i) + "\"";
}

} // namespace

SqlWriter::Hierarchy SqlWriter::enterHierarchy(const QueryBlock &b, const Query *q) {
    Hierarchy saved = hierarchy_;
    hierarchy_ = Hierarchy{};
    if (!b.connectBy) {
        return saved;
    }
    hierarchy_.block = &b;
    hierarchy_.item = &b.from.front();
    for (const SelectItem &item : b.items) {
        collectCarried(*item.expr, hierarchy_.carried);
    }
    if (b.where) {
        collectCarried(*b.where, hierarchy_.carried);
    }
    if (q) {
        for (const OrderItem &o : q->orderBy) {
            collectCarried(*o.expr, hierarchy_.carried);
        }
    }
    return saved;
}

void SqlWriter::hierarchyTerm(const Expr &e) {
    const Hierarchy &h = hierarchy_;
    if (!h.block) {
        throw TranslationError(e.span, "ORA-01788: CONNECT BY clause required in this query block");
    }
    switch (e.kind) {
    case ExprKind::Level:
        emit(h.part == Hierarchy::Part::Outer    ? quoteName(h.item->sqlAlias) + ".\"ora$level\""
             : h.part == Hierarchy::Part::Anchor ? std::string("1")
                                                 : std::string("(") + kCte + ".\"ora$level\" + 1)");
        return;
    case ExprKind::Prior: {
        if (h.part != Hierarchy::Part::Step) {
            throw TranslationError(e.span, "PRIOR outside CONNECT BY is not supported on the "
                                           "embedded database");
        }
        hierarchy_.prior = true;
        value(*e.args[0]);
        hierarchy_.prior = false;
        return;
    }
    default:
        for (std::size_t i = 0; i < h.carried.size(); ++i) {
            if (h.carried[i] == &e && h.part == Hierarchy::Part::Outer) {
                emit(quoteName(h.item->sqlAlias) + "." + carriedName(i));
                return;
            }
        }
        throw TranslationError(e.span, "CONNECT_BY_ROOT or SYS_CONNECT_BY_PATH in this place is "
                                       "not supported on the embedded database");
    }
}

void SqlWriter::hierarchicalItem(const FromItem &item) {
    const QueryBlock &b = *hierarchy_.block;
    const std::string a = quoteName(item.sqlAlias);
    const bool dual = item.kind == FromItem::Kind::Dual;
    const std::string source =
        (dual ? std::string("(SELECT 'X' AS \"DUMMY\")") : tableName(item.table->sqlName)) +
        " AS " + a;
    const bool prior = contains(*b.connectBy, ExprKind::Prior);
    const std::string rowId = dual ? std::string("''") : "CAST(" + rowid(a) + " AS TEXT)";
    // Siblings in ORDER SIBLINGS BY's order, then as stored.
    std::string siblings;
    for (const OrderItem &o : b.siblingsOrder) {
        const Expr &k = *o.expr;
        if (k.kind != ExprKind::Name || k.binding != Binding::Column || k.source != &item) {
            throw TranslationError(k.span, "ORDER SIBLINGS BY other than by columns is not "
                                           "supported on the embedded database");
        }
        siblings += (siblings.empty() ? "" : ", ") + a + "." +
                    columnName(item.columns[static_cast<std::size_t>(k.column)].name) +
                    (o.descending ? " DESC" : " ASC") +
                    (o.nullsFirst.value_or(o.descending) ? " NULLS FIRST" : " NULLS LAST");
    }
    if (!dual) {
        siblings += (siblings.empty() ? "" : ", ") + rowid(a);
    }
    const std::string orderBySiblings = siblings.empty() ? "" : "ORDER BY " + siblings;
    const bool queue = orderedRecursion();
    // DUAL's column keeps the name its subquery gives it; a table's goes by the target's rule.
    const auto column = [&](const std::string &name) {
        return dual ? quoteName(name) : columnName(name);
    };

    emit("(WITH RECURSIVE " + std::string(kCte) + "(");
    for (const ColumnInfo &c : item.columns) {
        emit(column(c.name) + ", ");
    }
    emit("\"ora$level\", \"ora$path\"");
    for (std::size_t i = 0; i < hierarchy_.carried.size(); ++i) {
        emit(", " + carriedName(i));
    }
    if (!queue) {
        emit(", \"ora$order\"");
    }
    emit(") AS (SELECT ");
    for (const ColumnInfo &c : item.columns) {
        emit(a + "." + column(c.name) + ", ");
    }
    hierarchy_.part = Hierarchy::Part::Anchor;
    emit("1, ',' || " + rowId + " || ','");
    for (const Expr *c : hierarchy_.carried) {
        emit(", ");
        if (c->kind == ExprKind::SysConnectByPath) {
            emit(quoteText(c->args[1]->text) + " || coalesce(");
            value(*c->args[0]);
            emit(", '')");
        } else {
            value(*c->args[0]);
        }
    }
    if (!queue) { // each row's place: its ancestors' places, then its own among its siblings
        emit(", ARRAY[row_number() OVER (" + orderBySiblings + ")]");
    }
    emit(" FROM " + source);
    if (b.startWith) {
        emit(" WHERE ");
        condition(*b.startWith);
    }
    emit(" UNION ALL SELECT ");
    for (const ColumnInfo &c : item.columns) {
        emit(a + "." + column(c.name) + ", ");
    }
    emit(std::string(kCte) + ".\"ora$level\" + 1, " + kCte + ".\"ora$path\" || " + rowId +
         " || ','");
    for (std::size_t i = 0; i < hierarchy_.carried.size(); ++i) {
        const Expr *c = hierarchy_.carried[i];
        emit(", " + std::string(kCte) + "." + carriedName(i));
        if (c->kind == ExprKind::SysConnectByPath) {
            hierarchy_.part = Hierarchy::Part::Anchor; // the child's own value
            emit(" || " + quoteText(c->args[1]->text) + " || coalesce(");
            value(*c->args[0]);
            emit(", '')");
        }
    }
    if (!queue) {
        emit(", " + std::string(kCte) + ".\"ora$order\" || row_number() OVER (PARTITION BY " +
             kCte + ".\"ora$order\" " + orderBySiblings + ")");
    }
    hierarchy_.part = Hierarchy::Part::Step;
    emit(" FROM " + std::string(kCte) + " JOIN " + source + " ON (CASE WHEN ");
    condition(*b.connectBy);
    const std::string ancestor =
        positionIn(std::string(kCte) + ".\"ora$path\"", "',' || " + rowId + " || ','") + " > 0";
    if (!prior) {
        emit(" THEN CASE WHEN " + std::string(kCte) +
             ".\"ora$level\" >= " + std::to_string(kMaxGeneratedLevel) + " THEN " +
             raised("ORA-30009: Not enough memory for CONNECT BY operation", OraType::Number) +
             " ELSE 1 END ELSE 0 END) = 1");
    } else if (b.noCycle) {
        emit(" THEN CASE WHEN " + ancestor + " THEN 0 ELSE 1 END ELSE 0 END) = 1");
    } else {
        emit(" THEN CASE WHEN " + ancestor + " THEN " +
             raised("ORA-01436: CONNECT BY loop in user data", OraType::Number) +
             " ELSE 1 END ELSE 0 END) = 1");
    }
    if (!queue) {
        emit(") SELECT * FROM " + std::string(kCte) + " ORDER BY \"ora$order\")");
        hierarchy_.part = Hierarchy::Part::Outer;
        return;
    }
    // Deepest first: the rows come out depth-first; siblings by their keys.
    emit(" ORDER BY " + std::to_string(item.columns.size() + 1) + " DESC");
    for (const OrderItem &o : b.siblingsOrder) {
        const Expr &k = *o.expr;
        emit(", " + std::to_string(k.column + 1) + (o.descending ? " DESC" : " ASC") +
             (o.nullsFirst.value_or(o.descending) ? " NULLS FIRST" : " NULLS LAST"));
    }
    emit(") SELECT * FROM " + std::string(kCte) + ")");
    hierarchy_.part = Hierarchy::Part::Outer;
}

} // namespace zdb::oracle
