// The benchmark's data: dimension tables of a few hundred rows, then load lists of 500 lots
// each (2 orders x 5 items x 2 order-item lots x 25 lots), three in ten lots with a tracked
// origin, the rest without; some optional rows missing, as in real data. Values come from
// the row numbers, so every run builds the same file.
#include "ReportDatabase.h"

#include "platform/db/oracle/dialect/DialectTranslator.h"
#include "platform/db/oracle/resolve/SqliteCatalog.h"
#include "platform/db/oracle/runtime/ConnectionRuntime.h"
#include "platform/db/oracle/sqlgen/Translator.h"
#include "reports/r206/R206Statements.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace bench {
namespace {

using namespace zdb::oracle;

std::string readSource(const std::string &relative) {
    std::ifstream in(std::string(ZELTA_SOURCE_DIR) + "/" + relative, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + relative);
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void exec(sqlite3 *db, const std::string &sql) {
    char *error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(message + " in " + sql.substr(0, 200));
    }
}

// A prepared INSERT bound from a list of values (NaN binds NULL; strings bind text).
class Inserter {
public:
    Inserter(sqlite3 *db, const std::string &table, int columns) {
        std::string sql = "INSERT INTO \"" + table + "\" VALUES (";
        for (int i = 0; i < columns; ++i) {
            sql += i ? ",?" : "?";
        }
        if (sqlite3_prepare_v2(db, (sql + ")").c_str(), -1, &stmt_, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db));
        }
    }
    ~Inserter() { sqlite3_finalize(stmt_); }
    Inserter &operator()(double v) {
        std::isnan(v) ? sqlite3_bind_null(stmt_, ++n_) : sqlite3_bind_double(stmt_, ++n_, v);
        return *this;
    }
    Inserter &operator()(long long v) {
        sqlite3_bind_int64(stmt_, ++n_, v);
        return *this;
    }
    Inserter &operator()(const std::string &v) {
        sqlite3_bind_text(stmt_, ++n_, v.c_str(), -1, SQLITE_TRANSIENT);
        return *this;
    }
    void row() {
        sqlite3_step(stmt_);
        sqlite3_reset(stmt_);
        n_ = 0;
    }

private:
    sqlite3_stmt *stmt_ = nullptr;
    int n_ = 0;
};

constexpr double kNull = NAN;
constexpr double kBase = 44927; // 01/01/2023

} // namespace

struct ReportDatabase::Runtime {
    std::unique_ptr<ConnectionRuntime> runtime;
    std::unique_ptr<DialectTranslator> dialect; // as the driver wires it
};

ReportDatabase::ReportDatabase(int lots)
    : runtime_(std::make_unique<Runtime>()) {
    char name[] = "/tmp/r206-bench-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) {
        throw std::runtime_error("cannot create a temporary file");
    }
    close(fd);
    path_ = name;
    if (sqlite3_open(path_.c_str(), &db_) != SQLITE_OK) {
        throw std::runtime_error("cannot open " + path_);
    }
    auto &r = *runtime_;
    r.runtime = std::make_unique<ConnectionRuntime>(db_);
    r.runtime->session().setNlsDateFormat("DD/MM/YYYY");
    HostRoutineRegistry routines;
    routines.addFunction("ZELTA_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE", OraType::Text,
                         {OraType::Number, OraType::Text, OraType::Date},
                         [](HostContext &, const HostArgs &a) -> HostValue {
                             char buffer[96];
                             std::snprintf(buffer, sizeof buffer, "%02lld%s%07.0f",
                                           static_cast<long long>(a.isNull(0) ? 0 : a.number(0)),
                                           a.text(1).c_str(),
                                           a.isNull(2) ? 0.0 : std::floor(a.date(2)));
                             return std::string(buffer);
                         });
    r.runtime->addRoutines(routines);
    r.dialect = std::make_unique<DialectTranslator>(db_, *r.runtime);
    // The tables through the dialect, as the host database creates them.
    std::string statement;
    std::istringstream schema(readSource("tests/platform/db/oracle/data/report_schema.sql"));
    for (std::string line; std::getline(schema, line);) {
        if (line == "/") {
            for (const SqlStep &step : r.dialect->translator().translate(statement)->steps) {
                exec(db_, step.sql);
            }
            statement.clear();
        } else if (!line.starts_with("--")) {
            statement += line + "\n";
        }
    }
    generate(lots);
}

ReportDatabase::~ReportDatabase() {
    runtime_->dialect.reset();
    sqlite3_close(db_);
    runtime_.reset();
    std::remove(path_.c_str());
}

Translator &ReportDatabase::translator() {
    return runtime_->dialect->translator();
}
SqliteCatalog &ReportDatabase::catalog() {
    return runtime_->dialect->catalog();
}

