// A host database for the R206 benchmarks: the report's tables (created through the dialect
// from the tests' schema file, with its indexes) filled by a fast native generator with a
// given number of lots, 500 to a load list, plus the report statement and a hand-written
// native SQLite query that returns the same rows.
#pragma once

#include <memory>
#include <string>

struct sqlite3;

namespace zdb::oracle {
class SqliteCatalog;
class Translator;
} // namespace zdb::oracle

namespace bench {

class ReportDatabase {
public:
    static constexpr int kLotsPerLoadList = 500;

    explicit ReportDatabase(int lots); // a temporary file, removed on destruction
    ~ReportDatabase();
    ReportDatabase(const ReportDatabase &) = delete;
    ReportDatabase &operator=(const ReportDatabase &) = delete;

    sqlite3 *handle() const { return db_; }
    zdb::oracle::Translator &translator();
    zdb::oracle::SqliteCatalog &catalog();

    int company() const { return company_; }   // of the measured load list
    int loadList() const { return loadList_; } // one in the middle of the file

    static const std::string &reportStatement(); // Oracle SQL, as R206 sends it
    static const std::string &nativeStatement(); // SQLite SQL, written by hand

private:
    struct Runtime;
    void generate(int lots);

    std::string path_;
    sqlite3 *db_ = nullptr;
    std::unique_ptr<Runtime> runtime_;
    int company_ = 0;
    int loadList_ = 0;
};

// The database for `lots` lots, built once per process.
ReportDatabase &reportDatabase(int lots);

} // namespace bench
