// The Oracle top-n forms on a million rows through the embedded driver: ROWNUM over an ordered
// subquery and FETCH FIRST, ordered by an indexed column (SQLite walks the index and stops
// after ten rows, NULLs last included) and, for scale, by a column without an index (SQLite
// reads every row and keeps the ten smallest). Prints how many times faster the indexed forms
// are.
//
//   db_top_n_bench [benchmark options]     rows: ZELTA_BENCH_ROWS (default 1000000)
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

int g_rows = 1000000;

// CODIGO is indexed and has NULLs (every 50th row), PESO has no index.
void createTable(const QString &path, int rows) {
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db,
                 "create table bench (id INTEGER, codigo NUMBER, peso NUMBER, nome VARCHAR2(60));"
                 "begin",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *ins = nullptr;
    sqlite3_prepare_v2(db, "insert into bench values (?,?,?,?)", -1, &ins, nullptr);
    char text[64];
    for (int i = 0; i < rows; ++i) {
        sqlite3_bind_int64(ins, 1, i);
        if (i % 50 == 0) {
            sqlite3_bind_null(ins, 2);
        } else {
            sqlite3_bind_int64(ins, 2, (i * 7919LL) % rows);
        }
        sqlite3_bind_double(ins, 3, 10.0 + ((i * 104729LL) % 99991) * 0.125);
        std::snprintf(text, sizeof text, "PRODUTO %d", i % 800);
        sqlite3_bind_text(ins, 4, text, -1, SQLITE_TRANSIENT);
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(db, "commit; create index bench_codigo on bench (codigo)", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
}

void BM_TopN(benchmark::State &state, const char *sql) {
    zdb::Query q;
    q.setAliasName("TopN");
    q.sql().add(sql);
    for (auto _ : state) {
        q.open();
        state.counters["rows"] = q.recordCount();
        q.close();
    }
}

constexpr const char *kRownumIndexed =
    "select * from (select id, codigo, nome from bench order by codigo) where rownum <= 10";
constexpr const char *kRownumUnindexed =
    "select * from (select id, peso, nome from bench order by peso) where rownum <= 10";
constexpr const char *kFetchIndexed =
    "select id, codigo, nome from bench order by codigo fetch first 10 rows only";
constexpr const char *kFetchUnindexed =
    "select id, peso, nome from bench order by peso fetch first 10 rows only";

BENCHMARK_CAPTURE(BM_TopN, rownum_indexed, kRownumIndexed)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TopN, rownum_unindexed, kRownumUnindexed)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TopN, fetch_indexed, kFetchIndexed)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TopN, fetch_unindexed, kFetchUnindexed)->Unit(benchmark::kMillisecond);

class TimeReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> cpu;
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &r : runs) {
            cpu[r.benchmark_name()] = r.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv) {
    if (const char *rows = std::getenv("ZELTA_BENCH_ROWS")) {
        g_rows = std::atoi(rows);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("top-n.db");
    std::printf("creating %d rows...\n", g_rows);
    createTable(path, g_rows);

    zdb::Database db;
    db.setAliasName("TopN");
    db.setDriverName("SQLITE");
    db.setParams({"DATABASE=" + path});
    db.open();

    benchmark::Initialize(&argc, argv);
    TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char *form : {"rownum", "fetch"}) {
        const std::string indexed = std::string("BM_TopN/") + form + "_indexed";
        const std::string unindexed = std::string("BM_TopN/") + form + "_unindexed";
        if (reporter.cpu.count(indexed) && reporter.cpu.count(unindexed) &&
            reporter.cpu[indexed] > 0) {
            std::printf("%-7s indexed order is %.0fx faster than a sort of every row\n", form,
                        reporter.cpu[unindexed] / reporter.cpu[indexed]);
        }
    }
    return 0;
}
