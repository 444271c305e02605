// Entry point of libzelta_oracle.so, the dialect's run-time and the host objects as a SQLite
// loadable extension: the sqlite3 shell loads it with `.load`, the SQLite ODBC driver with its
// LoadExt attribute. As with the database client, a database gets the host objects when it
// declares their module; a module the extension does not carry fails the load, as a missing
// module fails the client's open.
#include "hostdb/objects/HostRoutines.h"
#include "hostdb/schema/HostDatabase.h"
#include "platform/db/oracle/extension/OracleExtension.h"
#include "platform/db/oracle/runtime/HostModules.h"

#include <stdexcept>
#include <string>

extern "C" __attribute__((visibility("default"))) int
sqlite3_zeltaoracle_init(sqlite3 *db, char **errorMessage, const sqlite3_api_routines *api) {
    SQLITE_EXTENSION_INIT2(api);
    return zdb::oracle::runExtensionInit(errorMessage, [db] {
        zdb::oracle::HostRoutineRegistry routines;
        for (const std::string &module : zdb::oracle::HostModules::declared(db)) {
            if (module != hostdb::HostDatabase::kModule) {
                throw std::runtime_error("o módulo de objetos do banco " + module +
                                         " não faz parte da extensão libzelta_oracle.so");
            }
            hostdb::addHostObjects(routines);
        }
        zdb::oracle::installOracleExtension(db, routines);
    });
}
