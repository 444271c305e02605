// The table of the builtin functions the dialect implements, gathered from their families. A
// resolved call keeps its builtin's index in the table (Expr::builtin).
#pragma once

#include "platform/db/oracle/builtins/BuiltinDef.h"

#include <string_view>

namespace zdb::oracle {

// By upper-case name: the index in the table, or -1 for a name the dialect does not implement.
int findBuiltin(std::string_view name);
const BuiltinDef &builtinAt(int index);
// Oracle functions known to be outside the subset (so the error says so instead of
// calling the name invalid).
bool isUnsupportedOracleFunction(std::string_view name);

} // namespace zdb::oracle
