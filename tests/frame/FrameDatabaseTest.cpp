// The data module's own log-in and the shared routines on a host database: the after-connect
// steps and their order, the working company, and what each routine sends and returns.
#include "frame/SharedRoutines.h"
#include "frame/TDataModule_Library.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "support/HostDbFile.h"
#include "support/QtPrinters.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Logs the data module in to an embedded host database and checks the steps that follow the
// connection and the shared routines that use it. Each test gets its own host file and a new
// module from SetUp; makeModule replaces that module when a test needs other settings. Opening
// Database1 sets off the role, language and company steps, and loginError turns their outcome into
// a text to compare. Rows go into the host file through host.exec, while the routines read them
// over the module's connection. inject adds a row that makes the named server routine fail, which
// is how a single step is made to break.
class FrameDatabase : public testing::Test {
protected:
    ztest::HostDbFile host;
    std::unique_ptr<TDataModule_Library> dm;

    // A data module that logs in by itself to the host file with the installation's settings.
    void
    makeModule(const QString &rolePassword = QString::fromLatin1(ztest::HostDbFile::kRolePassword),
               const QStringList &problems = {}) {
        zelta::InstallationSettings s;
        s.problems = problems;
        s.userName = QStringLiteral("DEMO");
        // The embedded driver takes the server name as the path of the file to open.
        s.serverName = host.path();
        s.driver = QStringLiteral("SQLITE");
        s.rolePassword = rolePassword;
        // The assignment below would build the new module before freeing the old one, so without
        // this reset two would exist for a moment.
        dm.reset(); // one connection component holds the alias at a time
        dm = std::make_unique<TDataModule_Library>(nullptr, s);
    }
    void SetUp() override { makeModule(); }
    // The failure repeats at every log-in until its row is deleted, even after makeModule has
    // built another module, because it lives in the host file.
    void inject(const char *routine, const char *message) {
        host.exec("insert into zelta.falha_simulada (rotina, mensagem) values (:p1, :p2)",
                  {QString::fromLatin1(routine), QString::fromLatin1(message)});
    }
    // The error the self-login raises, or "" when it logs in.
    QString loginError() {
        // Only a DatabaseError becomes a text; an exception of another type goes on and fails the
        // test.
        try {
            dm->Database1->open();
            return {};
        } catch (const zdb::DatabaseError &e) {
            return e.message();
        }
    }
};

TEST_F(FrameDatabase, AfterConnectSetsNlsAndTheDefaultCompany) {
    struct Case {
        const char *name;
        const char *line; // DEFAULT COMPANY line, or null for none
        int company;
    } cases[] = {
        {"as created", "DEFAULT COMPANY=1", 1},
        {"the host's company", "DEFAULT COMPANY=7", 7},
        {"not a number", "DEFAULT COMPANY=x", 1},
        {"missing", nullptr, 1},
    };
    for (const Case &c : cases) {
        QStringList params = dm->Database1->params();
        // The old line is taken out first, so that a case replaces it instead of adding a second
        // one, and the null case leaves none.
        params.removeIf([](const QString &l) { return l.startsWith("DEFAULT COMPANY="); });
        if (c.line != nullptr) {
            params << QString::fromLatin1(c.line);
        }
        // The company is set as part of connecting, so the session is closed for the changed line
        // to take effect at the next open.
        dm->Database1->close();
        dm->Database1->setParams(params);
        ASSERT_EQ(loginError(), QString()) << c.name;
        // The company follows the line when it is a number, 7 for example; a line that is not a
        // number or is missing gives company 1.
        EXPECT_EQ(GetEmpresaAtual(), QVariant(static_cast<qint32>(c.company))) << c.name;
    }
    // The national-language parameters: implicit date text is DD/MM/YYYY now.
    zdb::Query q;
    q.setAliasName(QStringLiteral("Data_Base"));
    // to_char has no mask here, so its text follows the session's date format; with day 09 and
    // month 03 a swapped order would show.
    q.sql().add(QStringLiteral("select to_char(to_date('09/03/2024', 'DD/MM/YYYY')) D from dual"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("D")).asString(), QStringLiteral("09/03/2024"));
}

