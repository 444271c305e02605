// Functions that exist only over a window (OVER), written as SQLite's window functions.
#include "platform/db/oracle/builtins/BuiltinDef.h"
#include "platform/db/oracle/builtins/BuiltinTyping.h"
#include "platform/db/oracle/builtins/BuiltinWriter.h"

#include <array>

namespace zdb::oracle {
namespace {

OraType rankType(BuiltinTyping &, Expr &) {
    return OraType::Number;
}

// LAG(value [, offset [, default]]): the default takes the value's type.
OraType shiftType(BuiltinTyping &t, Expr &e) {
    const OraType r = t.value(*e.args[0]);
    if (e.args.size() > 1) {
        t.convert(*e.args[1], OraType::Number);
    }
    if (e.args.size() > 2) {
        t.convert(*e.args[2], r);
    }
    return r;
}

constexpr char kRowNumber[] = "row_number";
constexpr char kRank[] = "rank";
constexpr char kDenseRank[] = "dense_rank";
constexpr char kLag[] = "lag";
constexpr char kLead[] = "lead";

constexpr std::array kAnalytic = {
    BuiltinDef{.name = "ROW_NUMBER",
               .minArgs = 0,
               .maxArgs = 0,
               .type = rankType,
               .write = writeNative<kRowNumber>,
               .analytic = true},
    BuiltinDef{.name = "RANK",
               .minArgs = 0,
               .maxArgs = 0,
               .type = rankType,
               .write = writeNative<kRank>,
               .analytic = true},
    BuiltinDef{.name = "DENSE_RANK",
               .minArgs = 0,
               .maxArgs = 0,
               .type = rankType,
               .write = writeNative<kDenseRank>,
               .analytic = true},
    BuiltinDef{.name = "LAG",
               .minArgs = 1,
               .maxArgs = 3,
               .type = shiftType,
               .write = writeNative<kLag>,
               .analytic = true},
    BuiltinDef{.name = "LEAD",
               .minArgs = 1,
               .maxArgs = 3,
               .type = shiftType,
               .write = writeNative<kLead>,
               .analytic = true},
};

} // namespace

std::span<const BuiltinDef> analyticBuiltins() {
    return kAnalytic;
}

} // namespace zdb::oracle
