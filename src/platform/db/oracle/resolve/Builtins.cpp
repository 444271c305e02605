// The builtin table, in the order of the Builtin enumeration.
#include "platform/db/oracle/resolve/Builtins.h"

#include <array>

namespace zdb::oracle {
namespace {

// Answers questions about Oracle functions by name or by id from two constant tables. One holds
// the implemented functions with their argument limits and flags, the other bare names that are
// recognised but not implemented. A name is found by a linear scan; an id leads straight to its
// row by position, which holds because the order is checked at compile time. Names are compared
// byte for byte, so callers pass them in upper case.
constexpr int kMany = 255; // Oracle's limit of arguments

// A new function needs its enumerator and its row at the same position. The two numbers are the
// fewest and the most arguments, both inclusive: SUBSTR takes two or three.
constexpr std::array kBuiltins = {
    BuiltinInfo{"NVL", Builtin::Nvl, 2, 2, false},
    BuiltinInfo{"NVL2", Builtin::Nvl2, 3, 3, false},
    BuiltinInfo{"DECODE", Builtin::Decode, 3, kMany, false},
    BuiltinInfo{"COALESCE", Builtin::Coalesce, 1, kMany, false},
    BuiltinInfo{"NULLIF", Builtin::Nullif, 2, 2, false},
    BuiltinInfo{"UPPER", Builtin::Upper, 1, 1, false},
    BuiltinInfo{"LOWER", Builtin::Lower, 1, 1, false},
    BuiltinInfo{"SUBSTR", Builtin::Substr, 2, 3, false},
    BuiltinInfo{"INSTR", Builtin::Instr, 2, 4, false},
    BuiltinInfo{"LENGTH", Builtin::Length, 1, 1, false},
    BuiltinInfo{"TRIM", Builtin::Trim, 1, 1, false},
    BuiltinInfo{"LTRIM", Builtin::Ltrim, 1, 2, false},
    BuiltinInfo{"RTRIM", Builtin::Rtrim, 1, 2, false},
    BuiltinInfo{"LPAD", Builtin::Lpad, 2, 3, false},
    BuiltinInfo{"RPAD", Builtin::Rpad, 2, 3, false},
    BuiltinInfo{"REPLACE", Builtin::Replace, 2, 3, false},
    BuiltinInfo{"CONCAT", Builtin::Concat, 2, 2, false},
    BuiltinInfo{"TO_CHAR", Builtin::ToChar, 1, 2, false},
    BuiltinInfo{"TO_NUMBER", Builtin::ToNumber, 1, 2, false}, // with a format: refused
    BuiltinInfo{"TO_DATE", Builtin::ToDate, 1, 2, false},
    BuiltinInfo{"TRUNC", Builtin::Trunc, 1, 2, false},
    BuiltinInfo{"ROUND", Builtin::Round, 1, 2, false},
    BuiltinInfo{"MOD", Builtin::Mod, 2, 2, false},
    BuiltinInfo{"ABS", Builtin::Abs, 1, 1, false},
    BuiltinInfo{"SIGN", Builtin::Sign, 1, 1, false},
    BuiltinInfo{"CEIL", Builtin::Ceil, 1, 1, false},
    BuiltinInfo{"FLOOR", Builtin::Floor, 1, 1, false},
    BuiltinInfo{"GREATEST", Builtin::Greatest, 1, kMany, false},
    BuiltinInfo{"LEAST", Builtin::Least, 1, kMany, false},
    BuiltinInfo{"ADD_MONTHS", Builtin::AddMonths, 2, 2, false},
    BuiltinInfo{"MONTHS_BETWEEN", Builtin::MonthsBetween, 2, 2, false},
    BuiltinInfo{"LAST_DAY", Builtin::LastDay, 1, 1, false},
    BuiltinInfo{"COUNT", Builtin::Count, 1, 1, true},
    BuiltinInfo{"SUM", Builtin::Sum, 1, 1, true},
    BuiltinInfo{"MIN", Builtin::Min, 1, 1, true},
    BuiltinInfo{"MAX", Builtin::Max, 1, 1, true},
    BuiltinInfo{"AVG", Builtin::Avg, 1, 1, true},
    BuiltinInfo{"ROW_NUMBER", Builtin::RowNumber, 0, 0, false, true},
    BuiltinInfo{"RANK", Builtin::Rank, 0, 0, false, true},
    BuiltinInfo{"DENSE_RANK", Builtin::DenseRank, 0, 0, false, true},
    BuiltinInfo{"LAG", Builtin::Lag, 1, 3, false, true},
    BuiltinInfo{"LEAD", Builtin::Lead, 1, 3, false, true},
};

// Swapping the rows of UPPER and LOWER would put id 6 at index 5 and return false, which stops the
// build.
constexpr bool inEnumOrder() {
    for (std::size_t i = 0; i < kBuiltins.size(); ++i) {
        if (static_cast<std::size_t>(kBuiltins[i].id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(inEnumOrder(), "builtinInfo() indexes the table by id");

// The size is written out and has to change with the list: a larger number would leave empty
// entries at the end, which match an empty name.
constexpr std::array<std::string_view, 26> kUnsupported = {
    "INITCAP",     "CHR",           "ASCII",          "TRANSLATE",    "SOUNDEX", "TO_TIMESTAMP",
    "NEXT_DAY",    "SYS_GUID",      "SYSTIMESTAMP",   "POWER",        "SQRT",    "EXP",
    "LN",          "LOG",           "STDDEV",         "VARIANCE",     "MEDIAN",  "LISTAGG",
    "REGEXP_LIKE", "REGEXP_SUBSTR", "REGEXP_REPLACE", "REGEXP_INSTR", "TO_CLOB", "NUMTODSINTERVAL",
    "ROWIDTOCHAR", "NEW_TIME",
};

} // namespace

// The result points into the constant table, so it stays valid for the whole run and is not the
// caller's to free.
const BuiltinInfo *lookupBuiltin(std::string_view name) {
    for (const BuiltinInfo &b : kBuiltins) {
        if (b.name == name) {
            return &b;
        }
    }
    return nullptr;
}

const BuiltinInfo &builtinInfo(Builtin id) {
    return kBuiltins[static_cast<std::size_t>(id)];
}

// False also comes back for implemented functions such as NVL, so it does not mean that the name
// is invalid.
bool isUnsupportedOracleFunction(std::string_view name) {
    for (std::string_view n : kUnsupported) {
        if (n == name) {
            return true;
        }
    }
    return false;
}

} // namespace zdb::oracle
