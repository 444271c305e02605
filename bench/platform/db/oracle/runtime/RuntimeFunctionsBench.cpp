// Per-row cost of the run-time's functions, each next to the nearest built-in SQLite
// expression over the same 100,000 rows, in one run: the ratio is what Oracle's semantics
// cost on a report's rows. The scan alone is the baseline.
#include "platform/db/oracle/runtime/DateParts.h"
#include "platform/db/oracle/runtime/Runtime.h"
#include "platform/db/oracle/runtime/Session.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <string>

namespace {

using namespace zdb::oracle;

constexpr int kRows = 100000;

// One connection for all benchmarks: rows of a code, a name, a number text and a date.
struct Database {
    sqlite3 *db = nullptr;
    Session session;

    Database() {
        sqlite3_open(":memory:", &db);
        session.setNlsDateFormat("DD/MM/YYYY");
        registerRuntime(db, &session);
        sqlite3_exec(db,
                     "CREATE TABLE t (n NUMBER, a VARCHAR2(40), b VARCHAR2(40), t VARCHAR2(20), "
                     "d DATE)",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?1, ?2, ?3, ?4, ?5)", -1, &insert, nullptr);
        const double base = DateParts{2023, 1, 1, 0, 0, 0}.toDays();
        for (int i = 0; i < kRows; ++i) {
            const std::string a = "Frigorífico Região " + std::to_string(i % 977);
            const std::string b = "SIF " + std::to_string(i % 4513);
            const std::string t = std::to_string(i % 1000) + "." + std::to_string(i % 7);
            sqlite3_bind_int(insert, 1, i % 120);
            sqlite3_bind_text(insert, 2, a.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, b.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, t.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 5, base + (i % 700) + (i % 86400) / 86400.0);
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

void runQuery(benchmark::State &state, const char *expression) {
    sqlite3 *db = database().db;
    const std::string sql = std::string("SELECT sum(length(") + expression + ")) FROM t";
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        return;
    }
    for (auto _ : state) {
        if (sqlite3_step(stmt) != SQLITE_ROW) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 0));
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    state.SetItemsProcessed(state.iterations() * kRows);
}

#define PAIR(name, oracle, native)                                                                 \
    void name##_ora(benchmark::State &s) { runQuery(s, oracle); }                                  \
    void name##_sqlite(benchmark::State &s) { runQuery(s, native); }                               \
    BENCHMARK(name##_ora)->Unit(benchmark::kMillisecond);                                          \
    BENCHMARK(name##_sqlite)->Unit(benchmark::kMillisecond)

void scan(benchmark::State &s) {
    runQuery(s, "a");
}
BENCHMARK(scan)->Unit(benchmark::kMillisecond);

PAIR(concat, "ora_concat(ora_concat('(', ora_num_to_text(n)), ') ')", "'(' || n || ') '");
PAIR(to_char_num, "ora_to_char_num(n, '09')", "printf('%3d', n)");
PAIR(to_char_date, "ora_to_char_date(d, 'DD/MM/RRRR')", "strftime('%d/%m/%Y', d + 2415018.5)");
PAIR(date_to_text, "ora_date_to_text(d)", "strftime('%d/%m/%Y', d + 2415018.5)");
PAIR(trunc_date, "ora_trunc_date(d)", "CAST(d AS INTEGER)");
PAIR(text_to_num, "ora_text_to_num(t)", "CAST(t AS REAL)");
PAIR(upper, "ora_upper(a)", "upper(a)");
PAIR(like, "ora_like(a, 'Frigor%Região 1%')", "a GLOB 'Frigor*Região 1*'");
PAIR(substr, "ora_substr(a, 5, 10)", "substr(a, 5, 10)");

} // namespace

BENCHMARK_MAIN();
