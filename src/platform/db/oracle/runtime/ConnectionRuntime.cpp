// Set-up order matters: the ora_* functions first, then the declared modules' routines,
// whose session set-ups may already run statements that need them.
#include "platform/db/oracle/runtime/ConnectionRuntime.h"

#include "platform/db/oracle/runtime/HostModules.h"
#include "platform/db/oracle/runtime/Runtime.h"

namespace zdb::oracle {

ConnectionRuntime::ConnectionRuntime(sqlite3 *db)
    : db_(db) {
    // Foreign keys hold as on Oracle (their check triggers name the constraint).
    sqlite3_exec(db_, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    registerRuntime(db_, &session_);
    HostModules::loadDeclared(db_, routines_);
    routines_.registerOn(db_, &session_);
}

void ConnectionRuntime::addRoutines(const HostRoutineRegistry &more) {
    for (const std::string &name : more.names()) {
        routines_.add(*more.find(name));
    }
    more.registerOn(db_, &session_);
}

} // namespace zdb::oracle
