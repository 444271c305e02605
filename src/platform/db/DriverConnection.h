// The driver interface: one open connection of one database driver. The connection
// component and the C interface reach every driver through it; `connectDriver` picks the
// driver by name.
#pragma once

#include "platform/db/Export.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace zdb {

class Params;
struct ResultSet;

// How a connection's changes are made permanent outside an explicit transaction: each
// statement on its own, or as on Oracle, where the first change opens a transaction that a
// COMMIT or ROLLBACK statement (or the transaction calls below) ends, and that DDL commits
// before it runs. An explicit transaction stays the program's until it ends it.
enum class CommitMode { PerStatement, Transaction };

class ZDB_EXPORT DriverConnection {
public:
    virtual ~DriverConnection();

    virtual QString driverName() const = 0;
    virtual const QStringList &parameters() const = 0; // NAME=VALUE lines it was opened with

    // Runs `sql` with `params` bound by name, ignoring case; every occurrence of a name takes
    // the same value. With `result` the statement must return rows, which are all fetched into
    // it (or streamed, see ResultSet::onRow); without, any rows are discarded. Returns the
    // number of rows the statement changed. Throws DatabaseError carrying the statement.
    // `mode` decides whether a change opens a transaction (see CommitMode).
    virtual qint64 execute(const QString &sql, const Params &params, ResultSet *result,
                           CommitMode mode) = 0;
    qint64 execute(const QString &sql, const Params &params, ResultSet *result) {
        return execute(sql, params, result, commitMode());
    }

    // The mode the connection was opened with (SQLPASSTHRU MODE among its parameters).
    CommitMode commitMode() const { return commitModeOf(parameters(), CommitMode::Transaction); }

    // An explicit transaction: open until commit() or rollback(); startTransaction() throws
    // when one is already open. commit() and rollback() with none open do nothing.
    virtual void startTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0; // explicit, or opened by a change

    // COMMIT [WORK] or ROLLBACK [WORK] as a whole statement: true for a commit; none for any
    // other statement. Drivers end the transaction through their own call for these.
    static std::optional<bool> transactionEndOf(const QString &sql);

    // SQLPASSTHRU MODE=SHARED AUTOCOMMIT in `params` commits per statement; any other
    // value that is given means Oracle's transactions; `fallback` when none is given.
    static CommitMode commitModeOf(const QStringList &params, CommitMode fallback);

    // Ends the statement running now, which then fails with ORA-01013; nothing when none
    // runs. The one member another thread may call, while the connection is open.
    virtual void interrupt() {}
};

// Opens a connection of the driver registered as `driver` (ignoring case, see DriverRegistry)
// with NAME=VALUE lines.
// "SQLITE": DATABASE=<path>, which must exist unless CREATE DATABASE=YES asks to make it;
// OPEN MODE=READ ONLY opens it read-only;
// statements are Oracle SQL with Oracle's semantics, unless SQL DIALECT=SQLITE asks for
// SQLite's own SQL.
// "ODBC" and "ORACLE": a server through unixODBC (see OdbcConnection).
// "POSTGRESQL": a PostgreSQL server through libpq (see PostgresConnection). Throws DatabaseError.
ZDB_EXPORT std::unique_ptr<DriverConnection> connectDriver(const QString &driver,
                                                           const QStringList &params);

// The value of `name` in NAME=VALUE lines, ignoring case and blanks around the name; empty
// when absent.
ZDB_EXPORT QString connectionParam(const QStringList &params, const QString &name);

} // namespace zdb
