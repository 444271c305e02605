// One entry point for the driver, driven by kRuntimeFunctions: every count of every row is
// registered with the one implementation the families give for it.
#include "platform/db/oracle/runtime/Runtime.h"

#include "platform/db/oracle/runtime/RuntimeFunctions.h"

#include <array>
#include <stdexcept>
#include <string>

namespace zdb::oracle {

namespace {

// Each family checks at compile time that its implementations are in the table; that no row
// lacks one, or has two, can only be seen across the families, here.
const sql::Implementation &implementationOf(RuntimeFunction function, int arity) {
    const std::array<std::span<const sql::Implementation>, 5> families = {
        conversionFunctions(), textFunctions(), dateFunctions(), numberFunctions(),
        sessionFunctions()};
    const sql::Implementation *found = nullptr;
    int count = 0;
    for (const auto family : families) {
        for (const sql::Implementation &i : family) {
            if (i.function == function && i.arity == arity) {
                found = &i;
                ++count;
            }
        }
    }
    if (count != 1) {
        throw std::logic_error("the run-time has " + std::to_string(count) +
                               " implementations of " + std::string(runtimeName(function)) +
                               " with " + std::to_string(arity) + " arguments, not one");
    }
    return *found;
}

} // namespace

void registerRuntime(sqlite3 *db, Session *session) {
    for (const RuntimeFunctionRow &row : kRuntimeFunctions) {
        for (const int arity : row.arities) {
            sql::registerFunction(db, session, row.name, implementationOf(row.function, arity));
        }
    }
}

} // namespace zdb::oracle
