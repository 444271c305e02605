// Typing a builtin call: the checker lends its typing steps to the builtin's own type rule,
// which lives with the builtin's other parts in builtins/.
#include "platform/db/oracle/builtins/BuiltinTyping.h"
#include "platform/db/oracle/builtins/Builtins.h"
#include "platform/db/oracle/types/TypeChecker.h"

namespace zdb::oracle {

class TypeChecker::BuiltinTypes final : public BuiltinTyping {
public:
    explicit BuiltinTypes(TypeChecker &checker)
        : checker_(checker) {}

    OraType value(Expr &e) override { return checker_.value(e); }
    void convert(Expr &e, OraType target) override { checker_.convert(e, target); }
    void setTarget(Expr &e, OraType target) override { TypeChecker::setTarget(e, target); }
    OraType common(std::vector<Expr *> values, SourceSpan at) override {
        return checker_.common(std::move(values), at);
    }

private:
    TypeChecker &checker_;
};

OraType TypeChecker::builtin(Expr &e) {
    BuiltinTypes types(*this);
    return builtinAt(e.builtin).type(types, e);
}

} // namespace zdb::oracle
