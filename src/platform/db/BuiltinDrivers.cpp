// The database drivers that ship inside the library, registered by name.
#include "platform/db/DriverRegistry.h"
#include "platform/db/OdbcConnection.h"
#include "platform/db/SqliteConnection.h"
#include "platform/db/oracle/dialect/OdbcSqliteDialect.h"

namespace zdb {

void registerBuiltinDrivers() {
    SqliteConnection::registerDriver();
    OdbcConnection::registerDriver();
    oracle::registerOdbcSqliteDialect();
}

} // namespace zdb
