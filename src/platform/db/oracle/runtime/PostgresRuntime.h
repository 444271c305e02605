// The dialect's run-time for PostgreSQL: the script that creates the schema zelta_ora and the
// functions the PostgreSQL writer calls (RuntimeFunction.h's postgres column), with Oracle's
// semantics as the SQLite run-time has them. Plain SQL and PL/pgSQL: a database owner runs it,
// no extension and no superuser needed, and running it again updates an installation.
#pragma once

#include <string_view>

namespace zdb::oracle {

inline constexpr std::string_view kPostgresRuntimeSchema = "zelta_ora";

// The text of PostgresRuntime.sql, compiled in; one PQexec (simple query protocol) runs it.
std::string_view postgresRuntimeScript();

} // namespace zdb::oracle
