// Out-of-line pieces of the syntax tree: destructors that need the complete Query type, and
// the text of a declared type as the catalog stores it.
#include "platform/db/oracle/ast/Statement.h"

namespace zdb::oracle {

Expr::~Expr() = default;

bool isComparison(Op op) {
    switch (op) {
    case Op::Eq:
    case Op::Ne:
    case Op::Lt:
    case Op::Le:
    case Op::Gt:
    case Op::Ge:
        return true;
    default:
        return false;
    }
}

std::string TypeSpec::text() const {
    std::string out = name;
    if (precision >= 0) {
        out += '(' + std::to_string(precision);
        if (scale >= 0) {
            out += ',' + std::to_string(scale);
        }
        out += ')';
    }
    return out;
}

} // namespace zdb::oracle
