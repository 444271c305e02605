// The object behind the C interface's zdb_connection: an open driver connection and the
// connection components attached to it, which are told when the host disconnects so that
// none keeps using a closed connection. Internal to the library.
#pragma once

#include "platform/db/DriverConnection.h"
#include "platform/db/zelta_db.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct zdb_connection {
    std::unique_ptr<zdb::DriverConnection> driver;
    std::vector<std::pair<const void *, std::function<void()>>> users; // key, "handle closing"
    // Calls of the C interface running on it now; a disconnect asked for meanwhile (from a
    // row callback) waits until the outermost returns, so no statement loses its connection.
    int busy = 0;
    bool closePending = false;
};

namespace zdb::handles {

zdb_connection *create(std::unique_ptr<DriverConnection> driver);
// Whether `c` is a connection made here and not yet closed.
bool isLive(const zdb_connection *c);
// Tells every user, then closes the driver connection and frees `c`.
void destroy(zdb_connection *c);
// Interrupts the statement running on `c` when `c` is live; safe from any thread, since a
// connection is never freed while this runs.
void interrupt(zdb_connection *c);
void addUser(zdb_connection *c, const void *key, std::function<void()> closing);
void removeUser(zdb_connection *c, const void *key);

} // namespace zdb::handles
