// Per-row cost of decimal NUMBER arithmetic on 1,000,000 rows, each next to SQLite's own
// binary arithmetic over the same rows: + and * through the run-time's functions against the
// operators, and the decimal SUM against SQLite's. Values are two-place decimals, the
// common case of weights and prices; one row in ten is a whole number. The scan alone is the
// baseline.
#include "platform/db/oracle/runtime/Runtime.h"
#include "platform/db/oracle/runtime/Session.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

using namespace zdb::oracle;

constexpr int kRows = 1000000;

struct Database {
    sqlite3 *db = nullptr;
    Session session;

    Database() {
        sqlite3_open(":memory:", &db);
        registerRuntime(db, &session);
        sqlite3_exec(db, "CREATE TABLE t (a NUMBER, b NUMBER)", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?1, ?2)", -1, &insert, nullptr);
        for (int i = 0; i < kRows; ++i) {
            if (i % 10 == 0) {
                sqlite3_bind_int(insert, 1, i % 5000);
            } else {
                sqlite3_bind_double(insert, 1, (i % 100000) / 100.0);
            }
            sqlite3_bind_double(insert, 2, (i % 997) / 100.0 + 0.05);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    ~Database() { sqlite3_close(db); }
};

Database &database() {
    static Database db;
    return db;
}

void runQuery(benchmark::State &state, const char *sql) {
    sqlite3 *db = database().db;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        return;
    }
    for (auto _ : state) {
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_double(stmt, 0));
            ++rows;
        }
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["s_per_row"] =
        benchmark::Counter(static_cast<double>(kRows) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    sqlite3_finalize(stmt);
}

void scan(benchmark::State &s) {
    runQuery(s, "SELECT a FROM t");
}
void add_decimal(benchmark::State &s) {
    runQuery(s, "SELECT ora_add(a, b) FROM t");
}
void add_sqlite(benchmark::State &s) {
    runQuery(s, "SELECT a + b FROM t");
}
void multiply_decimal(benchmark::State &s) {
    runQuery(s, "SELECT ora_mul(a, b) FROM t");
}
void multiply_sqlite(benchmark::State &s) {
    runQuery(s, "SELECT a * b FROM t");
}
void sum_decimal(benchmark::State &s) {
    runQuery(s, "SELECT ora_sum(a) FROM t");
}
void sum_sqlite(benchmark::State &s) {
    runQuery(s, "SELECT sum(a) FROM t");
}

} // namespace

BENCHMARK(scan)->Unit(benchmark::kMillisecond);
BENCHMARK(add_decimal)->Unit(benchmark::kMillisecond);
BENCHMARK(add_sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(multiply_decimal)->Unit(benchmark::kMillisecond);
BENCHMARK(multiply_sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(sum_decimal)->Unit(benchmark::kMillisecond);
BENCHMARK(sum_sqlite)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
