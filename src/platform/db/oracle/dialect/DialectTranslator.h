// The translator wired to a connection's runtime, the one way every user wires it (the
// driver's seam, the dialect's tests, the benchmarks): the catalog reads the SQLite schema and
// finds host routines in the runtime's registry under the names the runtime registered them
// by. Free of the database client, so that code below the client can use it too.
#pragma once

#include "platform/db/oracle/resolve/SqliteCatalog.h"
#include "platform/db/oracle/runtime/ConnectionRuntime.h"
#include "platform/db/oracle/sqlgen/Translator.h"

#include <memory>
#include <optional>
#include <string_view>

struct sqlite3;

namespace zdb::oracle {

class DialectTranslator {
public:
    // `runtime` must outlive this object and be set up on `db`.
    DialectTranslator(sqlite3 *db, ConnectionRuntime &runtime);
    ~DialectTranslator();
    DialectTranslator(const DialectTranslator &) = delete;
    DialectTranslator &operator=(const DialectTranslator &) = delete;

    SqliteCatalog &catalog() { return *catalog_; }
    // Usable from const callers: translating only fills the translator's cache.
    Translator &translator() const { return *translator_; }

private:
    std::unique_ptr<SqliteCatalog> catalog_;
    std::unique_ptr<Translator> translator_; // reads catalog_: declared after it
};

// The host routine's description the translator needs, from the runtime's registry.
std::optional<RoutineInfo> routineInfo(const HostRoutineRegistry &registry, std::string_view name);
RoutineInfo routineInfo(const HostRoutine &routine);

} // namespace zdb::oracle
