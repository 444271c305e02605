// The live C-interface connections and the components attached to each.
#include "platform/db/ConnectionHandle.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace zdb::handles {

namespace {

struct Live {
    std::mutex mutex;
    std::set<const zdb_connection *> set;
};

Live &live() {
    static Live l;
    return l;
}

} // namespace

zdb_connection *create(std::unique_ptr<DriverConnection> driver) {
    auto *c = new zdb_connection{std::move(driver), {}};
    Live &l = live();
    std::lock_guard lock(l.mutex);
    l.set.insert(c);
    return c;
}

bool isLive(const zdb_connection *c) {
    Live &l = live();
    std::lock_guard lock(l.mutex);
    return c && l.set.count(c) != 0;
}

void destroy(zdb_connection *c) {
    {
        Live &l = live();
        std::lock_guard lock(l.mutex);
        if (!l.set.erase(c)) {
            return;
        }
    }
    auto users = std::move(c->users);
    c->users.clear();
    for (auto &user : users) {
        user.second();
    }
    delete c;
}

void interrupt(zdb_connection *c) {
    Live &l = live();
    std::lock_guard lock(l.mutex);
    if (c && l.set.count(c) != 0) {
        c->driver->interrupt();
    }
}

void addUser(zdb_connection *c, const void *key, std::function<void()> closing) {
    c->users.emplace_back(key, std::move(closing));
}

void removeUser(zdb_connection *c, const void *key) {
    std::erase_if(c->users, [key](const auto &u) { return u.first == key; });
}

} // namespace zdb::handles
