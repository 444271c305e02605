// The Oracle path: the data module's own log-in (installation settings naming the driver
// ODBC, or none, which means ORACLE) and report R206's statements reach the server's
// SQLPrepare as written, but for ':name' turned into '?'. The server is a recording driver
// that reports itself as Oracle, reached through a DSN of a scratch odbc.ini.
#include "frame/TDataModule_Library.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/OdbcConnection.h"
#include "platform/db/OdbcDialects.h"
#include "platform/db/Query.h"
#include "platform/db/zelta_db.h"
#include "reports/r206/R206Statements.h"
#include "support/ScratchSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include <string>

namespace {

class OdbcOracle : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ztest::useScratchSettings(dir);
        QFile ini(dir.filePath(QStringLiteral("odbc.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[ZeltaGravador]\nDriver=" ZELTA_RECORDING_DRIVER "\n");
        ini.close();
        qputenv("ODBCINI", ini.fileName().toLocal8Bit());
        qputenv("ZELTA_ODBC_RECORD", recordPath().toLocal8Bit());
    }
    void TearDown() override {
        qunsetenv("ZELTA_ODBC_RECORD");
        qunsetenv("ODBCINI");
    }

    QString recordPath() const { return dir.filePath(QStringLiteral("statements")); }
    QStringList recorded(const QString &path = QString()) const {
        QFile f(path.isEmpty() ? recordPath() : path);
        if (!f.open(QIODevice::ReadOnly)) {
            return {};
        }
        QStringList out = QString::fromUtf8(f.readAll()).split(QChar(0x1E));
        out.removeLast(); // after the last separator
        f.remove();
        return out;
    }

    QTemporaryDir dir;
};

TEST_F(OdbcOracle, TheLibrarysStatementsReachTheServerWithMarkersOnly) {
    for (const char *driverSetting : {"ODBC", ""}) {
        SCOPED_TRACE(driverSetting);
        // A role password made up here, never written anywhere but this scratch folder.
        const QString rolePassword = QUuid::createUuid().toString(QUuid::Id128);
        zelta::InstallationSettings settings;
        settings.driver = QString::fromLatin1(driverSetting);
        settings.serverName = QStringLiteral("ZeltaGravador");
        settings.userName = QStringLiteral("ZELTA");
        settings.rolePassword = rolePassword;
        TDataModule_Library dm(nullptr, settings);
        ASSERT_NO_THROW(dm.Database1->open());
        EXPECT_EQ(static_cast<zdb::OdbcConnection &>(dm.Database1->driver()).dialect(),
                  zdb::OdbcConnection::Dialect::Oracle);

        zdb::Query empresas;
        empresas.setAliasName(QStringLiteral("Data_Base"));
        empresas.sql().setLines(r206::empresaStatement());
        empresas.open();
        zdb::Query relatorio;
        relatorio.setAliasName(QStringLiteral("Data_Base"));
        relatorio.sql().setLines(r206::relatorioEmbarqueStatement());
        relatorio.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(1);
        relatorio.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(2);
        relatorio.open();
        EXPECT_EQ(relatorio.recordCount(), 0);

        // As the queries hold them, which is how the library hands them to its driver.
        QString report = relatorio.sql().text();
        report.replace(QStringLiteral(":CODIGO_EMPRESA"), QStringLiteral("?"));
        report.replace(QStringLiteral(":SEQUENCIAL_ROMANEIO"), QStringLiteral("?"));
        ASSERT_FALSE(report.contains(u':'));
        // A query's text is its lines, each ended by CR LF.
        const QStringList expected = {
            QStringLiteral("SET ROLE ZELTA_USER IDENTIFIED BY \"%1\"\r\n").arg(rolePassword),
            QStringLiteral("BEGIN ZELTA.SET_NLS_PARAMETERS; END;\r\n"),
            QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(?); END;\r\n"),
            empresas.sql().text(),
            report,
        };
        const QStringList got = recorded();
        ASSERT_EQ(got.size(), expected.size()) << got.join(u'|').toStdString();
        for (qsizetype i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].toStdString(), expected[i].toStdString());
        }
    }
}

