// The database drivers known by name. Each driver registers a factory here from its own
// initialiser when the library loads, so the code that opens connections (connectDriver)
// names none of them.
#pragma once

#include "platform/db/Export.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zdb {

class DriverConnection;

// Opens a connection with NAME=VALUE parameter lines; throws DatabaseError.
using DriverFactory = std::function<std::unique_ptr<DriverConnection>(const QStringList &params)>;

class ZDB_EXPORT DriverRegistry {
public:
    // Names are compared ignoring case and surrounding blanks; registering a name again
    // replaces the earlier factory.
    static void add(const QString &name, DriverFactory factory);
    static void remove(const QString &name);
    // The factory of `name`; empty when none is registered.
    static DriverFactory find(const QString &name);
};

} // namespace zdb
