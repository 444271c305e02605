// The SQLite driver: one connection to an SQLite file. Every statement goes through the
// connection's StatementTranslator (pass-through unless an extension installs another), and
// the rows of the last statement are fetched whole into a RowStore. When the file opens, the
// registered SqliteExtensions run on the new connection.
#pragma once

#include "platform/db/DriverConnection.h"
#include "platform/db/Export.h"
#include "platform/db/FieldType.h"
#include "platform/db/StatementTranslator.h"

#include <functional>
#include <memory>
#include <vector>

struct sqlite3;

namespace zdb {

class ZDB_EXPORT SqliteConnection final : public DriverConnection {
public:
    // Opens the file named by DATABASE, which must exist unless CREATE DATABASE=YES (a
    // mistyped path must not leave an empty database behind); OPEN MODE=READ ONLY opens it
    // read-only. Runs the connection extensions; when one fails, the file is closed again.
    static std::unique_ptr<SqliteConnection> open(const QStringList &params);
    ~SqliteConnection() override; // close hooks, newest first, then the file
    // Registers the driver as "SQLITE" (DriverRegistry).
    static void registerDriver();

    QString driverName() const override { return QStringLiteral("SQLITE"); }
    const QStringList &parameters() const override { return params_; }
    using DriverConnection::execute;
    qint64 execute(const QString &sql, const Params &params, ResultSet *result,
                   CommitMode mode) override;
    void startTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    void interrupt() override;

    sqlite3 *handle() const { return db_; }
    StatementTranslator &translator() { return *translator_; }
    void setTranslator(std::unique_ptr<StatementTranslator> translator);
    // Runs before the file closes (per-connection state of an extension, for instance).
    void addCloseHook(std::function<void()> hook);

    // Field type of a column declared with `declared` (SQLite keeps the text of CREATE TABLE):
    // NUMBER..., REAL, FLOAT -> Float (integers are off); INT... -> Integer; DATE, TIMESTAMP ->
    // DateTime; VARCHAR2, CHAR, TEXT -> String; CLOB, LONG -> Memo; BLOB, RAW -> Blob;
    // BOOLEAN -> Boolean; anything else or none -> Unknown.
    static FieldType fieldTypeOfDeclared(const char *declared);

private:
    SqliteConnection(sqlite3 *db, const QStringList &params);
    void run(const char *command, const QString &statement); // throws on failure
    qint64 runTranslation(const Translation &t, const QString &sql, const Params &params,
                          ResultSet *result);
    const char *beginCommand() const; // BEGIN IMMEDIATE unless the file is read-only
    [[noreturn]] void
    fail(const QString &statement) const; // the last error, as the dialect words it

    sqlite3 *db_;
    QStringList params_;
    std::unique_ptr<StatementTranslator> translator_;
    std::vector<std::function<void()>> closeHooks_;
    bool implicitTransaction_ = false; // the open transaction was opened by a change (DDL ends it)
    // Non-empty once SQLite rolled back, by itself, a transaction the program still holds (an
    // interrupted write, a full disk): the error every statement gets until the program rolls
    // back, so nothing commits on its own while the program believes its transaction is open.
    QString lostTransaction_;
};

} // namespace zdb
