// Per-dialect set-up of ODBC connections: code run on a new ODBC connection whose server
// speaks a dialect that needs more than the statements as written (a SQLite server gets the
// Oracle-dialect translator and runtime this way). Installers built into the library
// register from registerBuiltinDrivers.
#pragma once

#include "platform/db/Export.h"

#include <QString>

#include <functional>

namespace zdb {

class OdbcConnection;

using OdbcDialectInstaller = std::function<void(OdbcConnection &)>;

class ZDB_EXPORT OdbcDialects {
public:
    // `dialect`: "ORACLE", "SQLITE" or "NATIVE", ignoring case. Registering again replaces.
    static void add(const QString &dialect, OdbcDialectInstaller installer);
    static void remove(const QString &dialect);
    // Runs the installer of the connection's dialect. A SQLite server without one is refused
    // (DatabaseError): it would run with half the functions missing. An exception of the
    // installer propagates.
    static void install(OdbcConnection &connection);

    // Attributes a dialect's installer needs in the connection string (the SQLite driver's
    // LoadExt, for one): when a connection the library opens turns out to be with such a
    // server and its connection string does not set them, the driver connects again with
    // them added. An empty text adds nothing. Registering again replaces.
    using Attributes = std::function<QString()>;
    static void addConnectionAttributes(const QString &dialect, Attributes attributes);
    static QString connectionAttributes(const QString &dialect);
};

} // namespace zdb
