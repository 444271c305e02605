// Small helpers that the resolver's files share, kept here once.
#pragma once

#include "platform/db/oracle/ast/Expr.h"

#include <string>
#include <vector>

namespace zdb::oracle {

// Whether an aggregate call appears anywhere in `e` (subqueries aside, which aggregate on
// their own).
inline bool containsAggregate(const Expr &e) {
    if (e.aggregate) {
        return true;
    }
    for (const ExprPtr &a : e.args) {
        if (a && containsAggregate(*a)) {
            return true;
        }
    }
    return false;
}

// The first `count` parts as written, joined by dots: "ZELTA.PKG_ZELTA.GET_EMPRESA".
inline std::string joined(const std::vector<Identifier> &parts, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count && i < parts.size(); ++i) {
        if (i) {
            out += '.';
        }
        out += parts[i].name;
    }
    return out;
}

} // namespace zdb::oracle
