// Per-dialect set-up of ODBC connections: code run on a new ODBC connection whose server
// speaks a dialect that needs more than the statements as written (a SQLite server gets the
// Oracle-dialect translator and runtime this way). A dialect registers its installer from its
// own initialiser.
#pragma once

#include "platform/db/Export.h"
#include "platform/db/OdbcConnection.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace zdb {

using OdbcDialectInstaller = std::function<void(OdbcConnection &)>;
// Attributes a dialect needs in the connection string ("LoadExt=..."), given the connection
// string so far and the connection parameters; empty when none. When there are any, the
// driver connects again with them added before the installer runs.
using OdbcDialectAttributes =
    std::function<QString(const QString &connectionString, const QStringList &params)>;

class ZDB_EXPORT OdbcDialects {
public:
    // `dialect`: "ORACLE", "SQLITE" or "NATIVE", ignoring case. Registering again replaces.
    static void add(const QString &dialect, OdbcDialectInstaller installer);
    static void addConnectionAttributes(const QString &dialect, OdbcDialectAttributes attributes);
    static void remove(const QString &dialect); // both the installer and the attributes
    // Runs the installer of the connection's dialect. A SQLite server without one is refused
    // (DatabaseError): it would run with half the functions missing. An exception of the
    // installer propagates.
    static void install(OdbcConnection &connection);
    // The attributes registered for `dialect`, for a connection string and parameters.
    static QString connectionAttributes(OdbcConnection::Dialect dialect,
                                        const QString &connectionString, const QStringList &params);
};

} // namespace zdb
