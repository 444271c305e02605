// The catalog is read and written with plain SQLite statements; modules are opened with
// dlopen from the installation's module directories only and stay loaded.
#include "platform/db/oracle/runtime/HostModules.h"

#include "platform/db/oracle/runtime/HostRoutineRegistry.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace zdb::oracle {

namespace {

std::runtime_error sqliteError(sqlite3 *db, const char *what) {
    return std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// Finalizes the statement on every path.
struct Statement {
    sqlite3_stmt *stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

bool hasCatalog(sqlite3 *db) {
    Statement s;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", -1,
                           &s.stmt, nullptr) != SQLITE_OK) {
        throw sqliteError(db, "não foi possível ler o catálogo de módulos do banco");
    }
    sqlite3_bind_text(s.stmt, 1, HostModules::kCatalogTable, -1, SQLITE_STATIC);
    return sqlite3_step(s.stmt) == SQLITE_ROW;
}

std::string ownDirectory() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&HostModules::searchPath), &info) == 0 ||
        info.dli_fname == nullptr) {
        return {};
    }
    std::error_code ec;
    const auto path = std::filesystem::canonical(info.dli_fname, ec);
    return ec ? std::string() : path.parent_path().string();
}

} // namespace

bool HostModules::isValidName(std::string_view module) {
    if (module.empty() || module.size() > 64) {
        return false;
    }
    for (char c : module) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '_')) {
            return false;
        }
    }
    return true;
}

void HostModules::declare(sqlite3 *db, std::string_view module) {
    if (!isValidName(module)) {
        throw std::runtime_error("nome de módulo inválido: " + std::string(module));
    }
    if (sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS zdb_host_module (name TEXT PRIMARY KEY)",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw sqliteError(db, "não foi possível criar o catálogo de módulos do banco");
    }
    Statement s;
    if (sqlite3_prepare_v2(db, "INSERT OR IGNORE INTO zdb_host_module (name) VALUES (?1)", -1,
                           &s.stmt, nullptr) != SQLITE_OK) {
        throw sqliteError(db, "não foi possível gravar o catálogo de módulos do banco");
    }
    sqlite3_bind_text(s.stmt, 1, module.data(), static_cast<int>(module.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(s.stmt) != SQLITE_DONE) {
        throw sqliteError(db, "não foi possível gravar o catálogo de módulos do banco");
    }
}

std::vector<std::string> HostModules::declared(sqlite3 *db) {
    std::vector<std::string> modules;
    if (!hasCatalog(db)) {
        return modules;
    }
    Statement s;
    if (sqlite3_prepare_v2(db, "SELECT name FROM zdb_host_module ORDER BY name", -1, &s.stmt,
                           nullptr) != SQLITE_OK) {
        throw sqliteError(db, "não foi possível ler o catálogo de módulos do banco");
    }
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        const auto *name = reinterpret_cast<const char *>(sqlite3_column_text(s.stmt, 0));
        modules.emplace_back(name != nullptr ? name : "");
    }
    if (rc != SQLITE_DONE) {
        throw sqliteError(db, "não foi possível ler o catálogo de módulos do banco");
    }
    return modules;
}

std::vector<std::string> HostModules::searchPath() {
    std::vector<std::string> dirs;
    if (const char *env = std::getenv("ZELTA_HOST_MODULE_PATH")) {
        std::string_view rest(env);
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string_view dir = rest.substr(0, colon);
            if (!dir.empty()) {
                dirs.emplace_back(dir);
            }
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    const std::string own = ownDirectory();
    if (!own.empty()) {
        dirs.push_back(own);
    }
    return dirs;
}

void HostModules::load(std::string_view module, HostRoutineRegistry &registry) {
    if (!isValidName(module)) {
        throw std::runtime_error("nome de módulo inválido: " + std::string(module));
    }
    const std::string file = "lib" + std::string(module) + ".so";
    std::string searched;
    for (const std::string &dir : searchPath()) {
        const std::filesystem::path path = std::filesystem::path(dir) / file;
        searched += (searched.empty() ? "" : ", ") + dir;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            continue;
        }
        // Kept loaded for the life of the process: connections hold its routines.
        void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            throw std::runtime_error("não foi possível carregar o módulo " + std::string(module) +
                                     ": " + dlerror());
        }
        auto init = reinterpret_cast<InitFunction>(dlsym(handle, kEntryPoint));
        if (init == nullptr) {
            throw std::runtime_error("o módulo " + std::string(module) + " não exporta " +
                                     kEntryPoint);
        }
        init(registry);
        return;
    }
    throw std::runtime_error("módulo de objetos do banco não encontrado: " + file +
                             " (procurado em: " + searched + ")");
}

void HostModules::loadDeclared(sqlite3 *db, HostRoutineRegistry &registry) {
    for (const std::string &module : declared(db)) {
        load(module, registry);
    }
}

} // namespace zdb::oracle
