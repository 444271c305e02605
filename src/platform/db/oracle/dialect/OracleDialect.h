// Puts the Oracle dialect on every SQLite connection of the database client: the runtime
// and the translator, installed by a connection extension when the file opens. A connection
// whose parameter list says SQL DIALECT=SQLITE keeps SQLite's own SQL (pass-through).
#pragma once

namespace zdb {
class DriverConnection;
class SqliteConnection;
} // namespace zdb

namespace zdb::oracle {

// Registers the extension (once per process; the driver calls it with its built-ins).
void registerOracleDialect();

// The extension itself: sets up the runtime and the translator on one connection.
void installOracleDialect(zdb::SqliteConnection &connection);

class Session;
// The Oracle session of a connection that runs the dialect (its NLS settings, for a shell
// that prints as Oracle's does); null for any other connection.
__attribute__((visibility("default"))) Session *oracleSession(zdb::DriverConnection &connection);

} // namespace zdb::oracle
