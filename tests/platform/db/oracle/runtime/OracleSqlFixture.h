// A raw SQLite connection with the dialect's run-time on it and the session clock pinned to
// 15/05/2024 10:30:00, so RR years, TO_DATE defaults and SYSDATE are fixed. eval() runs one
// SELECT expression and renders its value: 'text', a number as SQLite holds it, NULL, or
// "error: <message>".
#pragma once

#include "RuntimeCases.h"
#include "platform/db/oracle/runtime/DateParts.h"
#include "platform/db/oracle/runtime/Runtime.h"
#include "platform/db/oracle/runtime/Session.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <charconv>
#include <string>

namespace zdb::oracle::test {

inline double pinnedNow() {
    return DateParts{2024, 5, 15, 10, 30, 0}.toDays();
}

class OracleSqlFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        session_.setClock(pinnedNow);
        registerRuntime(db_, &session_);
    }
    void TearDown() override { sqlite3_close(db_); }

    // The first column of the first row of `sql`.
    std::string eval(const std::string &sql) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            return "error: " + std::string(sqlite3_errmsg(db_));
        }
        std::string result;
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            result = render(stmt, 0);
        } else if (rc == SQLITE_DONE) {
            result = "no row";
        } else {
            result = "error: " + std::string(sqlite3_errmsg(db_));
        }
        sqlite3_finalize(stmt);
        return result;
    }

    void exec(const std::string &sql) {
        char *error = nullptr;
        const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
        const std::string message = error != nullptr ? error : "";
        sqlite3_free(error);
        ASSERT_EQ(rc, SQLITE_OK) << sql << ": " << message;
    }

    static std::string render(sqlite3_stmt *stmt, int column) {
        switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_NULL:
            return "NULL";
        case SQLITE_INTEGER:
            return std::to_string(sqlite3_column_int64(stmt, column));
        case SQLITE_FLOAT: {
            char buf[32];
            auto res = std::to_chars(buf, buf + sizeof buf, sqlite3_column_double(stmt, column));
            return std::string(buf, res.ptr) + "r";
        }
        default:
            return "'" +
                   std::string(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column))) +
                   "'";
        }
    }

    sqlite3 *db_ = nullptr;
    Session session_;
};

// Evaluates every case of a table, naming the failing expression.
#define EXPECT_CASES(cases)                                                                        \
    for (const auto &c : cases)                                                                    \
    EXPECT_EQ(eval(std::string("SELECT ") + c.expression), c.expected) << c.expression

} // namespace zdb::oracle::test
