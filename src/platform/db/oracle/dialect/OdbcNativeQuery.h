// Plain SQLite statements on an ODBC connection to SQLite, beside the connection's own
// (translated) statements: the catalog reads of the translator, the extension's session
// calls. Values are bound as text and read back as text, so nothing depends on the types the
// ODBC driver reports.
#pragma once

#include "platform/db/oracle/resolve/QueryCatalog.h"

namespace zdb::oracle {

// A query function on the SQLHDBC `hdbc`, which must stay open while the function is used.
// The function throws std::runtime_error with the driver's diagnostic text.
QueryCatalog::Query odbcNativeQuery(void *hdbc);

} // namespace zdb::oracle
