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
#include "reports/r206/R206Statements.h"
#include "support/ScratchSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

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
