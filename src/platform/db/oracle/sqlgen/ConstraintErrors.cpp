// The constraint's name is found in the catalog: keys are unique indexes named after their
// constraint (the table's DDL makes them so), foreign keys are found by their check triggers.
#include "platform/db/oracle/sqlgen/ConstraintErrors.h"

#include <sqlite3.h>

#include <string>
#include <vector>

namespace zdb::oracle {
namespace {

constexpr std::string_view kNotNull = "NOT NULL constraint failed: ";
constexpr std::string_view kUnique = "UNIQUE constraint failed: ";

// "T.N.C" -> table "T.N", column "C" (table names hold dots: "SCHEMA.TABLE").
void splitColumn(std::string_view qualified, std::string &table, std::string &column) {
    const std::size_t dot = qualified.rfind('.');
    table = std::string(qualified.substr(0, dot == std::string_view::npos ? 0 : dot));
    column = std::string(dot == std::string_view::npos ? qualified : qualified.substr(dot + 1));
}

// ("SCHEMA"."TABLE"."COLUMN") as Oracle writes a column.
std::string quotedColumn(const std::string &table, const std::string &column) {
    std::string out = "(\"";
    for (const char c : table) {
        out += c == '.' ? std::string("\".\"") : std::string(1, c);
    }
    return out + "\".\"" + column + "\")";
}

// The unique index of `table` on exactly `columns`, in order.
std::string keyName(const CatalogNames &rows, const std::string &table,
                    const std::vector<std::string> &columns) {
    // Named indexes first: a key of a table made through the dialect is one.
    const auto indexes = rows("SELECT name FROM pragma_index_list(?) WHERE \"unique\" = 1 "
                              "ORDER BY name LIKE 'sqlite_autoindex%', name",
                              table);
    for (const std::string &index : indexes) {
        if (rows("SELECT name FROM pragma_index_info(?) ORDER BY seqno", index) == columns) {
            return index;
        }
    }
    return table;
}

std::string uniqueMessage(const CatalogNames &rows, std::string_view list) {
    std::string table;
    std::vector<std::string> columns;
    std::size_t from = 0;
    while (from <= list.size()) {
        std::size_t comma = list.find(", ", from);
        if (comma == std::string_view::npos) {
            comma = list.size();
        }
        std::string column;
        splitColumn(list.substr(from, comma - from), table, column);
        columns.push_back(column);
        from = comma + 2;
    }
    return "ORA-00001: unique constraint (" + keyName(rows, table, columns) + ") violated";
}

// A foreign key to `parent`, by the check triggers on its children; the table's own name
// when none is known (a table made outside the dialect).
std::string foreignKeyName(const CatalogNames &rows, const std::string &parent,
                           const std::string &fallback) {
    const std::string prefix = foreignKeyTriggerPrefix(parent);
    for (const std::string &name :
         rows("SELECT name FROM sqlite_master WHERE type = 'trigger' ORDER BY name", {})) {
        if (name.compare(0, prefix.size(), prefix) == 0 && !name.ends_with("#U")) {
            return name.substr(prefix.size());
        }
    }
    return fallback;
}

} // namespace

std::string foreignKeyTriggerPrefix(std::string_view parent) {
    return "FK>" + std::string(parent) + ">";
}

std::string oracleErrorMessage(const CatalogNames &rows, const Translation &t,
                               std::string_view message, int extendedCode) {
    const StatementKind kind = t.kind;
    constexpr std::string_view kNoSavepoint = "no such savepoint: ";
    if (kind == StatementKind::RollbackTo && message.starts_with(kNoSavepoint)) {
        return "ORA-01086: savepoint '" + std::string(message.substr(kNoSavepoint.size())) +
               "' never established in this session or is invalid";
    }
    if (t.isDefinition() && message.ends_with(" already exists")) {
        return "ORA-00955: name is already used by an existing object"; // an index, a trigger
    }
    switch (extendedCode) {
    case SQLITE_CONSTRAINT_NOTNULL:
        if (message.starts_with(kNotNull)) {
            std::string table;
            std::string column;
            splitColumn(message.substr(kNotNull.size()), table, column);
            if (kind == StatementKind::Update) {
                return "ORA-01407: cannot update " + quotedColumn(table, column) + " to NULL";
            }
            return "ORA-01400: cannot insert NULL into " + quotedColumn(table, column);
        }
        break;
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        if (message.starts_with(kUnique)) {
            return uniqueMessage(rows, message.substr(kUnique.size()));
        }
        break;
    case SQLITE_CONSTRAINT_FOREIGNKEY: {
        // The child's side is checked by triggers first: what SQLite itself finds is a parent
        // row that still has children (DELETE, UPDATE of the key, DROP TABLE).
        if (kind == StatementKind::Drop) {
            return "ORA-02449: unique/primary keys in table referenced by foreign keys";
        }
        if (t.table.empty()) {
            break;
        }
        if (kind == StatementKind::Insert) {
            return "ORA-02291: integrity constraint (" + foreignKeyName(rows, t.table, t.table) +
                   ") violated - parent key not found";
        }
        return "ORA-02292: integrity constraint (" + foreignKeyName(rows, t.table, t.table) +
               ") violated - child record found";
    }
    default:
        break;
    }
    return std::string(message);
}

std::string oracleErrorMessage(sqlite3 *db, const Translation &t, std::string_view message,
                               int extendedCode) {
    const CatalogNames rows = [db](const std::string &sql, const std::string &arg) {
        std::vector<std::string> out;
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            return out;
        }
        if (sqlite3_bind_parameter_count(stmt) > 0) {
            sqlite3_bind_text(stmt, 1, arg.c_str(), -1, SQLITE_TRANSIENT);
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
            out.emplace_back(text ? text : "");
        }
        sqlite3_finalize(stmt);
        return out;
    };
    return oracleErrorMessage(rows, t, message, extendedCode);
}

} // namespace zdb::oracle
