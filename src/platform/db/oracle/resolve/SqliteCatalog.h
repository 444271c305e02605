// The catalog of one SQLite connection: tables "SCHEMA.TABLE" with their declared Oracle
// types, sequences in the sequence table, host routines from a lookup the runtime provides.
// The reading and caching are QueryCatalog's; this one runs its statements through the C API,
// each prepared once for the catalog's life.
#pragma once

#include "platform/db/oracle/resolve/QueryCatalog.h"

struct sqlite3;

namespace zdb::oracle {

class SqliteCatalog : public QueryCatalog {
public:
    // The connection must outlive the catalog.
    SqliteCatalog(sqlite3 *db, RoutineLookup routines);
};

} // namespace zdb::oracle
