// The Oracle dialect on SQLite behind ODBC (Debian's SQLite ODBC driver): the dialect
// installer for ODBC connections whose server is SQLite. The library adds
// LoadExt=<libzelta_oracle.so> to the connection string of the connections it opens (the
// extension is found where the host objects module is: ZELTA_HOST_MODULE_PATH, then beside
// the database client); the installer then passes the session's parameters to the
// extension (bound, never spliced into the text), reads its host routines and puts the
// translator on the connection. A SQLite connection without the extension's functions is
// refused. With SQL DIALECT=SQLITE the statements go as written, SQLite's own SQL.
#pragma once

#include <string>

namespace zdb {
class OdbcConnection;
}

namespace zdb::oracle {

// Registers the installer and the LoadExt attribute (the driver calls it with its built-ins).
void registerOdbcSqliteDialect();

// The installer itself. Throws zdb::DatabaseError to refuse the connection.
void installOdbcSqliteDialect(zdb::OdbcConnection &connection);

// The file of the extension: the first libzelta_oracle.so of the module directories; empty
// when none has it.
std::string sqliteExtensionPath();

} // namespace zdb::oracle