TEST_F(OdbcOracle, ADialectCanAddConnectionAttributesAndSetUpTheConnection) {
    const QString connects = dir.filePath(QStringLiteral("connects"));
    qputenv("ZELTA_ODBC_RECORD_CONNECT", connects.toLocal8Bit());
    QStringList installed;
    zdb::OdbcDialects::addConnectionAttributes(
        QStringLiteral("oracle"), [](const QString &connectionString, const QStringList &) {
            return connectionString.contains(u"LoadExt") ? QString()
                                                         : QStringLiteral("LoadExt=/x.so");
        });
    zdb::OdbcDialects::add(QStringLiteral("ORACLE"),
                           [&installed](zdb::OdbcConnection &c) { installed << c.dbmsName(); });
    // A user name that could end its attribute goes in braces; a plain one as it is.
    for (const char *user : {"a;PWD=x", "ZELTA"}) {
        zdb::connectDriver(QStringLiteral("ODBC"),
                           {QStringLiteral("DSN=ZeltaGravador"),
                            QStringLiteral("USER NAME=") + QString::fromLatin1(user)});
    }
    zdb::OdbcDialects::remove(QStringLiteral("ORACLE"));
    qunsetenv("ZELTA_ODBC_RECORD_CONNECT");
    EXPECT_EQ(recorded(connects), (QStringList{"DSN=ZeltaGravador;UID={a;PWD=x}",
                                               "DSN=ZeltaGravador;LoadExt=/x.so;UID={a;PWD=x}",
                                               "DSN=ZeltaGravador;UID=ZELTA",
                                               "DSN=ZeltaGravador;LoadExt=/x.so;UID=ZELTA"}));
    EXPECT_EQ(installed, (QStringList{"Oracle", "Oracle"}));
}

// The settings file's password reaches the driver as written, whatever characters it holds:
// in braces where it could end its attribute, as it is otherwise.
TEST_F(OdbcOracle, ThePasswordOfTheSettingsReachesTheDriverAsWritten) {
    const QString connects = dir.filePath(QStringLiteral("connects"));
    qputenv("ZELTA_ODBC_RECORD_CONNECT", connects.toLocal8Bit());
    const QString settingsPath = dir.filePath(QStringLiteral("installation.ini"));
    qputenv("ZELTA_SETTINGS", settingsPath.toUtf8());
    struct Case {
        const char *line; // as the file holds it
        const char *password;
        const char *pwd; // as the connection string carries it
    };
    const Case cases[] = {
        {"Password=a,b,c", "a,b,c", "PWD=a,b,c"},
        {"Password=ti;ger", "ti;ger", "PWD={ti;ger}"},
        {"Password=#no comment", "#no comment", "PWD=#no comment"},
        {"Password=a\"b\\c", "a\"b\\c", "PWD=a\"b\\c"},
        {"Password=a=b", "a=b", "PWD={a=b}"},
        {"Password=  blanks  ", "  blanks  ", "PWD={  blanks  }"},
        {"Password=\"quoted;\\\"\"", "quoted;\"", "PWD={quoted;\"}"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        QFile ini(settingsPath);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(
            QByteArray("[Database]\nDriver=ODBC\nServerName=ZeltaGravador\nUserName=ZELTA\n") +
            c.line + "\nRolePassword=papel\n");
        ini.close();
        ini.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const zelta::InstallationSettings settings = zelta::InstallationSettings::load();
        EXPECT_EQ(settings.password.toStdString(), c.password);
        TDataModule_Library dm(nullptr, settings);
        ASSERT_NO_THROW(dm.Database1->open());
        const QStringList got = recorded(connects);
        ASSERT_FALSE(got.isEmpty());
        EXPECT_EQ(got.last().toStdString(), std::string("DSN=ZeltaGravador;UID=ZELTA;") + c.pwd);
    }
    qunsetenv("ZELTA_ODBC_RECORD_CONNECT");
}

// What the driver manager can tell is refused at once, with NULL and the reason: a handle
// that is no connection handle, one already freed, one never connected.
TEST_F(OdbcOracle, AttachRefusesWhatTheDriverManagerKnowsIsNoConnection) {
    SQLHENV env = SQL_NULL_HENV;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)));
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLHDBC idle = SQL_NULL_HDBC;
    SQLHDBC freed = SQL_NULL_HDBC;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &idle)));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &freed)));
    SQLFreeHandle(SQL_HANDLE_DBC, freed);
    const struct {
        const char *name;
        void *handle;
        const char *message;
    } cases[] = {
        {"null", nullptr, "é nulo"},
        {"environment handle", env, "não é um handle de conexão ODBC"},
        {"freed connection handle", freed, "não é um handle de conexão ODBC"},
        {"never connected", idle, "não está conectada"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        char err[512] = {};
        EXPECT_EQ(zdb_attach_odbc(c.handle, "", err, sizeof err), nullptr);
        EXPECT_NE(std::string(err).find(c.message), std::string::npos) << err;
    }

    // Connected, the same handle is taken.
    const std::string dsn = "DSN=ZeltaGravador";
    ASSERT_TRUE(SQL_SUCCEEDED(SQLDriverConnect(
        idle, nullptr, reinterpret_cast<SQLCHAR *>(const_cast<char *>(dsn.c_str())), SQL_NTS,
        nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT)));
    char err[512] = {};
    zdb_connection *attached = zdb_attach_odbc(idle, "", err, sizeof err);
    EXPECT_NE(attached, nullptr) << err;
    zdb_disconnect(attached);
    SQLDisconnect(idle);
    SQLFreeHandle(SQL_HANDLE_DBC, idle);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
}