TEST_F(FrameDatabase, AfterConnectRunsRoleThenNlsThenCompanyAndStopsAtTheFirstFailure) {
    // Every step fails: the error that surfaces tells which step ran first.
    inject("ZELTA.SET_NLS_PARAMETERS", "ORA-20010: nls falhou");
    inject("ZELTA.PKG_ZELTA.SET_EMPRESA", "ORA-20011: empresa falhou");
    // A wrong role password adds a failure to the first step, while the two injected ones wait
    // behind it.
    makeModule(QStringLiteral("SENHA0ERRADA"));
    const QString roleError = loginError();
    EXPECT_TRUE(roleError.contains(QStringLiteral("ORA-01979"))) << roleError.toStdString();
    EXPECT_FALSE(roleError.contains(QStringLiteral("SENHA0ERRADA"))) << "never the password";
    EXPECT_FALSE(dm->Database1->connected()) << "a half set-up session is not kept";

    // Back to the right role password: the role step passes and the language step is now the first
    // to fail.
    makeModule();
    EXPECT_TRUE(loginError().contains(QStringLiteral("nls falhou")));
    host.exec("delete zelta.falha_simulada where rotina = 'ZELTA.SET_NLS_PARAMETERS'");
    // The same module is opened again after its failed log-in, which works because the failure
    // left the connection closed.
    EXPECT_TRUE(loginError().contains(QStringLiteral("empresa falhou")));
    host.exec("delete zelta.falha_simulada");
    EXPECT_EQ(loginError(), QString());
}

// Passwords of a settings file that others may read are left out: the log-in says why.
TEST_F(FrameDatabase, AMissingRolePasswordIsExplainedByTheSettingsProblems) {
    const QString problem = QStringLiteral(
        "O arquivo de configurações /x/installation.ini pode ser lido ou alterado por outros "
        "usuários; as senhas dele não serão usadas enquanto ele não for só do dono.");
    // The empty value is passed explicitly, since leaving the argument out would give the host's
    // valid role password.
    makeModule(QString(), {problem});
    const QString error = loginError();
    EXPECT_TRUE(error.startsWith(QStringLiteral("A senha do papel ZELTA_USER")))
        << error.toStdString();
    EXPECT_TRUE(error.endsWith(problem)) << error.toStdString();

    // With no problems recorded, the message must not blame the settings file.
    makeModule(QString());
    EXPECT_FALSE(loginError().contains(QStringLiteral("arquivo de configurações")));
}

TEST_F(FrameDatabase, SetEmpresaAndGetEmpresaAtual) {
    ASSERT_EQ(loginError(), QString());
    dm->SetEmpresa(3);
    const QVariant company = GetEmpresaAtual();
    EXPECT_EQ(company.typeId(), QMetaType::Int);
    EXPECT_EQ(company.toInt(), 3);
}

TEST_F(FrameDatabase, GetNomeEmpresaUpperCasesOnlyPlainLetters) {
    host.exec("insert into zelta_fis.empresa (codigo_empresa, razao_social, nome_fantasia, sif) "
              "values (1, 'São Paulo Carnes Ltda', 'SP Carnes', 1234)");
    // Only a to z change: the ã of São keeps its case while the letters around it are raised,
    // which gives SãO.
    EXPECT_EQ(GetNomeEmpresa(1), QStringLiteral("SãO PAULO CARNES LTDA"));
    EXPECT_EQ(GetNomeEmpresa(99), QString()) << "no such company";
}

