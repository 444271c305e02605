// One statement handle per call, freed on every path; long values are read in pieces.
#include "platform/db/oracle/dialect/OdbcNativeQuery.h"

#include <sql.h>
#include <sqlext.h>

#include <stdexcept>

namespace zdb::oracle {

namespace {

// Builds a callable that runs one SQL text on an ODBC connection and returns its rows as optional
// strings. Each call prepares, binds, executes and fetches on a Statement of its own; check turns
// a failed return code into an exception, and the destructor then frees the handle. The connection
// handle is only borrowed, so it must stay open as long as the callable is used.
bool ok(SQLRETURN rc) {
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

std::string diagnostics(SQLHSTMT stmt) {
    std::string out;
    SQLCHAR state[6] = {};
    SQLCHAR message[1024] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    // Diagnostic records are numbered from 1, and a statement can have several; they are joined
    // with "; ".
    for (SQLSMALLINT i = 1; SQLGetDiagRec(SQL_HANDLE_STMT, stmt, i, state, &native, message,
                                          sizeof message, &length) == SQL_SUCCESS;
         ++i) {
        out += (out.empty() ? "" : "; ") + std::string(reinterpret_cast<char *>(message));
    }
    return out.empty() ? std::string("falha sem diagnóstico do driver ODBC") : out;
}

class Statement {
public:
    explicit Statement(SQLHDBC dbc) {
        // When this throws, the destructor does not run, and there is no statement handle to read
        // diagnostics from, hence the fixed message.
        if (!ok(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt_))) {
            throw std::runtime_error("não foi possível alocar um comando ODBC");
        }
    }
    ~Statement() { SQLFreeHandle(SQL_HANDLE_STMT, stmt_); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void check(SQLRETURN rc) const {
        // SQL_NO_DATA is not a failure: ODBC 3 also returns it from executing an UPDATE or DELETE
        // that touches no rows.
        if (!ok(rc) && rc != SQL_NO_DATA) {
            throw std::runtime_error(diagnostics(stmt_));
        }
    }
    SQLHSTMT get() const { return stmt_; }

    // The value of column `column` of the current row; nullopt for NULL.
    std::optional<std::string> text(SQLUSMALLINT column) const {
        std::string out;
        char piece[4096];
        for (;;) {
            SQLLEN indicator = 0;
            const SQLRETURN rc =
                SQLGetData(stmt_, column, SQL_C_CHAR, piece, sizeof piece, &indicator);
            if (rc == SQL_NO_DATA) {
                return out;
            }
            check(rc);
            if (indicator == SQL_NULL_DATA) {
                return std::nullopt;
            }
            // The indicator is the length still unread before this call, and each full piece
            // carries 4095 bytes plus a terminator. A value of 10000 bytes reports 10000, 5905 and
            // 1810, and arrives as 4095, 4095 and 1810 bytes.
            const bool more = rc == SQL_SUCCESS_WITH_INFO &&
                              (indicator == SQL_NO_TOTAL || indicator >= SQLLEN(sizeof piece));
            out.append(piece, more ? sizeof piece - 1 : std::size_t(indicator));
            if (!more) {
                return out;
            }
        }
    }

private:
    SQLHSTMT stmt_ = SQL_NULL_HSTMT;
};

} // namespace

QueryCatalog::Query odbcNativeQuery(void *hdbc) {
    return [dbc = static_cast<SQLHDBC>(hdbc)](const std::string &sql,
                                              const std::vector<std::string> &params) {
        Statement s(dbc);
        s.check(SQLPrepare(s.get(), reinterpret_cast<SQLCHAR *>(const_cast<char *>(sql.c_str())),
                           SQLINTEGER(sql.size())));
        // The driver reads the lengths and the parameter text through pointers at execution, so
        // the vector gets its full size first and must not grow after binding starts.
        std::vector<SQLLEN> lengths(params.size());
        for (std::size_t i = 0; i < params.size(); ++i) {
            lengths[i] = SQLLEN(params[i].size());
            // ODBC counts parameters from 1. For an empty value the declared column size is raised
            // to 1, while its length stays 0.
            s.check(SQLBindParameter(s.get(), SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR,
                                     SQL_VARCHAR, std::max<SQLULEN>(params[i].size(), 1), 0,
                                     const_cast<char *>(params[i].data()), lengths[i],
                                     &lengths[i]));
        }
        s.check(SQLExecute(s.get()));
        SQLSMALLINT columns = 0;
        s.check(SQLNumResultCols(s.get(), &columns));
        std::vector<QueryCatalog::Row> rows;
        // A statement without a result set has 0 columns; fetching from it would be an error, so
        // it returns no rows.
        while (columns > 0) {
            const SQLRETURN rc = SQLFetch(s.get());
            if (rc == SQL_NO_DATA) {
                break;
            }
            s.check(rc);
            QueryCatalog::Row row;
            // Columns are read from left to right, the order that many drivers require of
            // SQLGetData.
            for (SQLSMALLINT c = 1; c <= columns; ++c) {
                row.push_back(s.text(SQLUSMALLINT(c)));
            }
            rows.push_back(std::move(row));
        }
        return rows;
    };
}

} // namespace zdb::oracle
