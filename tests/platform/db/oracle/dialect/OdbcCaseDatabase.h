// A SQLite database file reached through ODBC (Debian's SQLite ODBC driver, DSN-less) with the
// Oracle dialect installed by the database client, for the case files.
#pragma once

#include "DriverCaseDatabase.h"

#include <QStringList>
#include <QTemporaryDir>

namespace zdb::oracle::test {

// The connection string of a DSN-less connection to the SQLite file `path`.
QString sqliteOdbcConnectionString(const QString &path);

class OdbcCaseDatabase : public DriverCaseDatabase {
public:
    // `extra` parameter lines are added to the connection's (SQL DIALECT=..., say).
    explicit OdbcCaseDatabase(const QStringList &extra = {});

private:
    QTemporaryDir dir_;
};

} // namespace zdb::oracle::test
