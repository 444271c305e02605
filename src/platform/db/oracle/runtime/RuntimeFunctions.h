// The implementations of the run-time's SQL functions, by family, each in its own file;
// Runtime.cpp registers them under the names of kRuntimeFunctions. Internal to the run-time.
#pragma once

#include "platform/db/oracle/runtime/SqlFunction.h"

#include <span>

namespace zdb::oracle {

std::span<const sql::Implementation> conversionFunctions();
std::span<const sql::Implementation> textFunctions();
std::span<const sql::Implementation> dateFunctions();
std::span<const sql::Implementation> numberFunctions();
std::span<const sql::Implementation> sessionFunctions();

} // namespace zdb::oracle
