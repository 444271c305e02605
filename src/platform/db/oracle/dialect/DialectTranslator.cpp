// Wiring a translator to a connection's runtime and catalog.
#include "platform/db/oracle/dialect/DialectTranslator.h"

namespace zdb::oracle {

// Describes host routines for the translator and wires the catalog's lookup to the runtime's
// registry. The lookup returns nullopt for a name the registry does not hold.
RoutineInfo routineInfo(const HostRoutine &r) {
    RoutineInfo info;
    info.name = HostRoutineRegistry::sqlName(r.name);
    info.kind = r.isProcedure ? RoutineKind::Procedure : RoutineKind::Function;
    info.returnType = r.returnType;
    // Host routines have no optional arguments, so both bounds equal the arity.
    info.minArgs = info.maxArgs = r.arity();
    info.parameters = r.parameters;
    return info;
}

std::optional<RoutineInfo> routineInfo(const HostRoutineRegistry &registry, std::string_view name) {
    const HostRoutine *r = registry.find(name);
    return r ? std::optional(routineInfo(*r)) : std::nullopt;
}

// The lambda keeps a reference to the runtime and asks the registry at each lookup.
DialectTranslator::DialectTranslator(sqlite3 *db, ConnectionRuntime &runtime)
    : catalog_(std::make_unique<SqliteCatalog>(
          db, [&runtime](std::string_view name) { return routineInfo(runtime.routines(), name); }))
    , translator_(std::make_unique<Translator>(*catalog_)) {}

DialectTranslator::~DialectTranslator() = default;

} // namespace zdb::oracle
