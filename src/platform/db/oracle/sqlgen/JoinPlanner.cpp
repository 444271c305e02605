// Splitting WHERE into conjuncts, finding each (+) conjunct's table, reducing outer joins a
// filter rejects NULLs for, and ordering the outer-joined tables by dependency.
#include "platform/db/oracle/sqlgen/JoinPlanner.h"

#include "platform/db/oracle/builtins/Builtins.h"
#include "platform/db/oracle/lexer/TranslationError.h"

#include <algorithm>
#include <map>
#include <set>

namespace zdb::oracle {
namespace {

void conjuncts(const Expr &e, std::vector<const Expr *> &out) {
    if (e.kind == ExprKind::Binary && e.op == Op::And) {
        conjuncts(*e.args[0], out);
        conjuncts(*e.args[1], out);
    } else {
        out.push_back(&e);
    }
}

// The (+)-marked names of a conjunct and the local tables it names, not looking into
// subqueries (their (+) belong to their own blocks).
struct Footprint {
    std::vector<const Expr *> marked;
    std::set<const FromItem *> tables;
    bool hasOr = false;       // OR or an IN list: (+) is not allowed inside
    bool hasSubquery = false; // a subquery: (+) is not allowed beside it
};

void footprint(const Expr &e, const std::set<const FromItem *> &local, Footprint &f) {
    if (e.kind == ExprKind::Name && e.source && local.count(e.source)) {
        f.tables.insert(e.source);
        if (e.outerJoin) {
            f.marked.push_back(&e);
        }
    }
    if ((e.kind == ExprKind::Binary && e.op == Op::Or) || e.kind == ExprKind::InList) {
        f.hasOr = true;
    }
    if (e.query) {
        f.hasSubquery = true;
    }
    for (const ExprPtr &a : e.args) {
        if (a) {
            footprint(*a, local, f);
        }
    }
}

bool hasOuterMark(const Expr &e) {
    if (e.kind == ExprKind::Name && e.outerJoin) {
        return true;
    }
    for (const ExprPtr &a : e.args) {
        if (a && hasOuterMark(*a)) {
            return true;
        }
    }
    return false;
}

// NULL whenever every column of `t` is NULL.
bool strictIn(const Expr &e, const FromItem *t) {
    switch (e.kind) {
    case ExprKind::Name:
        return e.source == t && (e.binding == Binding::Column || e.binding == Binding::Rowid);
    case ExprKind::Unary:
        return e.op != Op::Not && strictIn(*e.args[0], t);
    case ExprKind::Binary:
        // || treats NULL as empty text, so it is not strict
        return e.op != Op::Concat && !isComparison(e.op) && e.op != Op::And && e.op != Op::Or &&
               (strictIn(*e.args[0], t) || strictIn(*e.args[1], t));
    case ExprKind::Call:
        if (e.binding != Binding::Builtin || e.args.empty()) {
            return false;
        }
        return builtinAt(e.builtin).strict && strictIn(*e.args[0], t);
    default:
        return false;
    }
}

// False or unknown whenever every column of `t` is NULL: a filter that lets no row with
// `t` missing through.
bool rejectsNulls(const Expr &c, const FromItem *t) {
    switch (c.kind) {
    case ExprKind::Binary:
        if (c.op == Op::And) {
            return rejectsNulls(*c.args[0], t) || rejectsNulls(*c.args[1], t);
        }
        if (c.op == Op::Or) {
            return rejectsNulls(*c.args[0], t) && rejectsNulls(*c.args[1], t);
        }
        return isComparison(c.op) && (strictIn(*c.args[0], t) || strictIn(*c.args[1], t));
    case ExprKind::Like:
    case ExprKind::Between:
        // x NOT BETWEEN NULL AND 3 is true for x = 5: negated, only the value counts
        for (std::size_t i = 0; i < c.args.size(); ++i) {
            if ((i == 0 || !c.negated || c.kind == ExprKind::Like) && strictIn(*c.args[i], t)) {
                return true;
            }
        }
        return false;
    case ExprKind::InList:
        return strictIn(*c.args[0], t);
    case ExprKind::InQuery:
        // NOT IN over an empty subquery is true whatever the value
        return !c.negated && strictIn(*c.args[0], t);
    case ExprKind::IsNull:
        return c.negated && strictIn(*c.args[0], t);
    default:
        return false;
    }
}

[[noreturn]] void error(SourceSpan at, const char *message) {
    throw TranslationError(at, message);
}

} // namespace

JoinPlan planJoins(const QueryBlock &block) {
    JoinPlan plan;
    std::vector<const Expr *> all;
    if (block.where) {
        conjuncts(*block.where, all);
    }
    for (const FromItem &item : block.from) {
        plan.ansi = plan.ansi || item.join != JoinKind::Comma;
    }
    if (plan.ansi) {
        for (const FromItem &item : block.from) {
            plan.inner.push_back(&item);
            if (item.on && hasOuterMark(*item.on)) {
                error(item.on->span, "ORA-25156: old style outer join (+) cannot be used with "
                                     "ANSI joins");
            }
        }
        for (const Expr *c : all) {
            if (hasOuterMark(*c)) {
                error(c->span, "ORA-25156: old style outer join (+) cannot be used with ANSI "
                               "joins");
            }
        }
        plan.where = std::move(all);
        return plan;
    }

    std::set<const FromItem *> local;
    for (const FromItem &item : block.from) {
        local.insert(&item);
    }
    // Each outer-joined table: its (+) conjuncts and the tables they name.
    std::map<const FromItem *, JoinPlan::Outer> outer;
    std::map<const FromItem *, std::set<const FromItem *>> deps;
    std::vector<const Expr *> filters;
    for (const Expr *c : all) {
        Footprint f;
        footprint(*c, local, f);
        if (f.marked.empty()) {
            if (hasOuterMark(*c)) {
                error(c->span, "ORA-01705: an outer join cannot be specified on a correlation "
                               "column");
            }
            filters.push_back(c);
            continue;
        }
        const FromItem *t = f.marked.front()->source;
        for (const Expr *m : f.marked) {
            if (m->source != t) {
                error(m->span, "ORA-01468: a predicate may reference only one outer-joined table");
            }
        }
        if (f.hasOr) {
            error(c->span, "ORA-01719: outer join operator (+) not allowed in operand of OR or IN");
        }
        if (f.hasSubquery) {
            error(c->span, "ORA-01799: a column may not be outer-joined to a subquery");
        }
        outer[t].item = t;
        outer[t].on.push_back(c);
        for (const FromItem *other : f.tables) {
            if (other != t) {
                deps[t].insert(other);
            }
        }
    }
    // A filter that rejects NULLs of an outer-joined table makes its join an inner one; the
    // join's own conditions then filter, and may do the same for the table it hangs on.
    for (bool changed = true; changed;) {
        changed = false;
        for (const Expr *c : filters) {
            for (auto it = outer.begin(); it != outer.end();) {
                if (rejectsNulls(*c, it->first)) {
                    filters.insert(filters.end(), it->second.on.begin(), it->second.on.end());
                    deps.erase(it->first);
                    it = outer.erase(it);
                    changed = true;
                    break; // `filters` grew: start over with a valid iteration
                }
                ++it;
            }
            if (changed) {
                break;
            }
        }
    }
    for (const FromItem &item : block.from) {
        if (!outer.count(&item)) {
            plan.inner.push_back(&item);
        }
    }
    if (plan.inner.empty()) {
        // Nothing to hang on: an outer join with no partner filters like any condition.
        for (const FromItem &item : block.from) {
            auto it = outer.find(&item);
            if (it != outer.end() && deps[&item].empty()) {
                plan.inner.push_back(&item);
                filters.insert(filters.end(), it->second.on.begin(), it->second.on.end());
                outer.erase(it);
            }
        }
    }
    // Outer-joined tables in FROM order, each once what its conditions name is placed.
    std::set<const FromItem *> placed(plan.inner.begin(), plan.inner.end());
    while (!outer.empty()) {
        bool progress = false;
        for (const FromItem &item : block.from) {
            auto it = outer.find(&item);
            if (it == outer.end()) {
                continue;
            }
            const auto &needs = deps[&item];
            if (std::all_of(needs.begin(), needs.end(),
                            [&](const FromItem *d) { return placed.count(d) > 0; })) {
                plan.outer.push_back(it->second);
                placed.insert(&item);
                outer.erase(it);
                progress = true;
            }
        }
        if (!progress) {
            const Expr *c = outer.begin()->second.on.front();
            error(c->span, "ORA-01416: two tables cannot be outer-joined to each other");
        }
    }
    // Keep the written order of the remaining conjuncts.
    for (const Expr *c : all) {
        if (std::find(filters.begin(), filters.end(), c) != filters.end()) {
            plan.where.push_back(c);
        }
    }
    return plan;
}

} // namespace zdb::oracle
