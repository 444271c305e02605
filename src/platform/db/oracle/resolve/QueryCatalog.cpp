// Every read is one statement through the caller's query function; nothing here knows the
// connection. The statements name only what SQLite itself provides, so they need no dialect.
#include "platform/db/oracle/resolve/QueryCatalog.h"

#include "platform/db/oracle/lexer/Text.h"

#include <cstdlib>

namespace zdb::oracle {

namespace {

std::string textOf(const QueryCatalog::Row &row, std::size_t column) {
    return column < row.size() && row[column] ? *row[column] : std::string();
}

} // namespace

QueryCatalog::QueryCatalog(Query query, RoutineLookup routines)
    : query_(std::move(query))
    , routines_(std::move(routines)) {}

std::int64_t QueryCatalog::refresh() {
    const auto rows = query_("PRAGMA schema_version", {});
    const std::int64_t version =
        rows.empty() ? -1 : std::strtoll(textOf(rows.front(), 0).c_str(), nullptr, 10);
    if (version != version_) {
        version_ = version;
        tableNames_.reset();
        tables_.clear();
        sequences_.clear();
    }
    return version_;
}

const std::vector<std::string> &QueryCatalog::tableNames() {
    if (!tableNames_) {
        std::vector<std::string> names;
        for (const Row &row :
             query_("SELECT name FROM sqlite_master WHERE type IN ('table', 'view')", {})) {
            std::string name = textOf(row, 0);
            if (name != kSequenceTable && name.rfind("sqlite_", 0) != 0) {
                names.push_back(std::move(name));
            }
        }
        tableNames_ = std::move(names);
    }
    return *tableNames_;
}

const TableInfo *QueryCatalog::table(std::string_view sqlName) {
    if (auto it = tables_.find(sqlName); it != tables_.end()) {
        return it->second ? &*it->second : nullptr;
    }
    std::optional<TableInfo> info;
    for (const std::string &name : tableNames()) {
        if (sameSqliteName(name, sqlName)) { // SQLite's names ignore case
            info.emplace();
            info->sqlName = name;
            for (const Row &row :
                 query_("SELECT name, type FROM pragma_table_info(?) ORDER BY cid", {name})) {
                info->columns.push_back(columnFromDeclaredType(textOf(row, 0), textOf(row, 1)));
            }
            break;
        }
    }
    auto [it, inserted] = tables_.emplace(std::string(sqlName), std::move(info));
    return it->second ? &*it->second : nullptr;
}

std::vector<std::string> QueryCatalog::tablesNamed(std::string_view bare) {
    std::vector<std::string> found;
    for (const std::string &name : tableNames()) {
        if (tableIsNamed(name, bare)) {
            found.push_back(name);
        }
    }
    return found;
}

const SequenceInfo *QueryCatalog::sequence(std::string_view sqlName) {
    // Not cached: sequences come and go by rows of the sequence table, not by schema changes.
    std::vector<Row> rows;
    try {
        rows = query_("SELECT 1 FROM " + quoteName(kSequenceTable) + " WHERE \"NAME\" = ?",
                      {std::string(sqlName)});
    } catch (const std::exception &) {
        return nullptr; // no sequence table: no sequences
    }
    if (rows.empty()) {
        return nullptr;
    }
    auto &slot = sequences_[std::string(sqlName)];
    slot.sqlName = std::string(sqlName);
    return &slot;
}

const RoutineInfo *QueryCatalog::routine(std::string_view qualifiedName) {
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
