// The database drivers that ship inside the library, registered by name.
#include "platform/db/DriverRegistry.h"
#include "platform/db/OdbcConnection.h"
#include "platform/db/SqliteConnection.h"

namespace zdb {

void registerBuiltinDrivers() {
    SqliteConnection::registerDriver();
    OdbcConnection::registerDriver();
}

} // namespace zdb
