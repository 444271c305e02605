// Fetching a large result through the query component against a raw sqlite3_step loop over
// the same table, in one run. The raw loop reads every column's value as SQLite holds it; the
// query component stores every value in its rows. The query component runs on the embedded
// driver and through ODBC over SQLite's ODBC driver (the same file, the Oracle dialect with its
// extension); prints the ratios to the raw loop and of ODBC to the embedded driver at the end.
//
//   db_fetch_bench [benchmark options]     rows: ZELTA_BENCH_ROWS (default 1000000)
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

QString g_path;
int g_rows = 1000000;

// Ten mixed columns as a report's rows have them: numbers, dates, texts and some nulls.
void createTable(const QString &path, int rows) {
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db,
                 "create table bench (id INTEGER, codigo NUMBER, peso NUMBER, bruto NUMBER, "
                 "data DATE, validade DATE, nome VARCHAR2(60), lote VARCHAR2(20), sif CHAR(4), "
                 "obs VARCHAR2(40)); begin",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *ins = nullptr;
    sqlite3_prepare_v2(db, "insert into bench values (?,?,?,?,?,?,?,?,?,?)", -1, &ins, nullptr);
    char text[64];
    for (int i = 0; i < rows; ++i) {
        sqlite3_bind_int64(ins, 1, i);
        sqlite3_bind_int64(ins, 2, 1000 + i % 5000);
        sqlite3_bind_double(ins, 3, 10.0 + (i % 997) * 0.125);
        sqlite3_bind_double(ins, 4, 11.5 + (i % 991) * 0.25);
        sqlite3_bind_double(ins, 5, 45000.0 + (i % 365) + 0.5);
        sqlite3_bind_double(ins, 6, 45200.0 + (i % 365));
        std::snprintf(text, sizeof text, "PRODUTO CONGELADO %d CORTE %d", i % 800, i % 37);
        sqlite3_bind_text(ins, 7, text, -1, SQLITE_TRANSIENT);
        std::snprintf(text, sizeof text, "L%07d", i / 40);
        sqlite3_bind_text(ins, 8, text, -1, SQLITE_TRANSIENT);
        std::snprintf(text, sizeof text, "%04d", 1000 + i % 9);
        sqlite3_bind_text(ins, 9, text, -1, SQLITE_TRANSIENT);
        if (i % 5 == 0) {
            sqlite3_bind_null(ins, 10);
        } else {
            std::snprintf(text, sizeof text, "obs %d", i);
            sqlite3_bind_text(ins, 10, text, -1, SQLITE_TRANSIENT);
        }
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The reference: step through every row and read every column's value.
void BM_RawStep(benchmark::State &state) {
    sqlite3 *db = nullptr;
    // The flags the driver opens with, so both sides pay the same per-call costs.
    sqlite3_open_v2(g_path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    for (auto _ : state) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, "select * from bench", -1, &stmt, nullptr);
        const int ncols = sqlite3_column_count(stmt);
        double sum = 0;
        size_t bytes = 0;
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < ncols; ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER:
                    sum += static_cast<double>(sqlite3_column_int64(stmt, c));
                    break;
                case SQLITE_FLOAT:
                    sum += sqlite3_column_double(stmt, c);
                    break;
                case SQLITE_TEXT: {
                    const unsigned char *t = sqlite3_column_text(stmt, c);
                    bytes += static_cast<size_t>(sqlite3_column_bytes(stmt, c)) + t[0];
                    break;
                }
                default:
                    break;
                }
            }
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(bytes);
        state.counters["rows"] = rows;
    }
    sqlite3_close(db);
}

// The query component: open fetches every row into its storage; close frees it.
void BM_QueryOpen(benchmark::State &state, const char *alias) {
    zdb::Query q;
    q.setAliasName(alias);
    q.sql().add("select * from bench");
    for (auto _ : state) {
        q.open();
        state.counters["rows"] = q.recordCount();
        q.close();
    }
}

