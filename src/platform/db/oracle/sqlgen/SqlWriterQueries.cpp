// Writing queries: set operations, query blocks with their joins, GROUP BY and Oracle's
// ORDER BY (by position where Oracle resolved an alias or a number; NULLs last ascending,
// first descending).
#include "platform/db/oracle/lexer/Text.h"
#include "platform/db/oracle/sqlgen/JoinPlanner.h"
#include "platform/db/oracle/sqlgen/SqlWriter.h"

#include <algorithm>
#include <optional>

namespace zdb::oracle {
namespace {

// Writes a resolved query as SQLite text into the writer's output, piece by piece through emit.
// query joins the blocks with their set operators and hands each to block, which writes the select
// list, then FROM and WHERE through from or cappedFrom, then GROUP BY and HAVING. A subquery in
// FROM leads from fromItem back into query, so nesting is plain recursion. Flags on the writer
// tell which constructs may appear at the current spot; query and block save those they change and
// put them back at the end.
const char *setOperator(SetOp op) {
    switch (op) {
    case SetOp::UnionAll:
        return " UNION ALL ";
    case SetOp::Union:
        return " UNION ";
    case SetOp::Minus:
        return " EXCEPT ";
    case SetOp::Intersect:
        return " INTERSECT ";
    }
    return " UNION ALL ";
}

bool isConstant(const Expr &e) {
    return e.kind == ExprKind::Number || e.kind == ExprKind::String || e.kind == ExprKind::Null ||
           e.kind == ExprKind::DateLiteral;
}

} // namespace

// names, when given, replaces the select-list names of every block by position, so it needs an
// entry for each item. insert passes C1, C2 and so on to read the columns back from outside.
void SqlWriter::query(const Query &q, const std::vector<std::string> *names) {
    // SQLite takes at most 500 terms in one compound SELECT: a longer run of one associative
    // operator is written as compounds of groups, each group a subquery.
    constexpr std::size_t kGroup = 250;
    // MINUS is left out because it is not associative: regrouping its blocks would change the
    // result. The size test comes first, so ops.front() is read only when there are operators.
    const bool grouped =
        q.blocks.size() > 2 * kGroup && q.ops.front() != SetOp::Minus &&
        std::all_of(q.ops.begin(), q.ops.end(), [&](SetOp op) { return op == q.ops.front(); });
    // 600 blocks of UNION ALL become groups of 250, 250 and 100; without grouping the step is the
    // whole list and the outer loop runs once.
    const std::size_t step = grouped ? kGroup : q.blocks.size();
    std::optional<Hierarchy> outerHierarchy;
    for (std::size_t first = 0; first < q.blocks.size(); first += step) {
        if (first > 0) {
            // ops[i - 1] stands between blocks i - 1 and i, so the operator before a group is the
            // one ahead of its first block.
            emit(setOperator(q.ops[first - 1]));
        }
        if (grouped) {
            emit("SELECT * FROM (");
        }
        for (std::size_t i = first; i < std::min(first + step, q.blocks.size()); ++i) {
            if (i > first) {
                emit(setOperator(q.ops[i - 1]));
            }
            const Hierarchy saved = enterHierarchy(*q.blocks[i], &q);
            // The last argument tells block that nothing follows it, neither another block nor
            // ORDER BY, FETCH or OFFSET, so it may end in a LIMIT of its own.
            block(*q.blocks[i], names,
                  q.blocks.size() == 1 && q.orderBy.empty() && !q.fetch && !q.offset);
            if (q.blocks.size() > 1 || q.orderBy.empty()) {
                hierarchy_ = saved;
            } else {
                outerHierarchy = saved; // ORDER BY may read LEVEL and the carried values
            }
        }
        if (grouped) {
            emit(")");
        }
    }
    if (q.orderBy.empty()) {
        rowLimits(q);
        return;
    }
    // Puts the hierarchy back on every way out, also when writing a sort key throws.
    struct Restore {
        SqlWriter &w;
        std::optional<Hierarchy> &saved;
        ~Restore() {
            if (saved) {
                w.hierarchy_ = *saved;
            }
        }
    } restore{*this, outerHierarchy};
    const bool savedRownum = rownumAllowed_;
    const bool savedWindows = windowsAllowed_;
    rownumAllowed_ = q.blocks.size() == 1 && !q.blocks.front()->aggregate;
    windowsAllowed_ = q.blocks.size() == 1;
    emit(" ORDER BY ");
    for (std::size_t i = 0; i < q.orderBy.size(); ++i) {
        const OrderItem &o = q.orderBy[i];
        if (i > 0) {
            emit(", ");
        }
        if (o.position > 0) {
            emit(std::to_string(o.position));
        } else {
            value(*o.expr);
        }
        // SQLite takes NULL as the smallest value, the reverse of Oracle's default, so the
        // placement is always written out. A plain ORDER BY X DESC ends in DESC NULLS FIRST.
        const bool nullsFirst = o.nullsFirst.value_or(o.descending);
        emit(o.descending ? " DESC" : " ASC");
        emit(nullsFirst ? " NULLS FIRST" : " NULLS LAST");
    }
    rownumAllowed_ = savedRownum;
    windowsAllowed_ = savedWindows;
    rowLimits(q);
}

void SqlWriter::block(const QueryBlock &b, const std::vector<std::string> *names, bool alone) {
    const bool savedMarks = outerMarksAllowed_;
    const bool savedRownum = rownumAllowed_;
    outerMarksAllowed_ = false; // (+) belongs in WHERE only, of this block
    const std::string cap = rowCap(b.rownumBounds);
    // An empty cap means no ROWNUM bound, and -1 is SQLite's LIMIT without a limit; neither needs
    // a LIMIT here.
    const bool capped = !cap.empty() && cap != "-1";
    const bool savedWindows = windowsAllowed_;
    rownumAllowed_ = !b.aggregate;
    windowsAllowed_ = true;
    emit(b.distinct ? "SELECT DISTINCT " : "SELECT ");
    for (std::size_t i = 0; i < b.items.size(); ++i) {
        if (i > 0) {
            emit(", ");
        }
        value(*b.items[i].expr);
        emit(" AS ");
        emit(quoteName(names ? (*names)[i] : b.items[i].name));
    }
    rownumAllowed_ = false;
    windowsAllowed_ = false;
    // A LIMIT at the end cuts the finished rows. That equals Oracle's count only if the block
    // neither aggregates nor removes duplicates, and SQLite takes no LIMIT inside a member of a
    // compound. Otherwise cappedFrom limits the rows first.
    const bool limitLast = capped && alone && !b.aggregate && !b.distinct;
    if (capped && !limitLast) {
        cappedFrom(b, cap);
    } else {
        from(b);
    }
    if (!b.groupBy.empty()) {
        // A number here would be read by SQLite as a column position; a constant does not
        // split groups anyway.
        std::vector<const Expr *> keys;
        for (const ExprPtr &g : b.groupBy) {
            if (!isConstant(*g)) {
                keys.push_back(g.get());
            }
        }
        emit(" GROUP BY ");
        // The clause stays even when no key is left: without it, an aggregate over no rows would
        // return one row instead of none.
        if (keys.empty()) {
            emit("CAST(NULL AS INTEGER)"); // an expression: no position, no plain constant
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (i > 0) {
                emit(", ");
            }
            value(*keys[i]);
        }
    }
    if (b.having) {
        emit(" HAVING ");
        condition(*b.having);
    }
    if (limitLast) {
        emit(limit(cap));
    }
    outerMarksAllowed_ = savedMarks;
    rownumAllowed_ = savedRownum;
    windowsAllowed_ = savedWindows;
}

void SqlWriter::fromItem(const FromItem &item) {
    switch (item.kind) {
    case FromItem::Kind::Table:
    case FromItem::Kind::Dual:
        // The item is recognised by its address, so it must be the very object the hierarchy was
        // entered with. The break still leads to the alias below.
        if (hierarchy_.block && &item == hierarchy_.item &&
            hierarchy_.part == Hierarchy::Part::Outer) {
            hierarchicalItem(item);
            break;
        }
        if (item.kind == FromItem::Kind::Table) {
            emit(tableName(item.table->sqlName));
            break;
        }
        // LIMIT keeps SQLite from pushing the outer WHERE into the row one term at a time,
        // which nests a long conjunction past SQLite's depth limit.
        emit("(SELECT 'X' AS \"DUMMY\" LIMIT 1)");
        break;
    case FromItem::Kind::Subquery: {
        emit("(");
        const bool savedNextval = nextvalAllowed_;
        nextvalAllowed_ = false;
        query(*item.subquery);
        nextvalAllowed_ = savedNextval;
        emit(")");
        break;
    }
    }
    emit(" AS ");
    emit(quoteName(item.sqlAlias));
}

void SqlWriter::conjunction(const std::vector<const Expr *> &terms) {
    conjunction(terms, 0, terms.size());
}

void SqlWriter::conjunction(const std::vector<const Expr *> &terms, std::size_t first,
                            std::size_t end) {
    // SQLite nests a flat run of ANDs as deep as it is long, and refuses beyond 1000: a long
    // run is written in parenthesized halves.
    constexpr std::size_t kFlat = 32;
    // 100 terms split into 50 and 50, then each into 25 and 25, which are written flat. Depth thus
    // grows with the logarithm of the length.
    if (end - first > kFlat) {
        const std::size_t middle = first + (end - first) / 2;
        emit("(");
        conjunction(terms, first, middle);
        emit(") AND (");
        conjunction(terms, middle, end);
        emit(")");
        return;
    }
    for (std::size_t i = first; i < end; ++i) {
        if (i > first) {
            emit(" AND ");
        }
        condition(*terms[i]);
    }
}

void SqlWriter::from(const QueryBlock &b) {
    const JoinPlan plan = planJoins(b);
    emit(" FROM ");
    if (plan.ansi) {
        for (std::size_t i = 0; i < b.from.size(); ++i) {
            const FromItem &item = b.from[i];
            switch (item.join) {
            case JoinKind::Comma:
                emit(i > 0 ? ", " : "");
                break;
            case JoinKind::Inner:
                emit(" JOIN ");
                break;
            case JoinKind::Left:
                emit(" LEFT JOIN ");
                break;
            case JoinKind::Cross:
                emit(" CROSS JOIN ");
                break;
            case JoinKind::Right:
                emit(" RIGHT JOIN ");
                break;
            case JoinKind::Full:
                emit(" FULL JOIN ");
                break;
            }
            fromItem(item);
            if (item.on) {
                emit(" ON ");
                condition(*item.on);
            }
        }
    } else {
        // The terms written from here on, in ON and in WHERE, may still carry (+) marks. The ANSI
        // branch keeps the flag false, as block set it.
        outerMarksAllowed_ = true;
        for (std::size_t i = 0; i < plan.inner.size(); ++i) {
            emit(i > 0 ? std::string(innerJoin(!plan.outer.empty())) : std::string());
            fromItem(*plan.inner[i]);
        }
        for (const JoinPlan::Outer &o : plan.outer) {
            emit(" LEFT JOIN ");
            fromItem(*o.item);
            emit(" ON ");
            conjunction(o.on);
        }
    }
    // Both branches take the WHERE terms from the plan, not from b.where, since the planner may
    // have moved some into ON.
    if (!plan.where.empty()) {
        emit(" WHERE ");
        conjunction(plan.where);
    }
    outerMarksAllowed_ = false;
}

} // namespace zdb::oracle
