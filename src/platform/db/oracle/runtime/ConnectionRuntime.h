// Everything the dialect's run-time keeps for one SQLite connection, set up in one call: the
// Session, the ora_* functions, and the host routines of the modules the database file
// declares (HostModules). The driver keeps one per connection and destroys it after closing
// the connection; the translator reads routines() for host routine types.
#pragma once

#include "platform/db/oracle/runtime/HostRoutineRegistry.h"
#include "platform/db/oracle/runtime/RuntimeExport.h"
#include "platform/db/oracle/runtime/Session.h"
#include "platform/db/oracle/runtime/SqliteApi.h"

namespace zdb::oracle {

class ZDB_ORACLE_EXPORT ConnectionRuntime {
public:
    // Throws std::runtime_error when a function cannot be registered or a declared module
    // cannot be loaded.
    explicit ConnectionRuntime(sqlite3 *db);
    ConnectionRuntime(const ConnectionRuntime &) = delete;
    ConnectionRuntime &operator=(const ConnectionRuntime &) = delete;

    Session &session() { return session_; }
    const HostRoutineRegistry &routines() const { return routines_; }

    // Adds routines beyond the declared modules' (a host program's own) and registers them.
    void addRoutines(const HostRoutineRegistry &more);

private:
    sqlite3 *db_;
    Session session_;
    HostRoutineRegistry routines_;
};

} // namespace zdb::oracle
