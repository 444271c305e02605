#include "HostDbFixture.h"

#include "hostdb/schema/HostDatabase.h"
#include "hostdb/schema/SqlScript.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/DriverConnection.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/SqliteConnection.h"

#include <QFile>
#include <QRandomGenerator>

#include <sqlite3.h>

#include <stdexcept>

namespace hostdbtest {

namespace {

const char *const kSettingsVariables[] = {"ZELTA_SETTINGS", "ZELTA_ROLE_PASSWORD", "ZELTA_DB_USER"};

int connectionNumber = 0;

} // namespace

QString sourceFile(const QString &relative) {
    return qEnvironmentVariable("ZELTA_SOURCE_DIR") + u'/' + relative;
}

TestSettings::TestSettings() {
    for (const char *name : kSettingsVariables) {
        std::optional<QByteArray> value;
        if (qEnvironmentVariableIsSet(name)) {
            value = qgetenv(name);
        }
        saved_.emplace_back(name, value);
        qunsetenv(name);
    }
    qputenv("ZELTA_SETTINGS", (dir_.path() + QStringLiteral("/installation.ini")).toUtf8());
    // Letters and digits, starting with a letter, as an unquoted Oracle password may.
    QString password = QStringLiteral("P");
    for (int i = 0; i < 20; ++i) {
        password += QLatin1Char(
            "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"[QRandomGenerator::global()->bounded(36)]);
    }
    zelta::InstallationSettings::store(QStringLiteral("Database/RolePassword"), password);
}

TestSettings::~TestSettings() {
    for (const auto &[name, value] : saved_) {
        if (value) {
            qputenv(name.constData(), *value);
        } else {
            qunsetenv(name.constData());
        }
    }
}

Connection::Connection(const QString &path, const QString &user) {
    // Each statement commits, as the host's own connection does: a test writes with one
    // connection and reads with another.
    QString params =
        QStringLiteral("DATABASE=") + path + QStringLiteral("\nSQLPASSTHRU MODE=SHARED AUTOCOMMIT");
    if (!user.isEmpty()) {
        params += QStringLiteral("\nUSER NAME=") + user;
    }
    char err[512];
    handle_ = zdb_connect("SQLITE", params.toUtf8().constData(), err, sizeof err);
    if (!handle_) {
        throw std::runtime_error(err);
    }
    database_ = std::make_unique<zdb::Database>();
    database_->setAliasName(QStringLiteral("HostDb%1").arg(++connectionNumber));
    database_->setHandle(handle_);
}

Connection::~Connection() {
    database_.reset();
    zdb_disconnect(handle_);
}

namespace {

void bind(zdb::Query &q, const std::vector<std::pair<QString, QVariant>> &binds) {
    for (const auto &[name, value] : binds) {
        zdb::Param &p = q.paramByName(name);
        if (!value.isValid()) {
            p.setDataType(zdb::FieldType::String);
        } else if (value.typeId() == QMetaType::Double) {
            p.setAsFloat(value.toDouble());
        } else {
            p.setAsString(value.toString());
        }
    }
}

} // namespace

QueryResult Connection::query(const QString &sql,
                              const std::vector<std::pair<QString, QVariant>> &binds) {
    zdb::Query q;
    q.setAliasName(database_->aliasName());
    q.sql().setText(sql);
    bind(q, binds);
    q.open();
    QueryResult r;
    for (int c = 0; c < q.fieldCount(); ++c) {
        r.names << q.field(c).fieldName();
        r.types.push_back(q.field(c).dataType());
    }
    for (q.first(); !q.eof(); q.next()) {
        std::vector<QVariant> row;
        for (int c = 0; c < q.fieldCount(); ++c) {
            const zdb::Field &f = q.field(c);
            if (f.isNull()) {
                row.emplace_back();
            } else if (f.dataType() == zdb::FieldType::DateTime ||
                       f.dataType() == zdb::FieldType::Date) {
                row.emplace_back(f.asDateTime());
            } else if (f.dataType() == zdb::FieldType::Float ||
                       f.dataType() == zdb::FieldType::Integer) {
                row.emplace_back(f.asFloat());
            } else {
                row.emplace_back(f.asString());
            }
        }
        r.rows.push_back(std::move(row));
    }
    return r;
}

void Connection::exec(const QString &sql, const std::vector<std::pair<QString, QVariant>> &binds) {
    zdb::Query q;
    q.setAliasName(database_->aliasName());
    q.sql().setText(sql);
    bind(q, binds);
    q.execSql();
}

void HostDbTest::SetUp() {
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath(QStringLiteral("host.db"));
    hostdb::HostDatabase::createFile(path, settings.rolePassword());
}

void HostDbTest::applyScript(const QString &name) {
    QFile f(sourceFile(QStringLiteral("tests/hostdb/") + name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    auto connection =
        zdb::connectDriver(QStringLiteral("SQLITE"), {QStringLiteral("DATABASE=") + path,
                                                      QStringLiteral("CREATE DATABASE=YES")});
    // One transaction: one write to disk instead of one per statement.
    sqlite3 *db = dynamic_cast<zdb::SqliteConnection &>(*connection).handle();
    ASSERT_EQ(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
    const zdb::Params none;
    for (const QString &statement : hostdb::splitSqlScript(QString::fromUtf8(f.readAll()))) {
        connection->execute(statement, none, nullptr);
    }
    ASSERT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
}

std::unique_ptr<Connection> HostDbTest::connect(const QString &user) {
    return std::make_unique<Connection>(path, user);
}

} // namespace hostdbtest
