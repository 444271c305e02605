// The catalog of one SQLite connection: tables "SCHEMA.TABLE" with their declared Oracle
// types, sequences in the sequence table, host routines from a lookup the runtime provides.
// Table data is read once per schema version and kept until the schema changes.
#pragma once

#include "platform/db/oracle/resolve/Catalog.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace zdb::oracle {

class SqliteCatalog : public Catalog {
public:
    using RoutineLookup = std::function<std::optional<RoutineInfo>(std::string_view)>;

    // The connection must outlive the catalog.
    SqliteCatalog(sqlite3 *db, RoutineLookup routines);
    ~SqliteCatalog() override;
    SqliteCatalog(const SqliteCatalog &) = delete;
    SqliteCatalog &operator=(const SqliteCatalog &) = delete;

    // Reads the schema version and forgets what it read under an older one. Returns the
    // version, which changes whenever any connection changes the schema of the file.
    std::int64_t refresh() override;

    const TableInfo *table(std::string_view sqlName) override;
    std::vector<std::string> tablesNamed(std::string_view bare) override;
    const SequenceInfo *sequence(std::string_view sqlName) override;
    const RoutineInfo *routine(std::string_view qualifiedName) override;

private:
    void loadTableNames();

    sqlite3 *db_;
    RoutineLookup routines_;
    sqlite3_stmt *versionStmt_ = nullptr;
    std::int64_t version_ = -1;
    std::optional<std::vector<std::string>> tableNames_;
    std::map<std::string, std::optional<TableInfo>, std::less<>> tables_;
    std::map<std::string, SequenceInfo, std::less<>> sequences_; // keeps answers' addresses
    std::map<std::string, RoutineInfo, std::less<>> routineInfos_;
};

} // namespace zdb::oracle
