// Names of the runtime's functions, in the order of RuntimeFunction.
#include "platform/db/oracle/builtins/RuntimeNames.h"

#include <array>

namespace zdb::oracle {
namespace {

// Turns a RuntimeFunction into the SQL name it is called by, using the enumerator's value as the
// index. The order must match the enum's: ToDate has value 6 and finds "ora_to_date", and swapping
// two names would still compile but call the wrong function.
constexpr std::array<std::string_view, 40> kNames = {
    "ora_num_to_text",  "ora_text_to_num",
    "ora_date_to_text", "ora_text_to_date",
    "ora_to_char_num",  "ora_to_char_date",
    "ora_to_date",      "ora_trunc_date",
    "ora_trunc_num",    "ora_round_num",
    "ora_concat",       "ora_like",
    "ora_upper",        "ora_lower",
    "ora_substr",       "ora_length",
    "ora_instr",        "ora_trim",
    "ora_ltrim",        "ora_rtrim",
    "ora_lpad",         "ora_rpad",
    "ora_replace",      "ora_sysdate",
    "ora_add_months",   "ora_months_between",
    "ora_last_day",     "ora_div",
    "ora_mod",          "ora_raise",
    "ora_set_role",     "ora_alter_session",
    "ora_add",          "ora_sub",
    "ora_mul",          "ora_sum",
    "ora_avg",          "ora_currval",
    "ora_nextval",      "ora_arith",
};

// Catches a name added or dropped on one side only, as long as Arithmetic stays the last
// enumerator: its value 39 plus 1 makes 40.
static_assert(kNames.size() == static_cast<std::size_t>(RuntimeFunction::Arithmetic) + 1,
              "one name per runtime function");

} // namespace

std::string_view runtimeName(RuntimeFunction f) {
    return kNames[static_cast<std::size_t>(f)];
}

} // namespace zdb::oracle
