// Constraint failures (and an unknown savepoint) in Oracle's words. SQLite reports a failed NOT
// NULL, key or foreign key by table and column; Oracle's messages name the constraint (ORA-00001,
// ORA-02291, ORA-02292) or the column (ORA-01400 on insert, ORA-01407 on update), and the host's
// error-message function and the error dialog look for those texts.
#pragma once

#include "platform/db/oracle/sqlgen/Translation.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace zdb::oracle {

// The name of the trigger that checks, on the child table, a foreign key to `parent`
// (the SQLite name of the parent table) starts with this; the constraint's SCHEMA.NAME follows.
std::string foreignKeyTriggerPrefix(std::string_view parent);

// Oracle's message for SQLite's failure `message` (`extendedCode` its extended result code)
// of translation `t` on `db`; any other failure comes back unchanged.
std::string oracleErrorMessage(sqlite3 *db, const Translation &t, std::string_view message,
                               int extendedCode);

// The first column of a catalog statement's rows, its one `?` marker (if any) bound to `arg`;
// none when the statement fails. For a connection reached only through queries (ODBC).
using CatalogNames =
    std::function<std::vector<std::string>(const std::string &sql, const std::string &arg)>;
std::string oracleErrorMessage(const CatalogNames &rows, const Translation &t,
                               std::string_view message, int extendedCode);

} // namespace zdb::oracle
