// Catalog reads through the SQLite C API: sqlite_master for table names, PRAGMA table_info
// for columns and declared types, the sequence table for sequences.
#include "platform/db/oracle/resolve/SqliteCatalog.h"

#include "platform/db/oracle/lexer/Text.h"

#include <sqlite3.h>

#include <stdexcept>

namespace zdb::oracle {
namespace {

class Statement {
public:
    Statement(sqlite3 *db, const std::string &sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    bool step() { return sqlite3_step(stmt_) == SQLITE_ROW; }
    std::string text(int i) const {
        const auto *p = sqlite3_column_text(stmt_, i);
        return p ? reinterpret_cast<const char *>(p) : std::string();
    }
    sqlite3_stmt *get() const { return stmt_; }

private:
    sqlite3_stmt *stmt_ = nullptr;
};

} // namespace

SqliteCatalog::SqliteCatalog(sqlite3 *db, RoutineLookup routines)
    : db_(db)
    , routines_(std::move(routines)) {
    if (sqlite3_prepare_v2(db_, "PRAGMA schema_version", -1, &versionStmt_, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db_));
    }
}

SqliteCatalog::~SqliteCatalog() {
    sqlite3_finalize(versionStmt_);
}

std::int64_t SqliteCatalog::refresh() {
    std::int64_t version = -1;
    if (sqlite3_step(versionStmt_) == SQLITE_ROW) {
        version = sqlite3_column_int64(versionStmt_, 0);
    }
    sqlite3_reset(versionStmt_);
    if (version != version_) {
        version_ = version;
        tableNames_.reset();
        tables_.clear();
        sequences_.clear();
    }
    return version_;
}

void SqliteCatalog::loadTableNames() {
    std::vector<std::string> names;
    Statement s(db_, "SELECT name FROM sqlite_master WHERE type IN ('table', 'view')");
    while (s.step()) {
        std::string name = s.text(0);
        if (name != kSequenceTable && name.rfind("sqlite_", 0) != 0) {
            names.push_back(std::move(name));
        }
    }
    tableNames_ = std::move(names);
}

const TableInfo *SqliteCatalog::table(std::string_view sqlName) {
    if (auto it = tables_.find(sqlName); it != tables_.end()) {
        return it->second ? &*it->second : nullptr;
    }
    if (!tableNames_) {
        loadTableNames();
    }
    std::optional<TableInfo> info;
    for (const std::string &name : *tableNames_) {
        if (sameSqliteName(name, sqlName)) { // SQLite's names ignore case
            info.emplace();
            info->sqlName = name;
            Statement s(db_, "PRAGMA table_info(" + quoteName(name) + ")");
            while (s.step()) {
                info->columns.push_back(columnFromDeclaredType(s.text(1), s.text(2)));
            }
            break;
        }
    }
    auto [it, inserted] = tables_.emplace(std::string(sqlName), std::move(info));
    return it->second ? &*it->second : nullptr;
}

std::vector<std::string> SqliteCatalog::tablesNamed(std::string_view bare) {
    if (!tableNames_) {
        loadTableNames();
    }
    std::vector<std::string> found;
    for (const std::string &name : *tableNames_) {
        if (tableIsNamed(name, bare)) {
            found.push_back(name);
        }
    }
    return found;
}

const SequenceInfo *SqliteCatalog::sequence(std::string_view sqlName) {
    // Not cached: sequences come and go by rows of the sequence table, not by schema changes.
    sqlite3_stmt *raw = nullptr;
    const std::string sql = "SELECT 1 FROM " + quoteName(kSequenceTable) + " WHERE \"NAME\" = ?1";
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        return nullptr; // no sequence table: no sequences
    }
    sqlite3_bind_text(raw, 1, sqlName.data(), static_cast<int>(sqlName.size()), SQLITE_TRANSIENT);
    const bool exists = sqlite3_step(raw) == SQLITE_ROW;
    sqlite3_finalize(raw);
    if (!exists) {
        return nullptr;
    }
    auto &slot = sequences_[std::string(sqlName)];
    slot.sqlName = std::string(sqlName);
    return &slot;
}

const RoutineInfo *SqliteCatalog::routine(std::string_view qualifiedName) {
    if (!routines_) {
        return nullptr;
    }
    std::optional<RoutineInfo> info = routines_(qualifiedName);
    if (!info) {
        return nullptr;
    }
    // Kept so the pointer stays valid for the translation; refreshed on every lookup.
    auto &slot = routineInfos_[std::string(qualifiedName)];
    slot = std::move(*info);
    return &slot;
}

} // namespace zdb::oracle
