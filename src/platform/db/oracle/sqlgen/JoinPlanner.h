// Oracle's (+) outer joins, as SQLite LEFT JOINs. In a query block joined by commas, a WHERE
// conjunct that marks columns of table T with (+) is part of T's join condition; every other
// conjunct filters after all joins, also when it names an outer-joined table. Tables joined
// by (+) come after the inner tables, each after the tables its condition names, so SQLite
// can plan the inner joins freely and every outer join by index. An outer-joined table
// that a later filter can never let be NULL (T.x = S.y without (+)) is joined as an inner
// table: the same rows, and the planner keeps its freedom.
#pragma once

#include "platform/db/oracle/ast/Query.h"

namespace zdb::oracle {

struct JoinPlan {
    struct Outer {
        const FromItem *item = nullptr;
        std::vector<const Expr *> on; // the (+) conjuncts, ANDed
    };
    std::vector<const FromItem *> inner; // joined by commas, in FROM order
    std::vector<Outer> outer;            // LEFT JOINed, each after what its condition names
    std::vector<const Expr *> where;     // the remaining conjuncts, in written order
    bool ansi = false;                   // ANSI joins: written as they stand, no (+) allowed
};

// Throws TranslationError for (+) uses Oracle refuses (ORA-01468, ORA-01416, ORA-01719,
// ORA-01799, ORA-25156).
JoinPlan planJoins(const QueryBlock &block);

} // namespace zdb::oracle