TEST_F(FrameDatabase, GetValorCampoBindsTheKeyAsTextAndParenthesisesTheCondition) {
    // Restores the process's format settings when the test ends, so the comma set below doesn't
    // reach other tests.
    zelta::FormatSettingsGuard formats;
    zelta::FormatSettings::current().decimalSeparator = u',';
    host.exec("insert into zelta.zelta_session (name, c_value, n_value) values "
              "('12345', 'doze mil', 1)");
    host.exec("insert into zelta.zelta_session (name, c_value, n_value) values "
              "('1,5', 'um e meio', 2)");
    const QString table = QStringLiteral("zelta.zelta_session");
    const QString value = QStringLiteral("c_value");
    const QString key = QStringLiteral("name");
    struct Case {
        const char *name;
        const char *condition;
        QVariant key;
        QVariant expected;
    } cases[] = {
        {"numeric key bound as its text", "", QVariant(12345), QVariant("doze mil")},
        // A number with decimals travels as text with the process's separator: only the text
        // '1,5' matches the text column.
        {"decimal key", "", QVariant(1.5), QVariant("um e meio")},
        {"condition that keeps the row", "n_value = 1", QVariant(12345), QVariant("doze mil")},
        {"condition that drops the row", "n_value = 2", QVariant(12345), QVariant()},
        // In parentheses after AND the OR can't widen the key's filter.
        {"condition with OR", "1 = 0 OR 1 = 1", QVariant(QStringLiteral("nenhum")), QVariant()},
        {"no row", "", QVariant(QStringLiteral("nenhum")), QVariant()},
    };
    for (const Case &c : cases) {
        // For the OR case, a filter without parentheses would read as (key matches AND 1 = 0) OR 1
        // = 1 and let every row through; with them no row is named nenhum, so the result is null.
        const QVariant got =
            GetValorCampo(table, value, key, QString::fromLatin1(c.condition), c.key);
        // Nullness is compared on its own, because a null value and an empty text give the same
        // string.
        EXPECT_EQ(got.isNull(), c.expected.isNull()) << c.name;
        if (!c.expected.isNull()) {
            EXPECT_EQ(got.toString(), c.expected.toString()) << c.name;
        }
    }
    const QVariant number = GetValorCampo(table, QStringLiteral("n_value"), key, {}, 12345);
    EXPECT_EQ(number.typeId(), QMetaType::Double) << "a NUMBER column comes back as a float";
    EXPECT_EQ(number.toDouble(), 1.0);
}

TEST_F(FrameDatabase, GetDataServidorIsTheServersClock) {
    const zelta::DateTime before = zelta::now();
    const zelta::DateTime server = GetDataServidor();
    // The server's reading is taken between two local ones, so it must lie between them give or
    // take a second. Times count in days, hence 1.0 / 86400. A clock cut to whole seconds may read
    // 10:00:00 just after the local one read 10:00:00.7.
    const zelta::DateTime after = zelta::now();
    // The embedded server's clock is this computer's, to the second.
    EXPECT_GE(server, before - 1.0 / 86400);
    EXPECT_LE(server, after + 1.0 / 86400);
}

TEST_F(FrameDatabase, GetParametrosSessaoReadsInOrderAndConsumesOnlyBdeRows) {
    // The third value is the position: this row goes in first with 2 and the user name second with
    // 1, yet the user name comes out first.
    host.exec("insert into zelta.zelta_session (name, c_value, n_value) values (:p1, :p2, :p3)",
              {"*BDE*LANGUAGE", "2", "2"});
    host.exec("insert into zelta.zelta_session (name, c_value, n_value) values (:p1, :p2, :p3)",
              {"*BDE*USER NAME", "DEMO", "1"});
    // The marker is removed wherever it stands in the name, so this one becomes SQLPASSTHRU MODE,
    // and the null value leaves nothing after the equals sign.
    host.exec("insert into zelta.zelta_session (name, c_value, n_value) values (:p1, null, :p2)",
              {"*BDE*SQLPASSTHRU*BDE* MODE", "3"});
    // Its position 0 would put this row at the head of the result if the marker were matched
    // without regard to case.
    host.exec("insert into zelta.zelta_session (name, c_value, n_value) values (:p1, :p2, :p3)",
              {"*bde*MINUSCULO", "x", "0"});
    host.exec("insert into zelta.zelta_session (name, c_value, n_value) values (:p1, :p2, :p3)",
              {"OUTRO*BDE*", "y", "4"});

    EXPECT_EQ(GetParametrosSessao(),
              QStringLiteral("USER NAME=DEMO\r\nLANGUAGE=2\r\nSQLPASSTHRU MODE=\r\n"));
    EXPECT_EQ(host.rows("select name from zelta.zelta_session order by name"),
              (QStringList{"*bde*MINUSCULO", "OUTRO*BDE*"}))
        << "only names that begin with the literal *BDE* are read and deleted";
    // Reading uses the rows up, so a caller has to keep the text from the first call.
    EXPECT_EQ(GetParametrosSessao(), QString()) << "a second call finds none";
}

} // namespace
