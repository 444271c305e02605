// The PostgreSQL run-time under the runtime's case tables: a database of the suite's shared
// server, made once per test program by a non-superuser owner who installs PostgresRuntime.sql
// into it (twice, as a re-run would); each test then works in a transaction of its own, rolled
// back at the end, with SYSDATE pinned to 15/05/2024 10:30:00 as in OracleSqlFixture.
//
// eval() runs `SELECT <expression>` with the run-time's SQLite names turned into the
// PostgreSQL functions of their RuntimeFunction rows, and renders the value in
// OracleSqlFixture's notation. What that notation says of SQLite's storage is read here, and
// only here (sameResult):
//   - a REAL ('2.68r') stands for the value SQLite stores: a PostgreSQL numeric matches it
//     when it is the same double, whatever its scale;
//   - a DATE is SQLite's day count since 30/12/1899, so a timestamp renders as that count
//     with the REAL marker;
//   - a truth value is SQLite's 1 or 0.
#pragma once

#include "RuntimeCases.h"
#include "platform/db/oracle/RuntimeFunction.h"
#include "platform/db/oracle/runtime/DateParts.h"
#include "platform/db/oracle/runtime/PostgresRuntime.h"
#include "support/SharedPostgres.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string>

namespace zdb::oracle::test {

class PostgresRuntimeFixture : public ::testing::Test {
protected:
    static constexpr const char *kDatabase = "zelta_ora_runtime";
    static constexpr const char *kOwner = "zelta_ora_owner";

    static std::string connectionString(const char *database, const char *user) {
        return ztest::sharedServer().libpqConnectionString().toStdString() + " dbname=" + database +
               " user=" + user;
    }

    // The database with the run-time installed, made on first use.
    static const std::string &installError() {
        static const std::string error = install();
        return error;
    }

    static std::string install() {
        PGconn *admin =
            PQconnectdb(connectionString("postgres", ztest::PostgresServer::kUser).c_str());
        // CREATE DATABASE runs alone: a multi-statement string is one transaction.
        std::string error =
            runAll(admin, std::string("CREATE ROLE ") + kOwner + " LOGIN CREATEROLE");
        if (error.empty()) {
            // A linguistic default collation, under which a text comparison in the run-time
            // that forgot byte order would give another answer.
            error = runAll(admin, std::string("CREATE DATABASE ") + kDatabase + " OWNER " + kOwner +
                                      " TEMPLATE template0 ENCODING 'UTF8' LOCALE 'C' "
                                      "LOCALE_PROVIDER icu ICU_LOCALE 'pt-BR'");
        }
        PQfinish(admin);
        if (!error.empty()) {
            return error;
        }
        PGconn *owner = PQconnectdb(connectionString(kDatabase, kOwner).c_str());
        const std::string script(postgresRuntimeScript());
        error = runAll(owner, script);
        if (error.empty()) {
            error = runAll(owner, script);
        }
        PQfinish(owner);
        return error;
    }

    // Runs `sql` (any number of statements); the error message, or empty.
    static std::string runAll(PGconn *c, const std::string &sql) {
        if (PQstatus(c) != CONNECTION_OK) {
            return PQerrorMessage(c);
        }
        PGresult *r = PQexec(c, sql.c_str());
        const ExecStatusType status = PQresultStatus(r);
        std::string error;
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            error = PQresultErrorMessage(r);
        }
        PQclear(r);
        return error;
    }

    void SetUp() override {
        ASSERT_EQ(installError(), "");
        conn_ = PQconnectdb(connectionString(kDatabase, kOwner).c_str());
        ASSERT_EQ(runAll(conn_, "BEGIN; SELECT set_config('zelta_ora.clock', "
                                "'2024-05-15 10:30:00', false)"),
                  "");
    }
    void TearDown() override {
        runAll(conn_, "ROLLBACK");
        PQfinish(conn_);
    }

