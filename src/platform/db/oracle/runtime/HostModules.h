// How a host database brings its host objects along: the database file names the modules of
// host routines it needs, and whoever opens it loads them, so that any client of the C ABI
// gets the host objects without code of its own.
//
// The mechanism:
//  - Catalog. A host database lists its modules in the SQLite table
//        zdb_host_module (name TEXT PRIMARY KEY)
//    one row per module; HostModules::declare() creates the table and adds a row. The table is
//    plain SQLite, outside the Oracle schemas, so the dialect never shows it.
//  - Module. A shared library `lib<name>.so` (CMake: add_library(<name> MODULE ...), which
//    lands in build/lib) exporting
//        extern "C" void zdb_host_module_init(zdb::oracle::HostRoutineRegistry &registry);
//    which adds the module's routines to the registry, and its session set-ups (the SET ROLE
//    hook, for instance; routines see the Session through HostContext). The module
//    links the shared database client for the run-time's classes; it must not link the
//    run-time's static library itself.
//  - Names and places. A module name is 1 to 64 of [A-Za-z0-9_]; the file is looked up only
//    in the module directories of the installation: those of the environment variable
//    ZELTA_HOST_MODULE_PATH (':'-separated), then the directory of the library holding this
//    code (build/lib for the shared database client). A database file never names a path, so
//    opening a file cannot load code from elsewhere.
//  - On open. The driver calls HostModules::loadDeclared(db, registry) and then
//    registry.registerOn(db, session). A missing module fails the open with a message that
//    names it and the directories searched.
#pragma once

#include "platform/db/oracle/runtime/RuntimeExport.h"
#include "platform/db/oracle/runtime/SqliteApi.h"

#include <string>
#include <string_view>
#include <vector>

namespace zdb::oracle {

class HostRoutineRegistry;

class ZDB_ORACLE_EXPORT HostModules {
public:
    using InitFunction = void (*)(HostRoutineRegistry &registry);
    static constexpr const char *kCatalogTable = "zdb_host_module";
    static constexpr const char *kEntryPoint = "zdb_host_module_init";

    // Records in the file that it needs `module`. Throws std::runtime_error.
    static void declare(sqlite3 *db, std::string_view module);
    // The modules the file names, in name order; none when it has no catalog.
    static std::vector<std::string> declared(sqlite3 *db);

    // Loads `module` and lets it add its routines to `registry`. Throws std::runtime_error
    // for an invalid name, a module not found, or a library without the entry point.
    static void load(std::string_view module, HostRoutineRegistry &registry);
    static void loadDeclared(sqlite3 *db, HostRoutineRegistry &registry);

    static std::vector<std::string> searchPath();
    static bool isValidName(std::string_view module);
};

} // namespace zdb::oracle
