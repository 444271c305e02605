// The test database: runtime, host routine doubles, translator, and a small executor that
// binds by name and renders rows by the result columns' Oracle types.
#include "OracleTestDatabase.h"

#include "CaseHostRoutines.h"
#include "platform/core/DateTime.h"
#include "platform/db/oracle/dialect/DialectTranslator.h"
#include "platform/db/oracle/runtime/ConnectionRuntime.h"
#include "platform/db/oracle/sqlgen/ConstraintErrors.h"
#include "platform/db/oracle/sqlgen/Translator.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zdb::oracle::test {
namespace {

std::string cellText(sqlite3_stmt *stmt, int column, OraType type) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        return "NULL";
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        if (type == OraType::Date) {
            return dateText(sqlite3_column_double(stmt, column));
        }
        if (type == OraType::Text) {
            return "<number in a text column: " + numberText(sqlite3_column_double(stmt, column)) +
                   ">";
        }
        if (sqlite3_column_type(stmt, column) == SQLITE_INTEGER) {
            return std::to_string(sqlite3_column_int64(stmt, column)); // all 18 digits
        }
        return numberText(sqlite3_column_double(stmt, column));
    default: {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
        const std::string text = p ? p : "";
        if (type == OraType::Number || type == OraType::Date) {
            return "<text in a " + std::string(type == OraType::Date ? "date" : "number") +
                   " column: " + quoted(text) + ">";
        }
        return quoted(text);
    }
    }
}

void bindAll(sqlite3 *db, sqlite3_stmt *stmt, const std::vector<Bind> &binds) {
    for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i) {
        const char *raw = sqlite3_bind_parameter_name(stmt, i);
        const std::string name = raw ? raw + 1 : "";
        const Bind *bind = nullptr;
        for (const Bind &b : binds) {
            if (strcasecmp(b.name.c_str(), name.c_str()) == 0) {
                bind = &b;
            }
        }
        if (!bind) {
            throw std::runtime_error("no value for :" + name);
        }
        int rc = SQLITE_OK;
        switch (bind->kind) {
        case Bind::Kind::Null:
            rc = sqlite3_bind_null(stmt, i);
            break;
        case Bind::Kind::Text:
            rc = sqlite3_bind_text(stmt, i, bind->text.c_str(), -1, SQLITE_TRANSIENT);
            break;
        case Bind::Kind::Integer:
            rc = sqlite3_bind_int64(stmt, i, static_cast<sqlite3_int64>(bind->number));
            break;
        case Bind::Kind::Number:
        case Bind::Kind::Date:
            rc = sqlite3_bind_double(stmt, i, bind->number);
            break;
        }
        if (rc != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db));
        }
    }
}

} // namespace

struct OracleTestDatabase::State {
    std::unique_ptr<ConnectionRuntime> runtime;
    std::unique_ptr<DialectTranslator> dialect; // as the driver wires it
};

OracleTestDatabase::OracleTestDatabase()
    : state_(std::make_unique<State>()) {
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK) {
        throw std::runtime_error("cannot open an in-memory database");
    }
    state_->runtime = std::make_unique<ConnectionRuntime>(db_);
    state_->runtime->addRoutines(caseHostRoutines());
    state_->runtime->session().setNlsDateFormat("DD/MM/YYYY");
    // SYSDATE is 09/03/2023 10:30:00 in every test.
    state_->runtime->session().setClock(
        [] { return zelta::toDateTime(QDate(2023, 3, 9), QTime(10, 30)); });
    state_->dialect = std::make_unique<DialectTranslator>(db_, *state_->runtime);
}

OracleTestDatabase::~OracleTestDatabase() {
    state_->dialect.reset();
    sqlite3_close(db_);
}

Session &OracleTestDatabase::session() {
    return state_->runtime->session();
}
Translator &OracleTestDatabase::translator() {
    return state_->dialect->translator();
}

Result OracleTestDatabase::run(std::string_view oracleSql, const std::vector<Bind> &binds) {
    const std::shared_ptr<const Translation> t = translator().translate(oracleSql);
    Result result;
    for (const ResultColumn &c : t->columns) {
        result.names.push_back(c.name);
        result.types.push_back(c.type);
    }
    // As a connection on Oracle's terms: DDL commits what is pending, a change opens a
    // transaction that COMMIT or ROLLBACK ends.
    if (t->isDefinition() && !sqlite3_get_autocommit(db_)) {
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }
    if (t->changesData() && sqlite3_get_autocommit(db_)) {
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    }
    auto failure = [&] {
        return std::runtime_error(
            oracleErrorMessage(db_, *t, sqlite3_errmsg(db_), sqlite3_extended_errcode(db_)));
    };
    for (std::size_t s = 0; s < t->steps.size(); ++s) {
        const SqlStep &step = t->steps[s];
        if (step.onlyInTransaction && sqlite3_get_autocommit(db_)) {
            continue;
        }
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db_, step.sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string(failure().what()) + " in " + step.sql);
        }
        const bool rows = t->returnsRows && s + 1 == t->steps.size();
        try {
            bindAll(db_, stmt, binds);
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                if (!rows) {
                    continue;
                }
                std::string line;
                for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                    line += (c ? " | " : "") +
                            cellText(stmt, c,
                                     static_cast<std::size_t>(c) < result.types.size()
                                         ? result.types[static_cast<std::size_t>(c)]
                                         : OraType::Unknown);
                }
                result.rows.push_back(std::move(line));
            }
            if (rc != SQLITE_DONE) {
                throw failure();
            }
        } catch (...) {
            sqlite3_finalize(stmt);
            throw;
        }
        sqlite3_finalize(stmt);
    }
    return result;
}

} // namespace zdb::oracle::test
