// Every program of bin/ started as a user would, headless: --help answered on standard output
// before anything opens, a bad argument refused on standard error, each demo run through to its
// pictures, so that none of them breaks unseen, and the host and the batch report logging in to
// a throw-away PostgreSQL server. Each run has its own settings file, home and XDG folders in a
// scratch folder.
#include "support/SharedPostgres.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const testing::Environment *const kServerEnvironment =
    testing::AddGlobalTestEnvironment(new ztest::SharedServerEnvironment);

struct Outcome {
    bool finished;
    int exitCode;
    QString out;
    QString err;
};

class ProgramsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        for (const char *sub : {"home", "config", "data", "cache", "runtime", "out"}) {
            ASSERT_TRUE(QDir(scratch.path()).mkpath(QString::fromLatin1(sub)));
        }
        QFile::setPermissions(path("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
    }

    QString path(const char *name) const { return scratch.filePath(QString::fromLatin1(name)); }

    Outcome run(const char *program, const QStringList &arguments,
                const QStringList &settings = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ZELTA_SETTINGS"), path("config/zelta.ini"));
        env.insert(QStringLiteral("HOME"), path("home"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), path("data"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), path("cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("runtime"));
        for (const char *var : {"ZELTA_DB_USER", "ZELTA_DB_PASSWORD", "ZELTA_DB_SERVER",
                                "ZELTA_DB_DRIVER", "ZELTA_ROLE_PASSWORD"}) {
            env.remove(QString::fromLatin1(var));
        }
        for (const QString &setting : settings) { // NAME=VALUE
            env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        }
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(path("out"));
        p.start(QString::fromLocal8Bit(program), arguments);
        // Generous: under the sanitizers a demo takes many times its usual few seconds.
        const bool finished = p.waitForFinished(300000);
        if (!finished) {
            p.kill();
            p.waitForFinished();
        }
        return {finished && p.exitStatus() == QProcess::NormalExit, p.exitCode(),
                QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    QTemporaryDir scratch;
};

struct Program {
    const char *name;
    const char *binary;
};

const Program kPrograms[] = {
    {"r206-print", BIN_R206_PRINT},
    {"r206-shots", BIN_R206_SHOTS},
    {"zdb-smoke", BIN_ZDB_SMOKE},
    {"zelta-demo-db", BIN_ZELTA_DEMO_DB},
    {"zelta-soap", BIN_ZELTA_SOAP},
    {"zsql", BIN_ZSQL},
    {"zelta-host", BIN_ZELTA_HOST},
    {"zelta-preview-demo", BIN_ZELTA_PREVIEW_DEMO},
    {"zelta-lookup-demo", BIN_ZELTA_LOOKUP_DEMO},
    {"zelta-form-bases-demo", BIN_ZELTA_FORM_BASES_DEMO},
    {"zelta-errors-demo", BIN_ZELTA_ERRORS_DEMO},
};

TEST_F(ProgramsTest, HelpIsTheUsageOnStandardOutput) {
    for (const Program &p : kPrograms) {
        for (const QString &option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
            const std::string what = std::string(p.name) + " " + option.toStdString();
            const Outcome r = run(p.binary, {option});
            ASSERT_TRUE(r.finished) << what;
            EXPECT_EQ(r.exitCode, 0) << what;
            EXPECT_TRUE(r.out.startsWith(QStringLiteral("uso: ") + QString::fromLatin1(p.name),
                                         Qt::CaseInsensitive))
                << what << ": " << r.out.toStdString();
            EXPECT_TRUE(r.err.isEmpty()) << what << ": " << r.err.toStdString();
        }
    }
    // Asking for help opens nothing, not even the demo database it would otherwise make.
    EXPECT_TRUE(QDir(path("data")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    EXPECT_TRUE(QDir(path("out")).isEmpty());
}

TEST_F(ProgramsTest, ABadArgumentIsRefusedOnStandardError) {
    for (const Program &p : kPrograms) {
        const QString name = QString::fromLatin1(p.name);
        // The demos take what they are given; the tools and the host check their arguments.
        if (name.endsWith(QLatin1String("-demo")) || name == QLatin1String("r206-shots") ||
            name == QLatin1String("zdb-smoke")) {
            continue;
        }
        const Outcome r = run(p.binary, {QStringLiteral("--nada")});
        ASSERT_TRUE(r.finished) << p.name;
        EXPECT_EQ(r.exitCode, 2) << p.name;
        EXPECT_TRUE(r.out.isEmpty()) << p.name << ": " << r.out.toStdString();
        EXPECT_FALSE(r.err.isEmpty()) << p.name;
    }
}

// The pictures a demo saved: every name expected, each file non-empty, and at least one.
void expectPictures(const QDir &dir, const QString &pattern, const QStringList &expected,
                    const char *program) {
    const QFileInfoList found = dir.entryInfoList({pattern}, QDir::Files);
    EXPECT_FALSE(found.isEmpty()) << program << ": no " << pattern.toStdString();
    for (const QFileInfo &f : found) {
        EXPECT_GT(f.size(), 0) << program << ": " << f.fileName().toStdString();
    }
    for (const QString &name : expected) {
        EXPECT_TRUE(dir.exists(name)) << program << ": " << name.toStdString();
    }
}

TEST_F(ProgramsTest, EveryDemoRunsHeadlessToItsPictures) {
    const QDir out(path("out"));
    const QString prefix = out.filePath(QStringLiteral("shot"));
    struct Demo {
        const char *binary;
        QStringList arguments;
        QString pattern;
        QStringList expected;
    };
    const Demo demos[] = {
        {BIN_ZELTA_PREVIEW_DEMO,
         {QStringLiteral("3"), QStringLiteral("--shot"), prefix + "-preview"},
         QStringLiteral("shot-preview-*.png"),
         {}},
        {BIN_ZELTA_ERRORS_DEMO,
         {QStringLiteral("--shot"), prefix + "-errors"},
         QStringLiteral("shot-errors-*.png"),
         {QStringLiteral("shot-errors-relatorio.pdf")}},
        {BIN_ZELTA_LOOKUP_DEMO,
         {QStringLiteral("--shot"), prefix + "-lookup"},
         QStringLiteral("shot-lookup-*.png"),
         {QStringLiteral("shot-lookup-open.png"), QStringLiteral("shot-lookup-search.png"),
          QStringLiteral("shot-lookup-g2.png"), QStringLiteral("shot-lookup-g1.png"),
          QStringLiteral("shot-lookup-report.png")}},
        {BIN_ZELTA_FORM_BASES_DEMO,
         {out.filePath(QStringLiteral("bases"))},
         QStringLiteral("bases/*.png"),
         {}},
    };
    for (const Demo &d : demos) {
        const Outcome r = run(d.binary, d.arguments);
        ASSERT_TRUE(r.finished) << d.binary;
        EXPECT_EQ(r.exitCode, 0) << d.binary << ": " << r.err.toStdString();
        const QString sub = QFileInfo(d.pattern).path();
        expectPictures(sub == QLatin1String(".") ? out : QDir(out.filePath(sub)),
                       QFileInfo(d.pattern).fileName(), d.expected, d.binary);
    }
}

TEST_F(ProgramsTest, TheHostOpensTheReportOnADemoDatabaseAndCloses) {
    const QString db = path("out/demo.db");
    const Outcome made = run(BIN_ZELTA_DEMO_DB, {db});
    ASSERT_TRUE(made.finished);
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    const Outcome host =
        run(BIN_ZELTA_HOST,
            {QStringLiteral("--db"), db, QStringLiteral("--close-after"), QStringLiteral("2")});
    ASSERT_TRUE(host.finished);
    EXPECT_EQ(host.exitCode, 0) << host.err.toStdString();
}

// PostgreSQL's role names keep their case: the log-in is the user name as typed (on the command
// line or in the settings), while the host's session rows keep it in upper case. The host's
// tables are stand-ins: the company check reads the session row. The report then stops at its
// company check, the host at its Oracle session set-up, which PostgreSQL does not run.
TEST_F(ProgramsTest, OnPostgreSqlTheLogInKeepsTheUserNamesCase) {
    ztest::PostgresServer &server = ztest::sharedServer();
    ztest::ZdbClient admin("POSTGRESQL", server.libpqParams("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"));
    for (const char *sql :
         {"create role \"Ana\" login", "create schema zelta",
          "create table zelta.zelta_session (name varchar(100), c_value varchar(4000), "
          "n_value numeric)",
          "create table zelta.usuario_empresa (usuario varchar(30), codigo_empresa numeric)",
          "insert into zelta.usuario_empresa values ('ANA', 1)",
          "create function zelta.permissao_empresa(numeric) returns numeric language sql as "
          "'select count(*) from zelta.usuario_empresa u join zelta.zelta_session s on "
          "s.c_value = u.usuario where s.name = ''*BDE*USER NAME'' and u.codigo_empresa = $1'",
          "create schema zelta_fis",
          "create table zelta_fis.empresa (codigo_empresa numeric, razao_social varchar(60))",
          "insert into zelta_fis.empresa values (1, 'Frigorífico Sul'), (7, 'Frigorífico Norte')",
          "grant usage on schema zelta, zelta_fis to \"Ana\"",
          "grant all on all tables in schema zelta, zelta_fis to \"Ana\""}) {
        ASSERT_EQ(admin.exec(sql), 0) << sql << ": " << admin.err;
    }
    const QString connection = server.libpqConnectionString();
    const QStringList report = {QStringLiteral("--postgres"),  connection,
                                QStringLiteral("--company"),   QStringLiteral("7"),
                                QStringLiteral("--load-list"), QStringLiteral("1"),
                                QStringLiteral("--pdf"),       path("out/r206.pdf")};
    const struct {
        const char *name;
        const char *binary;
        QStringList arguments;
        QStringList settings;
        const char *says;
        const char *sessionUser; // of the session rows; "<null>": none written
    } cases[] = {
        {"report, --user",
         BIN_R206_PRINT,
         QStringList(report) << "--user"
                             << "Ana",
         {},
         "A empresa 7 não está entre as empresas do usuário ANA.",
         "ANA"},
        {"report, the settings' user",
         BIN_R206_PRINT,
         report,
         {"ZELTA_DB_USER=Ana"},
         "A empresa 7 não está entre as empresas do usuário ANA.",
         "ANA"},
        {"report, another case",
         BIN_R206_PRINT,
         QStringList(report) << "--user"
                             << "ANA",
         {},
         "role \"ANA\" does not exist",
         "<null>"},
        {"host, --user",
         BIN_ZELTA_HOST,
         {"--postgres", connection, "--user", "Ana", "--close-after", "1"},
         {},
         "Não foi possível ajustar a sessão",
         "ANA"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(admin.exec("delete from zelta.zelta_session"), 0) << admin.err;
        const Outcome r = run(c.binary, c.arguments, c.settings);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        EXPECT_EQ(admin.value("select string_agg(c_value, ',' order by n_value) from "
                              "zelta.zelta_session where name = '*BDE*USER NAME'"),
                  c.sessionUser);
    }
}

} // namespace
