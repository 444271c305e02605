// What a builtin's emitter may ask of the SQL writer: raw text, an argument converted to its
// target type, a call of one of the runtime's functions. The writer implements it; the
// emitters themselves live with their builtins.
#pragma once

#include "platform/db/oracle/RuntimeFunction.h"
#include "platform/db/oracle/ast/Query.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace zdb::oracle {

class BuiltinWriter {
public:
    virtual void emit(std::string_view s) = 0;
    virtual void value(const Expr &e) = 0; // converted to e.target
    virtual void arguments(const std::vector<ExprPtr> &args) = 0;
    virtual void function(RuntimeFunction f, std::initializer_list<const Expr *> args) = 0;
    virtual std::string text(const Expr &e, bool converted) = 0; // into a string of its own
    // The name the target calls a runtime function by.
    virtual std::string_view runtimeFunction(RuntimeFunction f) const = 0;
    // A bind's type is known only when the statement runs (SQLite's dynamic typing); false
    // where the translation already knows it.
    virtual bool typedAtRun() const = 0;
    // The comparison operator under which NULL matches NULL (" IS ").
    virtual std::string_view sameAs() const = 0;
    // GREATEST/LEAST of two or more values, NULL when any is NULL.
    virtual void extreme(bool largest, const Expr &e) = 0;

    // name(arguments...)
    void call(std::string_view name, const Expr &e) {
        emit(name);
        emit("(");
        arguments(e.args);
        emit(")");
    }
    void runtime(RuntimeFunction f, const Expr &e) { call(runtimeFunction(f), e); }

protected:
    ~BuiltinWriter() = default;
};

// The type a value is used as: its target, or its own type.
inline OraType usedAs(const Expr &e) {
    return e.target != OraType::Unknown ? e.target : e.type;
}

// An emitter that calls one of the runtime's functions with the arguments as they are.
template <RuntimeFunction F>
void writeRuntime(BuiltinWriter &w, const Expr &e) {
    w.runtime(F, e);
}

// An emitter that calls SQLite's own function of that name.
template <const char *Name>
void writeNative(BuiltinWriter &w, const Expr &e) {
    w.call(Name, e);
}

} // namespace zdb::oracle
