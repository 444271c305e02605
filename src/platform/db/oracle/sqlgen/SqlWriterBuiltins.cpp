// Writing a builtin call: the writer lends its output to the builtin's own emitter, which
// lives with the builtin's other parts in builtins/ and chooses between the runtime's ora_*
// functions, where Oracle's meaning differs from SQLite's, and SQLite's own.
#include "platform/db/oracle/builtins/BuiltinWriter.h"
#include "platform/db/oracle/builtins/Builtins.h"
#include "platform/db/oracle/sqlgen/SqlWriter.h"

namespace zdb::oracle {

class SqlWriter::BuiltinOutput final : public BuiltinWriter {
public:
    explicit BuiltinOutput(SqlWriter &writer)
        : writer_(writer) {}

    void emit(std::string_view s) override { writer_.emit(s); }
    void value(const Expr &e) override { writer_.value(e); }
    void arguments(const std::vector<ExprPtr> &args) override { writer_.arguments(args); }
    void function(RuntimeFunction f, std::initializer_list<const Expr *> args) override {
        writer_.function(f, args);
    }
    std::string text(const Expr &e, bool converted) override { return writer_.text(e, converted); }
    std::string_view runtimeFunction(RuntimeFunction f) const override {
        return writer_.runtime(f);
    }
    bool typedAtRun() const override { return writer_.typedAtRun(); }
    void extreme(bool largest, const Expr &e) override { writer_.extreme(largest, e); }
    std::string_view sameAs() const override { return writer_.sameAs(); }

private:
    SqlWriter &writer_;
};

void SqlWriter::builtin(const Expr &e) {
    BuiltinOutput output(*this);
    builtinAt(e.builtin).write(output, e);
}

} // namespace zdb::oracle