    // The run-time's SQLite names, unqualified and followed by '(', as the PostgreSQL functions
    // of their rows; quoted text is left alone.
    static std::string toPostgres(const std::string &sql) {
        std::string out;
        std::size_t i = 0;
        while (i < sql.size()) {
            const char c = sql[i];
            if (c == '\'' || c == '"') {
                const std::size_t close = sql.find(c, i + 1);
                const std::size_t end = close == std::string::npos ? sql.size() : close + 1;
                out.append(sql, i, end - i);
                i = end;
                continue;
            }
            if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
                std::size_t end = i;
                while (end < sql.size() &&
                       (std::isalnum(static_cast<unsigned char>(sql[end])) || sql[end] == '_')) {
                    ++end;
                }
                const std::string word = sql.substr(i, end - i);
                std::size_t next = end;
                while (next < sql.size() && sql[next] == ' ') {
                    ++next;
                }
                std::string replacement = word;
                const bool qualified = i > 0 && sql[i - 1] == '.';
                if (!qualified && next < sql.size() && sql[next] == '(') {
                    for (const RuntimeFunctionRow &row : kRuntimeFunctions) {
                        if (row.name == word) {
                            replacement = std::string(row.postgres);
                        }
                    }
                }
                out += replacement;
                i = end;
                continue;
            }
            out += c;
            ++i;
        }
        return out;
    }

    // Runs one statement in a savepoint, so that an error leaves the test's transaction usable.
    std::string eval(const std::string &sql) {
        runAll(conn_, "SAVEPOINT c");
        PGresult *r = PQexec(conn_, toPostgres(sql).c_str());
        std::string result;
        if (PQresultStatus(r) == PGRES_TUPLES_OK) {
            result = PQntuples(r) == 0 ? "no row" : render(r);
            PQclear(r);
            runAll(conn_, "RELEASE SAVEPOINT c");
            return result;
        }
        const char *primary = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
        result = PQresultStatus(r) == PGRES_COMMAND_OK
                     ? "no row"
                     : "error: " + std::string(primary != nullptr ? primary : "?");
        PQclear(r);
        runAll(conn_, "ROLLBACK TO SAVEPOINT c");
        return result;
    }

    void exec(const std::string &sql) { ASSERT_EQ(runAll(conn_, toPostgres(sql)), "") << sql; }

    static std::string render(PGresult *r) {
        if (PQgetisnull(r, 0, 0)) {
            return "NULL";
        }
        const std::string v = PQgetvalue(r, 0, 0);
        switch (PQftype(r, 0)) {
        case 16: // boolean
            return v == "t" ? "1" : "0";
        case 20: // bigint
        case 21:
        case 23:
            return v;
        case 1700: // numeric: its value, not its scale
            return withoutTrailingZeros(v);
        case 1114: // timestamp
            return dayCount(v);
        default:
            return "'" + v + "'";
        }
    }

    static std::string withoutTrailingZeros(std::string v) {
        if (v.find('.') != std::string::npos) {
            while (v.back() == '0') {
                v.pop_back();
            }
            if (v.back() == '.') {
                v.pop_back();
            }
        }
        return v;
    }

    // 'YYYY-MM-DD HH:MI:SS' as SQLite's DATE: days since 30/12/1899, with the REAL marker.
    static std::string dayCount(const std::string &v) {
        DateParts p;
        std::sscanf(v.c_str(), "%d-%d-%d %d:%d:%d", &p.year, &p.month, &p.day, &p.hour, &p.minute,
                    &p.second);
        char buf[32];
        const auto res = std::to_chars(buf, buf + sizeof buf, p.toDays());
        return std::string(buf, res.ptr) + "r";
    }

    // The rendered result against the SQLite fixture's expectation (see the header comment).
    static bool sameResult(const std::string &expected, const std::string &actual) {
        if (expected == actual) {
            return true;
        }
        if (expected.size() < 2 || expected.back() != 'r') {
            return false;
        }
        const std::string e = expected.substr(0, expected.size() - 1);
        const std::string a = actual.back() == 'r' ? actual.substr(0, actual.size() - 1) : actual;
        char *endE = nullptr;
        char *endA = nullptr;
        const double x = std::strtod(e.c_str(), &endE);
        const double y = std::strtod(a.c_str(), &endA);
        return *endE == '\0' && *endA == '\0' && !a.empty() && x == y;
    }

    template <class Cases>
    void expectCases(const Cases &cases) {
        for (const Case &c : cases) {
            if (c.sqliteOnly != nullptr) {
                continue;
            }
            const std::string actual = eval(std::string("SELECT ") + c.expression);
            EXPECT_TRUE(sameResult(c.expected, actual))
                << c.expression << "\n  expected: " << c.expected << "\n  actual:   " << actual;
        }
    }

    PGconn *conn_ = nullptr;
};

} // namespace zdb::oracle::test
