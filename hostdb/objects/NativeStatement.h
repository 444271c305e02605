// One SQL statement run by a host routine on its own connection, in the native storage
// layout ("SCHEMA.TABLE" names, dates as REAL days): prepared, bound by position, stepped and
// finalized on every path. Failures throw std::runtime_error with SQLite's message.
#pragma once

#include "platform/db/oracle/runtime/SqliteApi.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hostdb {

class NativeStatement {
public:
    NativeStatement(sqlite3 *db, const char *sql)
        : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            fail();
        }
    }
    ~NativeStatement() { sqlite3_finalize(stmt_); }
    NativeStatement(const NativeStatement &) = delete;
    NativeStatement &operator=(const NativeStatement &) = delete;

    NativeStatement &bind(int index, std::string_view text) {
        sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        return *this;
    }
    // NUMBER values: whole numbers are stored as INTEGER, the others as REAL.
    NativeStatement &bind(int index, double value) {
        if (std::trunc(value) == value && std::fabs(value) < 9.0e15) {
            sqlite3_bind_int64(stmt_, index, static_cast<sqlite3_int64>(value));
        } else {
            sqlite3_bind_double(stmt_, index, value);
        }
        return *this;
    }
    // DATE values are always REAL days.
    NativeStatement &bindDate(int index, double days) {
        sqlite3_bind_double(stmt_, index, days);
        return *this;
    }
    NativeStatement &bind(int index, std::int64_t value) {
        sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    // Copies column `from` of `source`'s current row, whatever its storage class.
    NativeStatement &bindColumn(int index, sqlite3_stmt *source, int from) {
        sqlite3_bind_value(stmt_, index, sqlite3_column_value(source, from));
        return *this;
    }

    // True while there is a row; false when done.
    bool step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc != SQLITE_DONE) {
            fail();
        }
        return false;
    }
    void reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

    bool isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    std::string text(int column) const {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, column));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                 : std::string();
    }
    std::optional<double> number(int column) const {
        if (isNull(column)) {
            return std::nullopt;
        }
        return sqlite3_column_double(stmt_, column);
    }
    sqlite3_stmt *handle() const { return stmt_; }

private:
    [[noreturn]] void fail() const { throw std::runtime_error(sqlite3_errmsg(db_)); }

    sqlite3 *db_;
    sqlite3_stmt *stmt_ = nullptr;
};

} // namespace hostdb
