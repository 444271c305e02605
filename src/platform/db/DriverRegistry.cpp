// The registry of database drivers by name.
#include "platform/db/DriverRegistry.h"

#include <map>
#include <mutex>

namespace zdb {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<QString, DriverFactory> factories; // by upper-case name
};

Registry &registry() {
    static Registry r;
    return r;
}

QString keyOf(const QString &name) {
    return name.trimmed().toUpper();
}

} // namespace

void DriverRegistry::add(const QString &name, DriverFactory factory) {
    Registry &r = registry();
    std::lock_guard lock(r.mutex);
    r.factories[keyOf(name)] = std::move(factory);
}

void DriverRegistry::remove(const QString &name) {
    Registry &r = registry();
    std::lock_guard lock(r.mutex);
    r.factories.erase(keyOf(name));
}

DriverFactory DriverRegistry::find(const QString &name) {
    Registry &r = registry();
    std::lock_guard lock(r.mutex);
    const auto it = r.factories.find(keyOf(name));
    return it == r.factories.end() ? DriverFactory() : it->second;
}

} // namespace zdb