// A log-in waits for the server at most LOGIN TIMEOUT seconds, 15 unless told otherwise.
TEST_F(OdbcOracle, TheLogInHasATimeout) {
    const QString timeouts = dir.filePath(QStringLiteral("timeouts"));
    qputenv("ZELTA_ODBC_RECORD_LOGIN_TIMEOUT", timeouts.toLocal8Bit());
    zdb::connectDriver(QStringLiteral("ODBC"), {QStringLiteral("DSN=ZeltaGravador")});
    zdb::connectDriver(QStringLiteral("ODBC"),
                       {QStringLiteral("DSN=ZeltaGravador"), QStringLiteral("LOGIN TIMEOUT=3")});
    EXPECT_THROW(zdb::connectDriver(QStringLiteral("ODBC"), {QStringLiteral("DSN=ZeltaGravador"),
                                                             QStringLiteral("LOGIN TIMEOUT=x")}),
                 zdb::DatabaseError);
    qunsetenv("ZELTA_ODBC_RECORD_LOGIN_TIMEOUT");
    EXPECT_EQ(recorded(timeouts), (QStringList{"15", "3"}));
}

TEST_F(OdbcOracle, ASqliteServerIsRefusedWithoutItsDialect) {
    const QString file = dir.filePath(QStringLiteral("x.db"));
    try {
        zdb::connectDriver(QStringLiteral("ODBC"),
                           {QStringLiteral("CONNECTION STRING=Driver=" ZELTA_ODBC_DRIVER_DIR
                                           "/libsqlite3odbc.so;LoadExt=;Database=") +
                            file});
        FAIL() << "connected";
    } catch (const zdb::DatabaseError &e) {
        // The caller's own (empty) LoadExt keeps the dialect's extension out.
        EXPECT_TRUE(e.message().contains(QStringLiteral("sem as funções do dialeto Oracle")))
            << e.message().toStdString();
    }
}

TEST_F(OdbcOracle, OracleNeedsADataSource) {
    try {
        zdb::connectDriver(QStringLiteral("ORACLE"), {QStringLiteral("USER NAME=X")});
        FAIL() << "connected";
    } catch (const zdb::DatabaseError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("DSN=")));
    }
}

} // namespace
