// The builtin table: every family's entries, in one vector built on first use.
#include "platform/db/oracle/builtins/Builtins.h"

#include <array>
#include <vector>

namespace zdb::oracle {
namespace {

const std::vector<const BuiltinDef *> &table() {
    static const std::vector<const BuiltinDef *> all = [] {
        std::vector<const BuiltinDef *> t;
        for (std::span<const BuiltinDef> family :
             {nullBuiltins(), textBuiltins(), conversionBuiltins(), numberBuiltins(),
              dateBuiltins(), aggregateBuiltins(), analyticBuiltins()}) {
            for (const BuiltinDef &b : family) {
                t.push_back(&b);
            }
        }
        return t;
    }();
    return all;
}

constexpr std::array<std::string_view, 26> kUnsupported = {
    "INITCAP",     "CHR",           "ASCII",          "TRANSLATE",    "SOUNDEX", "TO_TIMESTAMP",
    "NEXT_DAY",    "SYS_GUID",      "SYSTIMESTAMP",   "POWER",        "SQRT",    "EXP",
    "LN",          "LOG",           "STDDEV",         "VARIANCE",     "MEDIAN",  "LISTAGG",
    "REGEXP_LIKE", "REGEXP_SUBSTR", "REGEXP_REPLACE", "REGEXP_INSTR", "TO_CLOB", "NUMTODSINTERVAL",
    "ROWIDTOCHAR", "NEW_TIME",
};

} // namespace

int findBuiltin(std::string_view name) {
    const auto &t = table();
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i]->name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const BuiltinDef &builtinAt(int index) {
    return *table()[static_cast<std::size_t>(index)];
}

bool isUnsupportedOracleFunction(std::string_view name) {
    for (std::string_view n : kUnsupported) {
        if (n == name) {
            return true;
        }
    }
    return false;
}

} // namespace zdb::oracle
