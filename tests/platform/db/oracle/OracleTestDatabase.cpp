// The test database: runtime, host routine doubles, translator, and a small executor that
// binds by name and renders rows by the result columns' Oracle types.
#include "OracleTestDatabase.h"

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

struct WorkingCompany {
    double code = 1;
};

// Doubles of the host objects the library's statements call, with simple fixed answers.
HostRoutineRegistry hostRoutines() {
    HostRoutineRegistry r;
    r.addFunction("ZELTA.PERMISSAO_EMPRESA", OraType::Number, {OraType::Number},
                  [](HostContext &, const HostArgs &a) -> HostValue {
                      if (a.isNull(0)) {
                          return std::monostate{};
                      }
                      const double code = a.number(0);
                      return std::int64_t(code == 1 || code == 2 || code == 100 ? 1 : 0);
                  });
    r.addFunction("ZELTA_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE", OraType::Text,
                  {OraType::Number, OraType::Text, OraType::Date},
                  [](HostContext &, const HostArgs &a) -> HostValue {
                      // company.sif.ddmmyyyy
                      std::string date = "-";
                      if (!a.isNull(2)) {
                          date = zelta::fromDateTime(a.date(2)).toString("ddMMyyyy").toStdString();
                      }
                      return a.text(0) + "." + a.text(1) + "." + date;
                  });
    r.addFunction("ZELTA.PKG_ZELTA.GET_EMPRESA", OraType::Number, {},
                  [](HostContext &c, const HostArgs &) -> HostValue {
                      return c.session.hostState<WorkingCompany>().code;
                  });
    r.addProcedure("ZELTA.PKG_ZELTA.SET_EMPRESA", {OraType::Number},
                   [](HostContext &c, const HostArgs &a) -> HostValue {
                       c.session.hostState<WorkingCompany>().code = a.number(0);
                       return std::monostate{};
                   });
    r.addProcedure("ZELTA.SET_NLS_PARAMETERS", {}, [](HostContext &c, const HostArgs &) {
        c.session.setNlsDateFormat("DD/MM/YYYY");
        return HostValue{};
    });
    r.addFunction(
        "ZELTA.PKG_ERRO.MENSAGEM_ERRO", OraType::Text, {OraType::Text},
        [](HostContext &, const HostArgs &a) -> HostValue { return "Mensagem: " + a.text(0); });
    r.addProcedure("ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", {},
                   [](HostContext &c, const HostArgs &) {
                       char *error = nullptr;
                       if (sqlite3_exec(c.db,
                                        "INSERT INTO \"ZELTA_FIS.INCONSISTENCIA_CONTABILIZACAO\" "
                                        "(\"CODIGO_EMPRESA\", \"ESPECIE\", \"DESCRICAO_ERRO\") "
                                        "VALUES (1, 'NF', 'Conta sem contrapartida')",
                                        nullptr, nullptr, &error) != SQLITE_OK) {
                           const std::string message = error ? error : "insert failed";
                           sqlite3_free(error);
                           throw std::runtime_error(message);
                       }
                       return HostValue{};
                   });
    r.addProcedure("ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", {},
                   [](HostContext &, const HostArgs &) { return HostValue{}; });
    return r;
}

std::string numberText(double v) {
    if (std::floor(v) == v && std::fabs(v) < 1e15) {
        return std::to_string(static_cast<long long>(v));
    }
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, r.ptr);
}

std::string quoted(const std::string &text) {
    std::string out = "'";
    for (const char c : text) {
        out += c;
        if (c == '\'') {
            out += '\'';
        }
    }
    return out + "'";
}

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

std::string dateText(double days) {
    return zelta::fromDateTime(days).toString("yyyy-MM-dd HH:mm:ss").toStdString();
}

std::string readSourceFile(const std::string &relativePath) {
    const char *root = std::getenv("ZELTA_SOURCE_DIR");
    const std::string path = std::string(root ? root : ".") + "/" + relativePath;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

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
    state_->runtime->addRoutines(hostRoutines());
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

void OracleTestDatabase::runScript(std::string_view script, const std::vector<Bind> &binds) {
    std::string statement;
    std::size_t pos = 0;
    while (pos <= script.size()) {
        std::size_t end = script.find('\n', pos);
        if (end == std::string_view::npos) {
            end = script.size();
        }
        const std::string_view line = script.substr(pos, end - pos);
        pos = end + 1;
        if (line == "/" || line == "/\r") {
            run(statement, binds);
            statement.clear();
        } else if (!line.starts_with("--")) {
            statement.append(line).append("\n");
        }
    }
    if (statement.find_first_not_of(" \t\r\n") != std::string::npos) {
        run(statement, binds);
    }
}

} // namespace zdb::oracle::test
