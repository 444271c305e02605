// The Oracle functions the dialect implements, as a table: name, number of arguments and
// whether the function aggregates. Type inference and the SQL writer switch on the id.
#pragma once

#include <string_view>

namespace zdb::oracle {

enum class Builtin {
    Nvl,
    Nvl2,
    Decode,
    Coalesce,
    Nullif,
    Upper,
    Lower,
    Substr,
    Instr,
    Length,
    Trim,
    Ltrim,
    Rtrim,
    Lpad,
    Rpad,
    Replace,
    Concat,
    ToChar,
    ToNumber,
    ToDate,
    Trunc,
    Round,
    Mod,
    Abs,
    Sign,
    Ceil,
    Floor,
    Greatest,
    Least,
    AddMonths,
    MonthsBetween,
    LastDay,
    Count,
    Sum,
    Min,
    Max,
    Avg,
    RowNumber,
    Rank,
    DenseRank,
    Lag,
    Lead,
};

struct BuiltinInfo {
    std::string_view name; // upper case
    Builtin id;
    int minArgs;
    int maxArgs;
    bool aggregate;
    bool analytic = false; // only with OVER
};

// By upper-case name; null for a name the dialect does not implement.
const BuiltinInfo *lookupBuiltin(std::string_view name);
const BuiltinInfo &builtinInfo(Builtin id);
// Oracle functions known to be outside the subset (so the error says so instead of
// calling the name invalid).
bool isUnsupportedOracleFunction(std::string_view name);

} // namespace zdb::oracle
