// The dialect's run-time as a SQLite loadable extension: what an extension's entry point
// installs on the connection that loads it. A client that reaches SQLite only through another
// driver (an ODBC connection, the sqlite3 shell) gets the same ora_* functions and host
// routines as the embedded driver, plus two functions of its own:
//   ora_session_set(name, value)  sets the session parameter `name` (USER NAME, for one);
//                                 NULL removes it. The driver calls it after connecting, with
//                                 bound values, since the extension sees only the sqlite3*.
//   ora_host_routines()           the connection's host routines (HostRoutineList's text),
//                                 which a translator reads instead of the registry.
//   ora_in_transaction()          1 while a transaction is open on the connection, else 0
//                                 (COMMIT and ROLLBACK with none open do nothing).
// The session lives as long as the connection: SQLite frees it when the connection closes.
//
// Every file of the extension is compiled with ZDB_SQLITE_EXTENSION (see SqliteApi.h); the
// entry point calls SQLITE_EXTENSION_INIT2 before anything here.
#pragma once

#include "platform/db/oracle/runtime/HostRoutineRegistry.h"
#include "platform/db/oracle/runtime/SqliteApi.h"

#include <functional>

namespace zdb::oracle {

class Session;

// Installs the run-time, `routines` and the extension's own functions on `db`; `configure`
// may adjust the new session before any routine's session set-up runs. Throws
// std::runtime_error when SQLite refuses a registration.
void installOracleExtension(sqlite3 *db, const HostRoutineRegistry &routines,
                            const std::function<void(Session &)> &configure = {});

// Runs an entry point's body: SQLITE_OK, or SQLITE_ERROR with the exception's text in
// `*errorMessage` (allocated with sqlite3_malloc, as SQLite frees it).
int runExtensionInit(char **errorMessage, const std::function<void()> &body);

} // namespace zdb::oracle
