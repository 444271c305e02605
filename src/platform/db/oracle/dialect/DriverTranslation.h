// The dialect's translation of one statement as the database client's drivers take it: the
// statements to run, the result columns' Oracle names and types, and how the driver binds and
// commits. One conversion for the embedded driver and for SQLite behind ODBC.
#pragma once

#include "platform/db/StatementTranslator.h"
#include "platform/db/oracle/sqlgen/Translation.h"

#include <functional>

namespace zdb::oracle {

// `inTransaction` is asked only when a step runs only inside a transaction (COMMIT and
// ROLLBACK with none open do nothing).
zdb::Translation driverTranslation(const Translation &t,
                                   const std::function<bool()> &inTransaction);

} // namespace zdb::oracle
