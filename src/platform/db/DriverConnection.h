// The driver interface: one open connection of one database driver. The connection
// component and the C interface reach every driver through it; `connectDriver` picks the
// driver by name.
#pragma once

#include "platform/db/Export.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace zdb {

class Params;
struct ResultSet;

class ZDB_EXPORT DriverConnection {
public:
    virtual ~DriverConnection();

    virtual QString driverName() const = 0;
    virtual const QStringList &parameters() const = 0; // NAME=VALUE lines it was opened with

    // Runs `sql` with `params` bound by name, ignoring case; every occurrence of a name takes
    // the same value. With `result` the statement must return rows, which are all fetched into
    // it (or streamed, see ResultSet::onRow); without, any rows are discarded. Returns the
    // number of rows the statement changed. Throws DatabaseError carrying the statement.
    virtual qint64 execute(const QString &sql, const Params &params, ResultSet *result) = 0;

    // Ends the statement running now, which then fails with ORA-01013; nothing when none
    // runs. The one member another thread may call, while the connection is open.
    virtual void interrupt() {}
};

// Opens a connection of the driver named `driver` (ignoring case) with NAME=VALUE lines.
// "SQLITE": DATABASE=<path>, which must exist unless CREATE DATABASE=YES asks to make it;
// OPEN MODE=READ ONLY opens it read-only;
// statements are Oracle SQL with Oracle's semantics, unless SQL DIALECT=SQLITE asks for
// SQLite's own SQL.
// "ORACLE" is known but not available on this installation. Throws DatabaseError.
ZDB_EXPORT std::unique_ptr<DriverConnection> connectDriver(const QString &driver,
                                                           const QStringList &params);

// The value of `name` in NAME=VALUE lines, ignoring case and blanks around the name; empty
// when absent.
ZDB_EXPORT QString connectionParam(const QStringList &params, const QString &name);

} // namespace zdb
