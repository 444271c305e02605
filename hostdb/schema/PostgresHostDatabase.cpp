// Creating the host database on PostgreSQL: run-time, Oracle DDL through the dialect, host
// objects, all or nothing.
#include "hostdb/schema/PostgresHostDatabase.h"

#include "hostdb/schema/HostDatabase.h"
#include "hostdb/schema/SqlScript.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Params.h"
#include "platform/db/PostgresConnection.h"
#include "platform/db/oracle/runtime/PostgresRuntime.h"

#include <stdexcept>

namespace hostdb {

namespace {

// The scripts of objects only the embedded engine keeps; PostgreSQL makes its own.
const QLatin1String kEmbeddedScript("07_embedded.sql");

QString scriptOf(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString quotedName(const QString &name) {
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// A rollback when the creation does not reach its commit.
class Transaction {
public:
    explicit Transaction(zdb::PostgresConnection &connection)
        : connection_(connection) {
        connection_.startTransaction();
    }
    ~Transaction() {
        if (!committed_) {
            try {
                connection_.rollback();
            } catch (...) {
                // A lost connection ends the transaction anyway.
            }
        }
    }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit() {
        connection_.commit();
        committed_ = true;
    }

private:
    zdb::PostgresConnection &connection_;
    bool committed_ = false;
};

bool firstIsTrue(const std::vector<zdb::PostgresConnection::TextRow> &rows) {
    if (rows.empty() || rows.front().empty() || !rows.front().front()) {
        return false;
    }
    const QString &v = *rows.front().front();
    return v == u"1" || v == u"t" || v == u"true";
}

// A desk's login role, or an existing role made a member of zelta_user.
void addDeskRole(zdb::PostgresConnection &connection, const QString &name) {
    zdb::Params p;
    p.add(QStringLiteral("NAME")).setAsString(name);
    const bool known = firstIsTrue(connection.nativeRows(
        QStringLiteral("SELECT EXISTS (SELECT FROM pg_catalog.pg_roles WHERE rolname = :name)"),
        p));
    const QString role = quotedName(name);
    connection.runScript(
        known ? QStringLiteral("ALTER ROLE %1 INHERIT; GRANT zelta_user TO %1").arg(role)
              : QStringLiteral("CREATE ROLE %1 LOGIN INHERIT NOSUPERUSER IN "
                               "ROLE zelta_user")
                    .arg(role));
}

} // namespace

const QStringList &PostgresHostDatabase::schemas() {
    static const QStringList names = {QStringLiteral("zelta"),     QStringLiteral("zelta_fis"),
                                      QStringLiteral("zelta_fin"), QStringLiteral("zelta_mat"),
                                      QStringLiteral("zelta_ven"), QStringLiteral("zelta_pcp")};
    return names;
}

void PostgresHostDatabase::installRuntime(zdb::PostgresConnection &connection) {
    connection.runScript(scriptOf(zdb::oracle::postgresRuntimeScript()));
}

bool PostgresHostDatabase::exists(zdb::PostgresConnection &connection) {
    zdb::Params p;
    p.add(QStringLiteral("NAMES")).setAsString(schemas().join(u','));
    return firstIsTrue(connection.nativeRows(
        QStringLiteral("SELECT EXISTS (SELECT FROM pg_catalog.pg_namespace WHERE nspname = ANY "
                       "(string_to_array(:names, ',')))"),
        p));
}

void PostgresHostDatabase::create(zdb::PostgresConnection &connection, bool replace,
                                  const QString &deskRole) {
    const zdb::Params none;
    // The session views key their rows by the backend's start, which the server shows the
    // owner of the reading function only for roles it may read the statistics of.
    if (!firstIsTrue(connection.nativeRows(
            QStringLiteral("SELECT rolsuper OR (rolcreaterole AND pg_has_role(current_user, "
                           "'pg_read_all_stats', 'USAGE')) FROM pg_catalog.pg_roles WHERE "
                           "rolname = current_user"),
            none))) {
        throw std::runtime_error(
            "o papel desta conexão precisa ser superusuário, ou ter CREATEROLE e ser membro de "
            "pg_read_all_stats, para criar o banco do host");
    }
    Transaction transaction(connection);
    // Two runs at once: the second waits here and then finds the schema made.
    connection.nativeRows(QStringLiteral("SELECT 1 FROM (SELECT pg_advisory_xact_lock(hashtext("
                                         "'zelta host database'))) l"),
                          none);
    if (exists(connection)) {
        if (!replace) {
            throw std::invalid_argument("o esquema do host já existe neste banco");
        }
        QStringList quoted;
        for (const QString &schema : schemas()) {
            quoted << quotedName(schema);
        }
        connection.runScript(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE")
                                 .arg(quoted.join(QStringLiteral(", "))));
    }
    installRuntime(connection); // the dialect's DDL calls it
    for (const QString &script : HostDatabase::scriptNames()) {
        if (script == kEmbeddedScript) {
            continue;
        }
        for (const QString &statement : splitSqlScript(HostDatabase::scriptText(script))) {
            connection.execute(statement, none, nullptr);
        }
    }
    connection.runScript(scriptOf(hostObjectsScript()));
    if (!deskRole.isEmpty()) {
        addDeskRole(connection, deskRole);
    }
    transaction.commit();
}

} // namespace hostdb
