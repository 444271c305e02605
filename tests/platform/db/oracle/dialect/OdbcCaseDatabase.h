// A SQLite database file reached through ODBC (Debian's SQLite ODBC driver, DSN-less) with the
// Oracle dialect installed by the database client, for the case files: statements go in as
// Oracle SQL through the ODBC driver, rows come back rendered as OracleTestDatabase renders
// them, so both connections are held to the same expected text.
#pragma once

#include "CaseFile.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace zdb {
class DriverConnection;
}

namespace zdb::oracle::test {

// The connection string of a DSN-less connection to the SQLite file `path`.
QString sqliteOdbcConnectionString(const QString &path);

class OdbcCaseDatabase : public CaseDatabase {
public:
    // `extra` parameter lines are added to the connection's (SQL DIALECT=..., say).
    explicit OdbcCaseDatabase(const QStringList &extra = {});
    ~OdbcCaseDatabase() override;

    Result run(std::string_view oracleSql, const std::vector<Bind> &binds = {}) override;
    bool showsUntypedColumns() const override { return false; }
    DriverConnection &connection() { return *connection_; }

private:
    QTemporaryDir dir_;
    std::unique_ptr<DriverConnection> connection_;
};

} // namespace zdb::oracle::test