// Open, then walk the rows reading every field as a report does (texts as QString).
void BM_QueryOpenAndRead(benchmark::State &state, const char *alias) {
    zdb::Query q;
    q.setAliasName(alias);
    q.sql().add("select * from bench");
    for (auto _ : state) {
        q.open();
        double sum = 0;
        qsizetype chars = 0;
        const int n = q.fieldCount();
        for (q.first(); !q.eof(); q.next()) {
            for (int c = 0; c < n; ++c) {
                zdb::Field &f = q.field(c);
                if (f.dataType() == zdb::FieldType::String) {
                    chars += f.asString().size();
                } else {
                    sum += f.asFloat();
                }
            }
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
        q.close();
    }
}

double minimum(const std::vector<double> &v) {
    return *std::min_element(v.begin(), v.end());
}

// Each benchmark runs a few times; the ratios compare the fastest runs, which a busy machine
// disturbs least, and the medians.
constexpr int kRepetitions = 7;
BENCHMARK(BM_RawStep)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ComputeStatistics("min", minimum)
    ->ReportAggregatesOnly();
BENCHMARK_CAPTURE(BM_QueryOpen, embedded, "Bench")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ComputeStatistics("min", minimum)
    ->ReportAggregatesOnly();
BENCHMARK_CAPTURE(BM_QueryOpen, odbc, "BenchOdbc")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ComputeStatistics("min", minimum)
    ->ReportAggregatesOnly();
BENCHMARK_CAPTURE(BM_QueryOpenAndRead, embedded, "Bench")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ComputeStatistics("min", minimum)
    ->ReportAggregatesOnly();
BENCHMARK_CAPTURE(BM_QueryOpenAndRead, odbc, "BenchOdbc")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ComputeStatistics("min", minimum)
    ->ReportAggregatesOnly();

// Console output, plus the fastest and median times of each benchmark for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Times {
        double real = 0;
        double cpu = 0; // process CPU time, kernel time included (page faults)
    };
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Aggregate) {
                continue;
            }
            const Times t{run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
            if (run.aggregate_name == "min") {
                fastest[run.run_name.function_name] = t;
            } else if (run.aggregate_name == "median") {
                median[run.run_name.function_name] = t;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, Times> fastest;
    std::map<std::string, Times> median;
};

} // namespace

int main(int argc, char **argv) {
    if (const char *rows = std::getenv("ZELTA_BENCH_ROWS")) {
        g_rows = std::atoi(rows);
    }
    QTemporaryDir dir;
    g_path = dir.filePath("bench.db");
    std::printf("creating %d rows...\n", g_rows);
    createTable(g_path, g_rows);

    zdb::Database db;
    db.setAliasName("Bench");
    db.setDriverName("SQLITE");
    db.setParams({"DATABASE=" + g_path});
    db.open();
    zdb::Database odbc;
    odbc.setAliasName("BenchOdbc");
    odbc.setDriverName("ODBC");
    odbc.setParams({QStringLiteral("CONNECTION STRING=Driver=") + ZDB_SQLITE_ODBC_DRIVER +
                    QStringLiteral(";Database=") + g_path});
    odbc.open();

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // CPU time is the figure to read on a busy machine; wall time counts other processes too.
    std::printf("ratio to BM_RawStep        fastest cpu  wall   median cpu  wall\n");
    const std::string raw = "BM_RawStep";
    if (!reporter.fastest.count(raw) || !reporter.median.count(raw)) {
        return 0;
    }
    const RatioReporter::Times r = reporter.fastest[raw];
    const RatioReporter::Times rm = reporter.median[raw];
    for (const auto &[name, t] : reporter.fastest) {
        const RatioReporter::Times m = reporter.median[name];
        if (name == raw || r.cpu <= 0 || rm.cpu <= 0) {
            continue;
        }
        std::printf("%-26s %10.2fx %5.2fx %10.2fx %5.2fx\n", name.c_str(), t.cpu / r.cpu,
                    t.real / r.real, m.cpu / rm.cpu, m.real / rm.real);
    }
    std::printf("ODBC to embedded           fastest cpu  wall   median cpu  wall\n");
    for (const char *name : {"BM_QueryOpen", "BM_QueryOpenAndRead"}) {
        const std::string e = std::string(name) + "/embedded";
        const std::string o = std::string(name) + "/odbc";
        if (!reporter.fastest.count(e) || !reporter.fastest.count(o)) {
            continue;
        }
        const RatioReporter::Times fe = reporter.fastest[e], fo = reporter.fastest[o];
        const RatioReporter::Times me = reporter.median[e], mo = reporter.median[o];
        std::printf("%-26s %10.2fx %5.2fx %10.2fx %5.2fx\n", name, fo.cpu / fe.cpu,
                    fo.real / fe.real, mo.cpu / me.cpu, mo.real / me.real);
    }
    return 0;
}
