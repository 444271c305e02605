// (1) Translation time of the R206 report statement, without and with the cache.
// (2) The report for one load list of 500 lots, through the dialect (cached translation,
// prepare, bind, every row and column read) against the hand-written SQLite query doing the
// same, on databases of 100,000 and 1,000,000 lots: the ratio is the dialect's cost, and the
// two sizes show whether the time grows with the database (it must not: index-driven).
// Before measuring, both queries are run once and must return the same rows.
#include "ReportDatabase.h"
#include "platform/db/oracle/resolve/SqliteCatalog.h"
#include "platform/db/oracle/sqlgen/Translator.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

using bench::ReportDatabase;
using zdb::oracle::Translation;

// Every row of a statement; each cell read the way the driver reads it.
std::vector<std::string> fetchAll(sqlite3 *db, const std::string &sql,
                                  const std::vector<std::pair<std::string, double>> &named,
                                  bool positional, double company, double loadList, bool keep) {
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        std::cerr << sqlite3_errmsg(db) << "\n";
        std::abort();
    }
    if (positional) {
        sqlite3_bind_double(stmt, 1, company);
        sqlite3_bind_double(stmt, 2, loadList);
    } else {
        for (const auto &[name, value] : named) {
            sqlite3_bind_double(stmt, sqlite3_bind_parameter_index(stmt, name.c_str()), value);
        }
    }
    std::vector<std::string> rows;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
            case SQLITE_FLOAT: {
                const double v = sqlite3_column_double(stmt, c);
                if (keep) {
                    row += std::to_string(v) + "|";
                }
                break;
            }
            case SQLITE_TEXT: {
                const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
                if (keep) {
                    row += std::string(t) + "|";
                }
                break;
            }
            default:
                if (keep) {
                    row += "NULL|";
                }
                break;
            }
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    return rows;
}

std::vector<std::string> throughTheDialect(ReportDatabase &db, bool keep) {
    const auto t = db.translator().translate(ReportDatabase::reportStatement());
    const double company = db.company();
    const double loadList = db.loadList();
    return fetchAll(db.handle(), t->steps.back().sql,
                    {{":CODIGO_EMPRESA", company}, {":SEQUENCIAL_ROMANEIO", loadList}}, false,
                    company, loadList, keep);
}

std::vector<std::string> native(ReportDatabase &db, bool keep) {
    return fetchAll(db.handle(), ReportDatabase::nativeStatement(), {}, true, db.company(),
                    db.loadList(), keep);
}

// With R206_BENCH_PLAN set, SQLite's plan of both queries goes to standard error.
void printPlan(sqlite3 *db, const std::string &sql) {
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &stmt, nullptr) !=
        SQLITE_OK) {
        return;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::cerr << "  " << sqlite3_column_text(stmt, 3) << "\n";
    }
    sqlite3_finalize(stmt);
}

ReportDatabase &checked(int lots) {
    ReportDatabase &db = bench::reportDatabase(lots);
    static std::vector<int> done;
    if (std::find(done.begin(), done.end(), lots) == done.end()) {
        const auto a = throughTheDialect(db, true);
        const auto b = native(db, true);
        if (a != b || a.empty()) {
            std::cerr << "the two queries differ on " << lots << " lots (" << a.size() << " and "
                      << b.size() << " rows)\n";
            std::abort();
        }
        done.push_back(lots);
        if (std::getenv("R206_BENCH_PLAN")) {
            std::cerr << "through the dialect:\n";
            printPlan(
                db.handle(),
                db.translator().translate(ReportDatabase::reportStatement())->steps.back().sql);
            std::cerr << "hand-written:\n";
            printPlan(db.handle(), ReportDatabase::nativeStatement());
        }
    }
    return db;
}

void TranslateReportUncached(benchmark::State &state) {
    ReportDatabase &db = bench::reportDatabase(ReportDatabase::kLotsPerLoadList);
    zdb::oracle::SqliteCatalog &catalog = db.catalog();
    for (auto _ : state) {
        Translation t =
            zdb::oracle::Translator::translateUncached(catalog, ReportDatabase::reportStatement());
        benchmark::DoNotOptimize(t);
    }
}

void TranslateReportCached(benchmark::State &state) {
    ReportDatabase &db = bench::reportDatabase(ReportDatabase::kLotsPerLoadList);
    db.translator().translate(ReportDatabase::reportStatement());
    for (auto _ : state) {
        auto t = db.translator().translate(ReportDatabase::reportStatement());
        benchmark::DoNotOptimize(t);
    }
}

void ReportThroughTheDialect(benchmark::State &state) {
    ReportDatabase &db = checked(static_cast<int>(state.range(0)));
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = throughTheDialect(db, false).size();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void ReportHandWritten(benchmark::State &state) {
    ReportDatabase &db = checked(static_cast<int>(state.range(0)));
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = native(db, false).size();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

BENCHMARK(TranslateReportUncached)->Unit(benchmark::kMicrosecond);
BENCHMARK(TranslateReportCached)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReportThroughTheDialect)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReportHandWritten)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