void ReportDatabase::generate(int lots) {
    exec(db_, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN");
    const int loadLists = lots / kLotsPerLoadList;
    {
        Inserter empresa(db_, "ZELTA_FIS.EMPRESA", 4);
        for (long long e = 1; e <= 2; ++e) {
            empresa(e)("Frigorífico " + std::to_string(e))("Fantasia" + std::to_string(e))(1000 + e)
                .row();
        }
        Inserter cliente(db_, "ZELTA_FIN.CLIENTE", 2);
        Inserter material(db_, "ZELTA_MAT.MATERIAL", 1);
        Inserter produto(db_, "ZELTA_VEN.PRODUTO", 7);
        for (long long i = 1; i <= 200; ++i) {
            cliente(i)("Cliente " + std::to_string(i)).row();
            material(i).row();
            produto(i)(10000 + i)("Produto " + std::to_string(i))(std::string("CX"))(
                i)(i % 6 == 0 ? kNull : double(1 + i % 5))(double(10 + i % 30))
                .row();
        }
        Inserter linha(db_, "ZELTA_VEN.LINHA", 2);
        for (long long i = 1; i <= 5; ++i) {
            linha(i)(std::string(i == 1 ? "M" : "C")).row();
        }
        Inserter it(db_, "ZELTA_PCP.ITEM_TABELA_PCP", 4);
        for (long long i = 1; i <= 1000; ++i) {
            it(i);
            i % 3 == 0 ? it(kNull) : it("S" + std::to_string(i % 90));
            it(i % 4 == 0 ? kNull : kBase + double(i % 60))(double(5 + i % 20)).row();
        }
        Inserter li(db_, "ZELTA_PCP.LINHA_PRODUCAO", 1);
        Inserter pl(db_, "ZELTA_PCP.PARAMETRO_LOTE", 1);
        for (long long i = 1; i <= 10; ++i) {
            li(i).row();
            pl(i).row();
        }
        Inserter fornecedor(db_, "ZELTA_MAT.FORNECEDOR", 2);
        for (long long i = 1; i <= 100; ++i) {
            fornecedor(i)("F" + std::to_string(i)).row();
        }
        Inserter recepcao(db_, "ZELTA_VEN.RECEPCAO_PRODUTO", 7);
        for (long long i = 1; i <= 3000; ++i) {
            recepcao(i)(double(1 + i % 120))("T" + std::to_string(i % 4))("CS" + std::to_string(i))(
                double(50000 + i))(std::to_string(i % 9))(double(i % 5 == 0 ? 0 : 1))
                .row();
        }
        Inserter rastreado(db_, "ZELTA_PCP.RECEPCAO_ITEM_RASTREADO", 6);
        for (long long i = 1; i <= 30000; ++i) {
            rastreado(i)(double(1 + i % 3000));
            i % 4 == 0 ? rastreado(kNull) : rastreado("R" + std::to_string(i % 70));
            rastreado(i % 3 == 0 ? kNull : kBase + double(i % 50));
            i % 5 == 0 ? rastreado(kNull) : rastreado("TP" + std::to_string(i % 3));
            i % 7 == 0 ? rastreado(kNull) : rastreado("D" + std::to_string(i));
            rastreado.row();
        }
    }
    Inserter romaneio(db_, "ZELTA_VEN.ROMANEIO", 6);
    Inserter pedido(db_, "ZELTA_VEN.PEDIDO", 3);
    Inserter item(db_, "ZELTA_VEN.ITEM_PEDIDO", 2);
    Inserter itemLote(db_, "ZELTA_VEN.ITEM_PEDIDO_LOTE", 4);
    Inserter lote(db_, "ZELTA_PCP.LOTE_ENTRADA", 15);
    for (long long r = 1; r <= loadLists; ++r) {
        romaneio(r)(1 + r % 2)(r % 7 == 0 ? kNull : double(r))(kBase + double(r % 300))(
            kBase + double(r % 300) + 1)(1.0)
            .row();
        for (long long p = r * 2; p < r * 2 + 2; ++p) {
            pedido(p)(double(r))(double(1 + p % 200)).row();
            for (long long i = p * 5; i < p * 5 + 5; ++i) {
                item(i)(double(p)).row();
                for (long long il = i * 2; il < i * 2 + 2; ++il) {
                    itemLote(il)(double(i))(double(1 + il % 200))(double(5 + il % 10)).row();
                    for (long long id = il * 25; id < il * 25 + 25; ++id) {
                        const bool tracked = id % 10 < 3;
                        const double abate = id % 50 == 0   ? 0.0
                                             : id % 70 == 0 ? kNull
                                                            : kBase + double(id % 60);
                        lote(id)(double(il))(id % 4 == 0 ? kNull : double(1 + id % 1000))(
                            double(1 + id % 10))(id % 9 == 0 ? kNull : double(1 + id % 10))(
                            tracked ? double(1 + id % 30000) : kNull)(
                            tracked || id % 3 == 0 ? kNull : double(1 + id % 3000))(
                            "C" + std::to_string(id % 50))(abate)(kBase + double(id % 60) + 1)(
                            id % 5 == 0 ? kNull : kBase + double(id % 60) + 2)(
                            kBase + double(id % 60) +
                            90)(kBase + double(id % 60) +
                                double(id % 24) / 24.0)(0.5)("CS" + std::to_string(id % 100))
                            .row();
                    }
                }
            }
        }
    }
    exec(db_, "COMMIT");
    loadList_ = loadLists / 2;
    company_ = 1 + loadList_ % 2;
}

const std::string &ReportDatabase::reportStatement() {
    static const std::string text =
        r206::statementText(r206::relatorioEmbarqueStatement()).toStdString();
    return text;
}

const std::string &ReportDatabase::nativeStatement() {
    static const std::string text =
        readSource("bench/platform/db/oracle/translator/NativeReportQuery.sql");
    return text;
}

ReportDatabase &reportDatabase(int lots) {
    static std::map<int, std::unique_ptr<ReportDatabase>> built;
    auto &slot = built[lots];
    if (!slot) {
        slot = std::make_unique<ReportDatabase>(lots);
    }
    return *slot;
}

} // namespace bench
