// The ODBC handles of one connection, freed in order, and the helpers every part of the ODBC
// driver shares: the driver's diagnostic records and UTF-16 text as unixODBC's wide calls
// take it.
#pragma once

#include <QString>

#include <sql.h>
#include <sqlext.h>

#include <vector>

namespace zdb {

class OdbcHandles {
public:
    // A fresh environment (ODBC 3) and connection handle, not yet connected.
    OdbcHandles();
    // A host's connection handle: never disconnected nor freed here.
    explicit OdbcHandles(SQLHDBC hostDbc);
    ~OdbcHandles(); // disconnects and frees what is its own
    OdbcHandles(const OdbcHandles &) = delete;
    OdbcHandles &operator=(const OdbcHandles &) = delete;

    SQLHDBC dbc() const { return dbc_; }
    bool owned() const { return env_ != SQL_NULL_HENV; }
    void setConnected() { connected_ = true; }

private:
    SQLHENV env_ = SQL_NULL_HENV;
    SQLHDBC dbc_ = SQL_NULL_HDBC;
    bool connected_ = false;
};

// What the driver said about the last call on a handle.
struct OdbcDiagnostics {
    QString text;          // every record as "message (SQLSTATE xxxxx)", one a line
    QString sqlState;      // of the first record
    SQLINTEGER native = 0; // of the first record
};
OdbcDiagnostics odbcDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle);

inline bool odbcOk(SQLRETURN rc) {
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

// UTF-16 as unixODBC's SQLWCHAR (two bytes) holds it, NUL-terminated.
std::vector<SQLWCHAR> toSqlWChar(const QString &text);
QString fromSqlWChar(const SQLWCHAR *text, qsizetype units);

} // namespace zdb
