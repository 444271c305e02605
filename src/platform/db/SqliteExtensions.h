// Per-connection set-up of the SQLite driver: code run on every new SQLite connection, with
// the connection (its sqlite3 handle and its parameter list). The Oracle dialect registers its
// SQL functions, its session and its translator here; a host database loads its host objects.
#pragma once

#include "platform/db/Export.h"

#include <QString>

#include <functional>

namespace zdb {

class SqliteConnection;

using SqliteExtension = std::function<void(SqliteConnection &)>;

class ZDB_EXPORT SqliteExtensions {
public:
    // Extensions run in ascending `order`, equal orders in registration order. A name
    // registered again replaces the earlier extension. Connections already open are not
    // touched.
    static void add(const QString &name, int order, SqliteExtension extension);
    static void remove(const QString &name);
    // Runs every extension on `connection`; an exception stops the set-up and propagates.
    static void runAll(SqliteConnection &connection);
};

} // namespace zdb
