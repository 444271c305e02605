// The host database on a PostgreSQL server: the dialect's run-time (schema zelta_ora), the host
// schemas from the same Oracle DDL scripts through the dialect (but 07_embedded.sql), then
// hostdb/postgres/HostObjects.sql: the per-connection tables behind their views, the host
// routines as server functions and the role ZELTA_USER with its grants. One transaction.
#pragma once

#include <QString>
#include <QStringList>

#include <string_view>

namespace zdb {
class PostgresConnection;
}

namespace hostdb {

class PostgresHostDatabase {
public:
    // The host's schemas, as PostgreSQL names them.
    static const QStringList &schemas();
    // The text of HostObjects.sql, compiled in.
    static std::string_view hostObjectsScript();

    // Installs zelta_ora, or updates it, in its own transaction.
    static void installRuntime(zdb::PostgresConnection &connection);
    // Whether any host schema exists in the connection's database.
    static bool exists(zdb::PostgresConnection &connection);
    // Creates everything; the connection takes Oracle's SQL (SQL DIALECT=ORACLE) and its role
    // may create roles and read every backend's start (a superuser, or a member of
    // pg_read_all_stats with CREATEROLE). An existing host schema is refused with
    // std::invalid_argument unless `replace`, which drops the host schemas first. Throws
    // zdb::DatabaseError when a statement fails; nothing is then left behind. `deskRole`, when
    // given, is a desk's login role made in the same transaction (case kept, no superuser), a
    // member of zelta_user with INHERIT; an existing role is made a member.
    static void create(zdb::PostgresConnection &connection, bool replace,
                       const QString &deskRole = {});
};

} // namespace hostdb
