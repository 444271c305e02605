// Databases are made from template0 and dropped with the case database.
#include "PostgresCaseDatabase.h"

#include "platform/db/DriverConnection.h"
#include "platform/db/Params.h"
#include "platform/db/PostgresConnection.h"
#include "platform/db/oracle/runtime/PostgresRuntime.h"
#include "support/SharedPostgres.h"

#include <atomic>

namespace zdb::oracle::test {
namespace {

std::unique_ptr<DriverConnection> administration() {
    return connectDriver(QStringLiteral("POSTGRESQL"),
                         ztest::sharedServer()
                             .libpqParams(QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"))
                             .split(u'\n'));
}

void runNative(DriverConnection &c, const QString &sql) {
    Params none;
    c.execute(sql, none, nullptr);
}

} // namespace

PostgresCaseDatabase::PostgresCaseDatabase() {
    static std::atomic<int> next{0};
    name_ = QStringLiteral("zcase_%1").arg(++next);
    const auto admin = administration();
    runNative(*admin, QStringLiteral("DROP DATABASE IF EXISTS ") + name_);
    runNative(*admin, QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' "
                                     "LOCALE 'C' LOCALE_PROVIDER icu ICU_LOCALE 'pt-BR'")
                          .arg(name_));
    // The library's functions, then the host routine doubles, by the database's owner.
    {
        const auto owner = connectDriver(
            QStringLiteral("POSTGRESQL"),
            ztest::sharedServer()
                .libpqParams(QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"), name_)
                .split(u'\n'));
        auto &pg = static_cast<PostgresConnection &>(*owner);
        pg.runScript(QString::fromUtf8(postgresRuntimeScript().data(),
                                       qsizetype(postgresRuntimeScript().size())));
        pg.runScript(QString::fromStdString(
            readSourceFile("tests/platform/db/oracle/postgres/case_host_routines.sql")));
    }
    // Logged in as the library's role itself, not a superuser: what the files make stays its
    // own after their SET ROLE.
    connection_ = connectDriver(QStringLiteral("POSTGRESQL"), parameters().split(u'\n'));
    // The session the case files expect, as the embedded test database sets it.
    runNative(*connection_, QStringLiteral("ALTER SESSION SET NLS_DATE_FORMAT = 'DD/MM/YYYY'"));
    static_cast<PostgresConnection &>(*connection_)
        .nativeRows(QStringLiteral("SELECT set_config('zelta_ora.clock', '2023-03-09 10:30:00', "
                                   "false)"),
                    Params());
}

QString PostgresCaseDatabase::parameters() const {
    return QStringLiteral("CONNECTION STRING=") +
           ztest::sharedServer().libpqConnectionString(name_) +
           QStringLiteral("\nUSER NAME=zelta_user\nSQL DIALECT=ORACLE");
}

PostgresCaseDatabase::~PostgresCaseDatabase() {
    connection_.reset();
    try {
        runNative(*administration(), QStringLiteral("DROP DATABASE IF EXISTS ") + name_);
    } catch (...) {
        // the cluster goes with the test program anyway
    }
}

} // namespace zdb::oracle::test
