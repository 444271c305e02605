// The case database through Debian's SQLite ODBC driver.
#include "OdbcCaseDatabase.h"

#include "platform/db/DriverConnection.h"

namespace zdb::oracle::test {

QString sqliteOdbcConnectionString(const QString &path) {
    return QStringLiteral("Driver=") + QStringLiteral(ZDB_SQLITE_ODBC_DRIVER) +
           QStringLiteral(";Database=") + path;
}

OdbcCaseDatabase::OdbcCaseDatabase(const QStringList &extra) {
    const QString path = dir_.filePath(QStringLiteral("cases.sqlite"));
    connection_ =
        connectDriver(QStringLiteral("ODBC"), QStringList{QStringLiteral("CONNECTION STRING=") +
                                                          sqliteOdbcConnectionString(path)} +
                                                  extra);
}

} // namespace zdb::oracle::test
