// Aggregates. Sums and averages of NUMBER are the runtime's, in decimal; SQLite's own work in
// doubles. COUNT, MIN and MAX are SQLite's.
#include "platform/db/oracle/builtins/BuiltinDef.h"
#include "platform/db/oracle/builtins/BuiltinTyping.h"
#include "platform/db/oracle/builtins/BuiltinWriter.h"

#include <array>

namespace zdb::oracle {
namespace {

void aggregate(BuiltinWriter &w, const Expr &e, std::string_view name) {
    w.emit(name);
    w.emit(e.distinct ? "(DISTINCT " : "(");
    if (e.star) {
        w.emit("*");
    } else {
        w.value(*e.args[0]);
    }
    w.emit(")");
}

OraType countType(BuiltinTyping &t, Expr &e) {
    for (ExprPtr &a : e.args) {
        t.value(*a);
    }
    return OraType::Number;
}

OraType firstType(BuiltinTyping &t, Expr &e) {
    return t.value(*e.args[0]);
}

template <const char *Name>
void sqliteAggregate(BuiltinWriter &w, const Expr &e) {
    aggregate(w, e, Name);
}

template <RuntimeFunction F>
void decimalAggregate(BuiltinWriter &w, const Expr &e) {
    aggregate(w, e, w.runtimeFunction(F));
}

constexpr char kCount[] = "count";
constexpr char kMin[] = "min";
constexpr char kMax[] = "max";

constexpr auto kNumber = allTo<OraType::Number, OraType::Number>;

constexpr std::array kAggregates = {
    BuiltinDef{.name = "COUNT",
               .minArgs = 1,
               .maxArgs = 1,
               .type = countType,
               .write = sqliteAggregate<kCount>,
               .aggregate = true,
               .star = true},
    BuiltinDef{.name = "SUM",
               .minArgs = 1,
               .maxArgs = 1,
               .type = kNumber,
               .write = decimalAggregate<RuntimeFunction::Sum>,
               .aggregate = true},
    BuiltinDef{.name = "MIN",
               .minArgs = 1,
               .maxArgs = 1,
               .type = firstType,
               .write = sqliteAggregate<kMin>,
               .aggregate = true},
    BuiltinDef{.name = "MAX",
               .minArgs = 1,
               .maxArgs = 1,
               .type = firstType,
               .write = sqliteAggregate<kMax>,
               .aggregate = true},
    BuiltinDef{.name = "AVG",
               .minArgs = 1,
               .maxArgs = 1,
               .type = kNumber,
               .write = decimalAggregate<RuntimeFunction::Avg>,
               .aggregate = true},
};

} // namespace

std::span<const BuiltinDef> aggregateBuiltins() {
    return kAggregates;
}

} // namespace zdb::oracle
