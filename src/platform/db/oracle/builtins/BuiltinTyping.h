// What a builtin's type rule may ask of type inference: the type of an argument, the
// conversion of an argument to a type, and the common type of several values. The type
// checker implements it; the rules themselves live with their builtins.
#pragma once

#include "platform/db/oracle/ast/Query.h"

#include <vector>

namespace zdb::oracle {

class BuiltinTyping {
public:
    virtual OraType value(Expr &e) = 0;                  // types e; fills e.type
    virtual void convert(Expr &e, OraType target) = 0;   // types e, then setTarget
    virtual void setTarget(Expr &e, OraType target) = 0; // ORA-00932 on a clash
    virtual OraType common(std::vector<Expr *> values, SourceSpan at) = 0; // COALESCE's

    // Converts every argument from `from` on to t.
    void convertAll(Expr &e, OraType t, std::size_t from = 0) {
        for (std::size_t i = from; i < e.args.size(); ++i) {
            convert(*e.args[i], t);
        }
    }

protected:
    ~BuiltinTyping() = default;
};

// A type rule that converts every argument to In and returns Out.
template <OraType In, OraType Out>
OraType allTo(BuiltinTyping &t, Expr &e) {
    t.convertAll(e, In);
    return Out;
}

} // namespace zdb::oracle
