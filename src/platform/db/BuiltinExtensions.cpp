// The SQLite connection extensions that ship inside the library. Modules linked into it
// (the Oracle dialect's runtime and translator) register here, since a static library's own
// initialisers would not be linked in.
#include "platform/db/SqliteExtensions.h"
#include "platform/db/oracle/dialect/OracleDialect.h"

namespace zdb {

void registerBuiltinSqliteExtensions() {
    oracle::registerOracleDialect();
}

} // namespace zdb
