// The dialect's loadable extension (libzelta_oracle.so) in the sqlite3 shell, as a user would
// load it: on a host database it brings the ora_* functions and the host routines, the user
// name reaching ZELTA.PERMISSAO_EMPRESA through ora_session_set; a file that declares no
// module gets the functions only, and one that declares a module the extension lacks fails.
#include "support/HostDbFile.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

struct ShellRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs `script` in the sqlite3 shell on `path`, after loading the extension.
ShellRun runShell(const QString &path, const QString &script) {
    QProcess shell;
#ifdef ZDB_SHELL_PRELOAD
    // The shell itself is not ours to check for leaks.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(ZDB_SHELL_PRELOAD));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    shell.setProcessEnvironment(env);
#endif
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), path});
    if (!shell.waitForStarted()) {
        return {-1, {}, QStringLiteral("sqlite3 did not start")};
    }
    shell.write((QStringLiteral(".bail on\n.load ") + QStringLiteral(ZDB_EXTENSION_FILE) +
                 QStringLiteral("\n") + script)
                    .toUtf8());
    shell.closeWriteChannel();
    shell.waitForFinished();
    return {shell.exitCode(), QString::fromUtf8(shell.readAllStandardOutput()).trimmed(),
            QString::fromUtf8(shell.readAllStandardError()).trimmed()};
}

// A plain SQLite file, with `sql` run in it.
QString plainFile(const QTemporaryDir &dir, const char *sql) {
    const QString path = dir.filePath(QStringLiteral("plain.sqlite"));
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

TEST(SqliteExtension, TheShellLoadsItOnAHostDatabase) {
    ztest::HostDbFile host;
    host.exec("INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, SIF) "
              "VALUES (1, 'Frigorífico', 'F', 10)");
    host.exec("INSERT INTO ZELTA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('TESTE', 1)");
    // 45000 days after 30/12/1899 is 15/03/2023. Before ora_session_set the session has no
    // user, who then may work with company 1 only (compared in upper case).
    const ShellRun run = runShell(host.path(), QStringLiteral(R"(
select ora_to_char_date(45000, 'DD/MM/YYYY');
select "ZELTA.PERMISSAO_EMPRESA"(1);
select ora_session_set('USER NAME', 'teste');
select "ZELTA.PERMISSAO_EMPRESA"(1) || "ZELTA.PERMISSAO_EMPRESA"(2);
select instr(ora_host_routines(), 'ZELTA.PERMISSAO_EMPRESA' || char(9) || 'F' || char(9) || 'N' || char(9) || 'N' || char(10)) > 0;
)"));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("15/03/2023\n0\n\n10\n1")) << run.err.toStdString();
}

TEST(SqliteExtension, HostRoutinesComeOnlyWithTheModuleTheFileDeclares) {
    QTemporaryDir dir;
    const struct {
        const char *name;
        const char *setup;
        const char *script;
        int exitCode;
        const char *expected; // in the output, or in the errors when the run fails
    } cases[] = {
        {"no module declared: the dialect's functions only", "CREATE TABLE t (x)",
         "select ora_upper('abc');\nselect \"ZELTA.PKG_ZELTA.GET_EMPRESA\"();\n", 1,
         "no such function: ZELTA.PKG_ZELTA.GET_EMPRESA"},
        {"a module the extension does not carry fails the load",
         "CREATE TABLE zdb_host_module (name TEXT PRIMARY KEY);"
         "INSERT INTO zdb_host_module VALUES ('outro_modulo')",
         "select 1;\n", 1, "o módulo de objetos do banco outro_modulo não faz parte"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dir.filePath(QStringLiteral("plain.sqlite")));
        const ShellRun run = runShell(plainFile(dir, c.setup), QString::fromUtf8(c.script));
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.expected)) ||
                    run.err.contains(QString::fromUtf8(c.expected)))
            << run.out.toStdString() << "\n"
            << run.err.toStdString();
    }
}

} // namespace
