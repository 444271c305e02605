// Prepared bulk inserts straight into the embedded storage.
#include "NativeInserter.h"

#include <sqlite3.h>

#include <cstring>

namespace demo {

namespace {

[[noreturn]] void fail(sqlite3 *db, const QString &what) {
    throw std::runtime_error(
        QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(db))).toStdString());
}

} // namespace

void execNative(sqlite3 *db, const char *sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        fail(db, QString::fromUtf8(sql));
    }
}

NativeInserter::NativeInserter(sqlite3 *db, const QString &table,
                               const std::vector<const char *> &columns)
    : db_(db)
    , table_(table)
    , columns_(static_cast<int>(columns.size())) {
    QString sql = QStringLiteral("INSERT INTO \"%1\" (").arg(table);
    QString marks;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        sql += (i ? QStringLiteral(", ") : QString()) + QString::fromLatin1(columns[i]);
        marks += i ? QStringLiteral(", ?") : QStringLiteral("?");
    }
    sql += QStringLiteral(") VALUES (") + marks + u')';
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v3(db, utf8.constData(), -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) !=
        SQLITE_OK) {
        fail(db, table);
    }
}

NativeInserter::~NativeInserter() {
    sqlite3_finalize(stmt_);
}

int NativeInserter::nextIndex() {
    if (bound_ >= columns_) {
        throw std::logic_error("more values than columns");
    }
    return ++bound_;
}

NativeInserter &NativeInserter::null() {
    sqlite3_bind_null(stmt_, nextIndex());
    return *this;
}

NativeInserter &NativeInserter::integer(long long value) {
    sqlite3_bind_int64(stmt_, nextIndex(), value);
    return *this;
}

NativeInserter &NativeInserter::integer(std::optional<long long> value) {
    return value ? integer(*value) : null();
}

NativeInserter &NativeInserter::real(double value) {
    sqlite3_bind_double(stmt_, nextIndex(), value);
    return *this;
}

NativeInserter &NativeInserter::date(std::optional<double> days) {
    return days ? real(*days) : null();
}

NativeInserter &NativeInserter::text(const QString &value) {
    if (value.isEmpty()) {
        return null();
    }
    const QByteArray utf8 = value.toUtf8();
    sqlite3_bind_text(stmt_, nextIndex(), utf8.constData(), static_cast<int>(utf8.size()),
                      SQLITE_TRANSIENT);
    return *this;
}

NativeInserter &NativeInserter::text(const char *value) {
    if (value == nullptr || *value == '\0') {
        return null();
    }
    sqlite3_bind_text(stmt_, nextIndex(), value, static_cast<int>(std::strlen(value)),
                      SQLITE_TRANSIENT);
    return *this;
}

void NativeInserter::row() {
    if (bound_ != columns_) {
        throw std::logic_error("row bound partially");
    }
    const int rc = sqlite3_step(stmt_);
    sqlite3_reset(stmt_);
    bound_ = 0;
    if (rc != SQLITE_DONE) {
        fail(db_, table_);
    }
}

NativeTransaction::NativeTransaction(sqlite3 *db)
    : db_(db) {
    execNative(db_, "BEGIN");
}

NativeTransaction::~NativeTransaction() {
    if (open_) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void NativeTransaction::commit() {
    execNative(db_, "COMMIT");
    open_ = false;
}

} // namespace demo
