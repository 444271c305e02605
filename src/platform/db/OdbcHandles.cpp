// ODBC handle lifetime, diagnostic records and wide text.
#include "platform/db/OdbcHandles.h"

#include "platform/db/DatabaseError.h"

#include <cstring>

namespace zdb {

// Sets up and tears down the environment and connection handles, and turns driver errors and text
// into Qt strings. The default constructor fills both handles or throws; the other wraps a host's
// handle and leaves env_ null, which the destructor takes as not owned. Diagnostics have to be
// read right after a failed call, since the next call on the same handle discards them. Text is
// copied unit for unit in both directions, which depends on this size check.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC's SQLWCHAR is UTF-16");

OdbcHandles::OdbcHandles() {
    if (!odbcOk(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_))) {
        env_ = SQL_NULL_HENV;
        throw DatabaseError(QStringLiteral("Não foi possível iniciar o gerenciador de drivers "
                                           "ODBC."));
    }
    // The version must be set before a connection handle is allocated; the driver manager refuses
    // the allocation otherwise.
    SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!odbcOk(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_))) {
        // Read before the environment is freed, as the records go with it. A constructor that
        // throws gets no destructor call, so env_ is freed here.
        const OdbcDiagnostics d = odbcDiagnostics(SQL_HANDLE_ENV, env_);
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
        env_ = SQL_NULL_HENV;
        throw DatabaseError(d.text, QString(), int(d.native));
    }
}

OdbcHandles::OdbcHandles(SQLHDBC hostDbc)
    : dbc_(hostDbc) {}

OdbcHandles::~OdbcHandles() {
    if (!owned()) {
        return;
    }
    // SQLFreeHandle fails on a connection handle that is still connected.
    if (connected_) {
        SQLDisconnect(dbc_);
    }
    SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    SQLFreeHandle(SQL_HANDLE_ENV, env_);
}

OdbcDiagnostics odbcDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle) {
    OdbcDiagnostics d;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        std::vector<SQLWCHAR> message(1024);
        SQLSMALLINT length = 0;
        SQLRETURN rc = SQLGetDiagRecW(handleType, handle, record, state, &native, message.data(),
                                      SQLSMALLINT(message.size()), &length);
        // length leaves out the terminator, so 1024 units hold 1023. A 1500-unit message is asked
        // for again with room for 1501.
        if (rc == SQL_SUCCESS_WITH_INFO && length >= SQLSMALLINT(message.size())) {
            message.resize(size_t(length) + 1);
            rc = SQLGetDiagRecW(handleType, handle, record, state, &native, message.data(),
                                SQLSMALLINT(message.size()), &length);
        }
        if (!odbcOk(rc)) {
            break;
        }
        const QString sqlState = fromSqlWChar(state, 5);
        QString text = fromSqlWChar(message.data(), qMin<qsizetype>(length, message.size() - 1));
        while (text.endsWith(u'\n')) {
            text.chop(1);
        }
        if (record == 1) {
            d.sqlState = sqlState;
            d.native = native;
        } else {
            d.text += u'\n';
        }
        d.text += QStringLiteral("%1 (SQLSTATE %2)").arg(text, sqlState);
    }
    if (d.text.isEmpty()) {
        d.text = QStringLiteral("O driver ODBC informou um erro sem descrição.");
    }
    return d;
}

std::vector<SQLWCHAR> toSqlWChar(const QString &text) {
    std::vector<SQLWCHAR> out(size_t(text.size()) + 1, 0);
    std::memcpy(out.data(), text.utf16(), size_t(text.size()) * sizeof(SQLWCHAR));
    return out;
}

QString fromSqlWChar(const SQLWCHAR *text, qsizetype units) {
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(text), units);
}

} // namespace zdb
