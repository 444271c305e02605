// Figures of the host database stand-in: how fast the demo generator writes lots, and what a
// host function costs per row against a plain SQLite expression over the same rows (the
// report calls the traceability code once per lot).
#include "DemoDatabase.h"
#include "platform/db/DriverConnection.h"
#include "platform/db/SqliteConnection.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

QString randomPassword() {
    return QStringLiteral("B%1").arg(QRandomGenerator::system()->generate64(), 0, 36).toUpper();
}

void BM_DemoGeneration(benchmark::State &state) {
    const long long lots = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        demo::DemoOptions options;
        options.path = dir.filePath(QStringLiteral("demo.db"));
        options.lots = lots;
        options.loadLists = static_cast<int>(std::max<long long>(3, lots / 500));
        options.user = QStringLiteral("ZELTA");
        state.ResumeTiming();
        demo::createDemoDatabase(options, randomPassword());
    }
    state.SetItemsProcessed(state.iterations() * lots);
}
BENCHMARK(BM_DemoGeneration)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// One demo database for the per-row figures, and a connection with the host objects on it.
struct PerRowFixture {
    PerRowFixture() {
        demo::DemoOptions options;
        options.path = dir.filePath(QStringLiteral("demo.db"));
        options.lots = 20'000;
        options.loadLists = 40;
        options.user = QStringLiteral("ZELTA");
        demo::createDemoDatabase(options, randomPassword());
        connection = zdb::connectDriver(QStringLiteral("SQLITE"),
                                        {QStringLiteral("DATABASE=") + options.path});
        db = dynamic_cast<zdb::SqliteConnection &>(*connection).handle();
    }
    QTemporaryDir dir;
    std::unique_ptr<zdb::DriverConnection> connection;
    sqlite3 *db = nullptr;
};

PerRowFixture &perRow() {
    static PerRowFixture fixture;
    return fixture;
}

void runOverLots(benchmark::State &state, const char *sql) {
    sqlite3 *db = perRow().db;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        return;
    }
    long long rows = 0;
    for (auto _ : state) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
            ++rows;
        }
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    state.SetItemsProcessed(rows);
}

void BM_TraceabilityCodePerLot(benchmark::State &state) {
    runOverLots(state, "SELECT \"ZELTA_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE\"(1, "
                       "CODIGO_SIF, DATA_ETIQUETA) FROM \"ZELTA_PCP.LOTE_ENTRADA\"");
}
BENCHMARK(BM_TraceabilityCodePerLot)->Unit(benchmark::kMillisecond);

// The same rows through a built-in expression of similar shape: the baseline of the above.
void BM_BuiltinExpressionPerLot(benchmark::State &state) {
    runOverLots(state, "SELECT printf('%03d.%04d.%s', 1, CODIGO_SIF, "
                       "strftime('%d%m%Y', DATA_ETIQUETA + 2415018.5)) "
                       "FROM \"ZELTA_PCP.LOTE_ENTRADA\"");
}
BENCHMARK(BM_BuiltinExpressionPerLot)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
