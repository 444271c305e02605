// Date functions, written as the runtime's: Oracle's month arithmetic keeps the last day of a
// month the last day, which SQLite's date modifiers do not.
#include "platform/db/oracle/builtins/BuiltinDef.h"
#include "platform/db/oracle/builtins/BuiltinTyping.h"
#include "platform/db/oracle/builtins/BuiltinWriter.h"

#include <array>

namespace zdb::oracle {
namespace {

OraType addMonthsType(BuiltinTyping &t, Expr &e) {
    t.convert(*e.args[0], OraType::Date);
    t.convert(*e.args[1], OraType::Number);
    return OraType::Date;
}

constexpr std::array kDate = {
    BuiltinDef{.name = "ADD_MONTHS",
               .minArgs = 2,
               .maxArgs = 2,
               .type = addMonthsType,
               .write = writeRuntime<RuntimeFunction::AddMonths>,
               .strict = true},
    BuiltinDef{.name = "MONTHS_BETWEEN",
               .minArgs = 2,
               .maxArgs = 2,
               .type = allTo<OraType::Date, OraType::Number>,
               .write = writeRuntime<RuntimeFunction::MonthsBetween>},
    BuiltinDef{.name = "LAST_DAY",
               .minArgs = 1,
               .maxArgs = 1,
               .type = allTo<OraType::Date, OraType::Date>,
               .write = writeRuntime<RuntimeFunction::LastDay>,
               .strict = true},
};

} // namespace

std::span<const BuiltinDef> dateBuiltins() {
    return kDate;
}

} // namespace zdb::oracle
