// The registry of dialect installers for ODBC connections.
#include "platform/db/OdbcDialects.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/OdbcConnection.h"

#include <map>
#include <mutex>

namespace zdb {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<QString, OdbcDialectInstaller> installers; // by upper-case dialect
    std::map<QString, OdbcDialectAttributes> attributes;
};

Registry &registry() {
    static Registry r;
    return r;
}

QString dialectKey(OdbcConnection::Dialect dialect) {
    switch (dialect) {
    case OdbcConnection::Dialect::Oracle:
        return QStringLiteral("ORACLE");
    case OdbcConnection::Dialect::Sqlite:
        return QStringLiteral("SQLITE");
    case OdbcConnection::Dialect::Native:
        break;
    }
    return QStringLiteral("NATIVE");
}

} // namespace

void OdbcDialects::add(const QString &dialect, OdbcDialectInstaller installer) {
    Registry &r = registry();
    std::lock_guard lock(r.mutex);
    r.installers[dialect.trimmed().toUpper()] = std::move(installer);
}

void OdbcDialects::remove(const QString &dialect) {
    Registry &r = registry();
    std::lock_guard lock(r.mutex);
    r.installers.erase(dialect.trimmed().toUpper());
    r.attributes.erase(dialect.trimmed().toUpper());
}

void OdbcDialects::addConnectionAttributes(const QString &dialect,
                                           OdbcDialectAttributes attributes) {
    Registry &r = registry();
    std::lock_guard lock(r.mutex);
    r.attributes[dialect.trimmed().toUpper()] = std::move(attributes);
}

QString OdbcDialects::connectionAttributes(OdbcConnection::Dialect dialect,
                                           const QString &connectionString,
                                           const QStringList &params) {
    OdbcDialectAttributes attributes;
    {
        Registry &r = registry();
        std::lock_guard lock(r.mutex);
        const auto it = r.attributes.find(dialectKey(dialect));
        if (it != r.attributes.end()) {
            attributes = it->second;
        }
    }
    return attributes ? attributes(connectionString, params) : QString();
}

void OdbcDialects::install(OdbcConnection &connection) {
    OdbcDialectInstaller installer;
    {
        Registry &r = registry();
        std::lock_guard lock(r.mutex);
        const auto it = r.installers.find(dialectKey(connection.dialect()));
        if (it != r.installers.end()) {
            installer = it->second;
        }
    }
    if (installer) {
        installer(connection);
        return;
    }
    if (connection.dialect() == OdbcConnection::Dialect::Sqlite) {
        throw DatabaseError(QStringLiteral(
            "A conexão ODBC é com um banco SQLite, mas o dialeto Oracle para SQLite via ODBC "
            "não está disponível nesta instalação; a conexão foi recusada."));
    }
}

} // namespace zdb
