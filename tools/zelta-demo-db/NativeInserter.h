// Bulk insertion straight into the embedded storage, for the demo generator's million-lot
// databases: one prepared INSERT per table, values bound in column order, one row per
// `row()`. Values follow the storage contract: numbers as INTEGER or REAL, texts never
// empty (an empty text is stored as NULL, as Oracle does), dates as REAL days.
#pragma once

#include <QString>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace demo {

class NativeInserter {
public:
    // `table` is the Oracle name (SCHEMA.TABLE); columns in the order values will be bound.
    NativeInserter(sqlite3 *db, const QString &table, const std::vector<const char *> &columns);
    ~NativeInserter();
    NativeInserter(const NativeInserter &) = delete;
    NativeInserter &operator=(const NativeInserter &) = delete;

    NativeInserter &null();
    NativeInserter &integer(long long value);
    NativeInserter &integer(std::optional<long long> value);
    NativeInserter &real(double value);
    NativeInserter &date(std::optional<double> days);
    NativeInserter &text(const QString &value);
    NativeInserter &text(const char *value); // UTF-8; nullptr = NULL

    // Inserts the bound row; every column must have been bound. Throws std::runtime_error.
    void row();

private:
    int nextIndex();

    sqlite3 *db_;
    sqlite3_stmt *stmt_ = nullptr;
    QString table_;
    int columns_;
    int bound_ = 0;
};

// BEGIN ... COMMIT on the native connection; rolled back unless commit() ran.
class NativeTransaction {
public:
    explicit NativeTransaction(sqlite3 *db);
    ~NativeTransaction();
    NativeTransaction(const NativeTransaction &) = delete;
    NativeTransaction &operator=(const NativeTransaction &) = delete;
    void commit();

private:
    sqlite3 *db_;
    bool open_ = true;
};

void execNative(sqlite3 *db, const char *sql);

} // namespace demo
