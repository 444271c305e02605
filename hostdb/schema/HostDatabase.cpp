// Creating a host database: DDL scripts, seed data and host objects, in that order.
#include "hostdb/schema/HostDatabase.h"

#include "hostdb/schema/RoleVerifier.h"
#include "hostdb/schema/SqlScript.h"
#include "platform/core/InstallationSettings.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/DriverConnection.h"
#include "platform/db/Params.h"
#include "platform/db/SqliteConnection.h"
#include "platform/db/oracle/runtime/HostModules.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <stdexcept>

namespace hostdb {

namespace {

// The whole creation is one transaction on the embedded engine: all or nothing, and one
// write to disk instead of one per statement.
class CreationTransaction {
public:
    explicit CreationTransaction(zdb::DriverConnection &connection) {
        if (auto *sqlite = dynamic_cast<zdb::SqliteConnection *>(&connection)) {
            db_ = sqlite->handle();
        }
        if (db_ && sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw zdb::DatabaseError(QString::fromUtf8(sqlite3_errmsg(db_)));
        }
    }
    ~CreationTransaction() {
        if (db_ && !committed_) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    CreationTransaction(const CreationTransaction &) = delete;
    CreationTransaction &operator=(const CreationTransaction &) = delete;

    void commit() {
        if (db_ && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw zdb::DatabaseError(QString::fromUtf8(sqlite3_errmsg(db_)));
        }
        committed_ = true;
    }

private:
    sqlite3 *db_ = nullptr;
    bool committed_ = false;
};

void storeVerifier(zdb::DriverConnection &connection, const QString &role,
                   const QString &password) {
    const RoleVerifier v = RoleVerifier::make(password);
    zdb::Params del;
    del.add(QStringLiteral("PAPEL")).setAsString(role);
    connection.execute(QStringLiteral("delete zelta.papel where papel = :papel"), del, nullptr);
    zdb::Params p;
    p.add(QStringLiteral("PAPEL")).setAsString(role);
    p.add(QStringLiteral("ALGORITMO")).setAsString(QString::fromLatin1(RoleVerifier::kAlgorithm));
    p.add(QStringLiteral("ITERACOES")).setAsInteger(v.iterations);
    p.add(QStringLiteral("SAL")).setAsString(QString::fromLatin1(v.salt.toHex()));
    p.add(QStringLiteral("VERIFICADOR")).setAsString(QString::fromLatin1(v.hash.toHex()));
    connection.execute(QStringLiteral("insert into zelta.papel (papel, algoritmo, iteracoes, sal, "
                                      "verificador) values (:papel, :algoritmo, :iteracoes, :sal, "
                                      ":verificador)"),
                       p, nullptr);
}

} // namespace

QStringList HostDatabase::scriptNames() {
    return QDir(QStringLiteral(":/hostdb/sql"))
        .entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
}

QString HostDatabase::scriptText(const QString &name) {
    QFile f(QStringLiteral(":/hostdb/sql/") + name);
    if (!f.open(QIODevice::ReadOnly)) {
        throw std::logic_error("host database script missing from the resources");
    }
    return QString::fromUtf8(f.readAll());
}

QString HostDatabase::missingRolePasswordMessage() {
    return QStringLiteral("A senha do papel %1 não está configurada. Defina a chave "
                          "Database/RolePassword em %2 ou a variável de ambiente "
                          "ZELTA_ROLE_PASSWORD.")
        .arg(QLatin1String(kRole), zelta::InstallationSettings::filePath());
}

void HostDatabase::create(zdb::DriverConnection &connection, const QString &rolePassword) {
    if (rolePassword.isEmpty()) {
        throw std::invalid_argument(missingRolePasswordMessage().toStdString());
    }
    CreationTransaction transaction(connection);
    const zdb::Params none;
    for (const QString &script : scriptNames()) {
        for (const QString &statement : splitSqlScript(scriptText(script))) {
            connection.execute(statement, none, nullptr);
        }
    }
    storeVerifier(connection, QLatin1String(kRole), rolePassword);
    // From now on every connection to the file loads the host objects.
    if (auto *sqlite = dynamic_cast<zdb::SqliteConnection *>(&connection)) {
        zdb::oracle::HostModules::declare(sqlite->handle(), kModule);
    }
    transaction.commit();
}

void HostDatabase::createFile(const QString &path, const QString &rolePassword) {
    auto connection =
        zdb::connectDriver(QStringLiteral("SQLITE"), {QStringLiteral("DATABASE=") + path,
                                                      QStringLiteral("CREATE DATABASE=YES")});
    create(*connection, rolePassword);
}

void HostDatabase::setRolePassword(zdb::DriverConnection &connection, const QString &role,
                                   const QString &password) {
    if (password.isEmpty()) {
        throw std::invalid_argument(missingRolePasswordMessage().toStdString());
    }
    storeVerifier(connection, role.toUpper(), password);
}

} // namespace hostdb
