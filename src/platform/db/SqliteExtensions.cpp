// The registry of per-connection set-up for the SQLite driver.
#include "platform/db/SqliteExtensions.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace zdb {

namespace {

struct Entry {
    QString name;
    int order;
    SqliteExtension extension;
};

struct Registry {
    std::mutex mutex;
    std::vector<Entry> entries; // sorted by order, stable
};

Registry &registry() {
    static Registry r;
    return r;
}

} // namespace

void SqliteExtensions::add(const QString &name, int order, SqliteExtension extension) {
    Registry &r = registry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.entries, [&](const Entry &e) { return e.name == name; });
    const auto at = std::upper_bound(r.entries.begin(), r.entries.end(), order,
                                     [](int o, const Entry &e) { return o < e.order; });
    r.entries.insert(at, Entry{name, order, std::move(extension)});
}

void SqliteExtensions::remove(const QString &name) {
    Registry &r = registry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.entries, [&](const Entry &e) { return e.name == name; });
}

void SqliteExtensions::runAll(SqliteConnection &connection) {
    std::vector<SqliteExtension> toRun;
    {
        Registry &r = registry();
        std::lock_guard lock(r.mutex);
        for (const Entry &e : r.entries) {
            toRun.push_back(e.extension);
        }
    }
    // Run outside the lock: an extension may register others for later connections.
    for (const SqliteExtension &extension : toRun) {
        extension(connection);
    }
}

} // namespace zdb
