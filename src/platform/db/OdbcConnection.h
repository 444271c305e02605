// The ODBC driver: one connection to a database server through unixODBC's driver manager,
// opened by the library (a DSN or a connection string) or handed over by a host that already
// holds an ODBC connection. The dialect follows the server the connection reports: Oracle
// and other servers get their statements as written, with ':name' parameters turned into
// positional markers; a SQLite server needs the installer registered in OdbcDialects.
#pragma once

#include "platform/db/DriverConnection.h"
#include "platform/db/Export.h"
#include "platform/db/StatementTranslator.h"

#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace zdb {

class OdbcHandles;

class ZDB_EXPORT OdbcConnection final : public DriverConnection {
public:
    enum class Dialect { Oracle, Sqlite, Native };

    // DSN=NAME (else SERVER NAME, the installation's server) or CONNECTION STRING=...; USER
    // NAME and PASSWORD are added as UID/PWD. SQL DIALECT=ORACLE|SQLITE|NATIVE overrides the
    // dialect the server's name gives. SQLPASSTHRU MODE=SHARED AUTOCOMMIT turns ODBC
    // autocommit on, anything else off. Throws DatabaseError (never with the password).
    static std::unique_ptr<OdbcConnection> open(const QStringList &params);
    // Wraps a host's open SQLHDBC: no connection attribute is changed, nothing is committed
    // or rolled back, and the handle stays open when this object goes.
    static std::unique_ptr<OdbcConnection> attach(void *hdbc, const QStringList &params);
    // The dialect SQL DIALECT in `params` forces, else the one the server's SQL_DBMS_NAME
    // gives. Throws DatabaseError for an unknown SQL DIALECT.
    static Dialect dialectOf(const QStringList &params, const QString &dbmsName);
    // Registers the driver as "ODBC" and "ORACLE" (DriverRegistry).
    static void registerDriver();
    ~OdbcConnection() override; // close hooks, newest first; then rollback and disconnect if own

    QString driverName() const override { return QStringLiteral("ODBC"); }
    const QStringList &parameters() const override { return params_; }
    using DriverConnection::execute;
    qint64 execute(const QString &sql, const Params &params, ResultSet *result,
                   CommitMode mode) override;
    // On an attached connection the transactions are the host's: these are refused.
    void startTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    void interrupt() override; // SQLCancel of the running statement

    void *handle() const; // the SQLHDBC
    bool isAttached() const { return attached_; }
    Dialect dialect() const { return dialect_; }
    const QString &dbmsName() const { return dbmsName_; } // SQL_DBMS_NAME as reported
    StatementTranslator &translator() { return *translator_; }
    void setTranslator(std::unique_ptr<StatementTranslator> translator);
    // Runs before the connection closes (per-connection state of a dialect installer).
    void addCloseHook(std::function<void()> hook);

private:
    OdbcConnection(std::unique_ptr<OdbcHandles> handles, bool attached, const QStringList &params);
    void setUp(); // dialect, autocommit, dialect installer
    qint64 runOne(const QString &statement, const QString &original, const Params &params,
                  const Translation &t, ResultSet *result);
    void endTransaction(bool commit, const QString &statement);
    void setAutocommit(bool on);
    void checkUsable() const;
    [[noreturn]] void fail(short handleType, void *handle, const QString &statement);

    std::unique_ptr<OdbcHandles> handles_;
    bool attached_;
    QStringList params_;
    Dialect dialect_ = Dialect::Native;
    QString dbmsName_;
    bool blockGetData_ = false; // SQL_GD_BLOCK: long columns within a block fetch
    std::unique_ptr<StatementTranslator> translator_;
    std::vector<std::function<void()>> closeHooks_;

    bool perStatement_ = false; // the connection's own mode: ODBC autocommit
    bool autocommit_ = true;    // the attribute as it is now
    bool explicit_ = false;     // startTransaction() opened the transaction
    bool dirty_ = false;        // a change is pending outside an explicit transaction
    QString lost_; // the error that lost the connection; every later call fails with it

    std::mutex activeMutex_;
    std::vector<void *> active_; // statements running now, innermost last
    bool cancelled_ = false;     // interrupt() reached a running statement
};

} // namespace zdb
