// The catalog of a SQLite database read with plain SQLite statements that the caller runs on
// its connection (through ODBC, or the C API in SqliteCatalog): table names from sqlite_master,
// columns and declared types from pragma_table_info, sequences from the sequence table, the
// schema version. Host routines come from a lookup. Table data is read once per schema version
// and kept until the schema changes.
#pragma once

#include "platform/db/oracle/resolve/Catalog.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace zdb::oracle {

class QueryCatalog : public Catalog {
public:
    using Row = std::vector<std::optional<std::string>>; // values as text; nullopt: NULL
    // Runs one SQLite statement whose `?` markers take `params` in order, and returns its
    // rows. Throws (any std::exception) when the statement fails.
    using Query = std::function<std::vector<Row>(const std::string &sql,
                                                 const std::vector<std::string> &params)>;
    using RoutineLookup = std::function<std::optional<RoutineInfo>(std::string_view)>;

    QueryCatalog(Query query, RoutineLookup routines);

    std::int64_t refresh() override;
    const TableInfo *table(std::string_view sqlName) override;
    std::vector<std::string> tablesNamed(std::string_view bare) override;
    const SequenceInfo *sequence(std::string_view sqlName) override;
    const RoutineInfo *routine(std::string_view qualifiedName) override;

private:
    const std::vector<std::string> &tableNames();

    Query query_;
    RoutineLookup routines_;
    std::int64_t version_ = -1;
    std::optional<std::vector<std::string>> tableNames_;
    std::map<std::string, std::optional<TableInfo>, std::less<>> tables_;
    std::map<std::string, SequenceInfo, std::less<>> sequences_; // keeps answers' addresses
    std::map<std::string, RoutineInfo, std::less<>> routineInfos_;
};

} // namespace zdb::oracle
