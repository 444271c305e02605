// The shell against a real embedded database: a script's results in CSV and as a table (by the
// session's NLS settings), changes pending until COMMIT, the stop at the first failing
// statement (pending changes rolled back, or kept in autocommit mode), and the command line of
// the built binary (arguments, -c, standard input, exit codes).
#include "Shell.h"

#include "support/FifoOutput.h"
#include "support/ScratchSettings.h"
#include "support/XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

namespace zsql {

namespace {

// gtest builds a new fixture for each test, so every test starts with an empty folder. Within one
// test, the shells and processes share test.db one after another, and a later one sees only what
// an earlier one committed.
class ShellTest : public ::testing::Test {
protected:
    QString path() const { return dir_.filePath(QStringLiteral("test.db")); }

    struct Run {
        int exitCode;
        std::string out;
        std::string err;
    };
    // Runs one script in a shell of its own and collects what it wrote. On a test's first call the
    // file does not exist yet and the open must succeed all the same. The streams are declared
    // before the shell, so they outlive it, and their text is copied before the shell is
    // destroyed.
    Run script(const std::string &input, OutputMode mode = OutputMode::Csv,
               bool autoCommit = false) {
        std::ostringstream out;
        std::ostringstream err;
        Shell shell(out, err, mode, autoCommit);
        EXPECT_TRUE(shell.open(path(), true));
        std::istringstream in(input);
        const int code = shell.runScript(in);
        return {code, out.str(), err.str()};
    }

    QTemporaryDir dir_;
};

// Five lines, a count the line number in StopsAtTheFirstFailureAndRollsBackWhatIsPending depends
// on. The statements use both terminators, ';' and a '/' line, and the rows bring a comma, double
// quotes, an accent, a fraction, a date at noon and nulls.
const char *kSetUp = "CREATE TABLE T (CODIGO NUMBER, NOME VARCHAR2(40), DATA DATE);\n"
                     "INSERT INTO T VALUES (1, 'Frigorífico \"Sul\", Ltda',\n"
                     "  TO_DATE('09/03/2023 12:00:00', 'DD/MM/YYYY HH24:MI:SS'));\n"
                     "INSERT INTO T VALUES (2.5, NULL, NULL)\n"
                     "/\n";

TEST_F(ShellTest, CsvOfAScript) {
    const Run run = script(std::string(kSetUp) + "SELECT CODIGO, NOME, DATA FROM T\n"
                                                 "ORDER BY CODIGO;\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // A field holding a comma or a quote is wrapped in quotes with its inner quotes doubled. A
    // null is an empty field, so the second row's two nulls leave "2.5,,".
    EXPECT_EQ(run.out, "CODIGO,NOME,DATA\r\n"
                       "1,\"Frigorífico \"\"Sul\"\", Ltda\",2023-03-09 12:00:00\r\n"
                       "2.5,,\r\n");
}

// Numbers a program reads back: no exponent, every digit a whole number holds (18 of them).
TEST_F(ShellTest, CsvNumbersAsOracleShowsThem) {
    // 12345678901234567 is odd and above 2^53 (9007199254740992), where a double holds only even
    // whole numbers, so a detour through double would change its last digit.
    const Run csv = script("select 100000 a, -100000 b, 1e15 c, 12345678901234567 d, 0.5 e "
                           "from dual;\n");
    EXPECT_EQ(csv.exitCode, 0) << csv.err;
    EXPECT_EQ(csv.out, "A,B,C,D,E\r\n100000,-100000,1000000000000000,12345678901234567,0.5\r\n");
    // The table as TO_CHAR prints: whole numbers with all their digits, '.5' without a zero.
    const Run table = script("select 12345678901234567 d, 0.5 e from dual;\n", OutputMode::Table);
    // Each column is as wide as the longer of its heading and its widest cell: 17 for D, 2 for E
    // because of ".5". Numbers and their headings are right-aligned.
    EXPECT_EQ(table.out, "                D  E\n"
                         "----------------- --\n"
                         "12345678901234567 .5\n"
                         "(1 linha)\n");
}

TEST_F(ShellTest, AlignedTableByTheSessionsNlsSettings) {
    // The first ALTER SESSION drops the seconds from the date, the second makes the comma the
    // decimal character: 1 / 10 prints as ",1" and 2.5 / 10 as ",25". The null date is padded with
    // blanks, so the last column stays aligned.
    const Run run = script(std::string(kSetUp) +
                               "ALTER SESSION SET NLS_DATE_FORMAT = 'DD/MM/YYYY HH24:MI';\n"
                               "ALTER SESSION SET NLS_NUMERIC_CHARACTERS = ',.';\n"
                               "SELECT CODIGO, DATA, CODIGO / 10 AS D FROM T ORDER BY CODIGO;",
                           OutputMode::Table);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Oracle's shell: no leading zero before the decimal character.
    EXPECT_EQ(run.out, "CODIGO DATA               D\n"
                       "------ ---------------- ---\n"
                       "     1 09/03/2023 12:00  ,1\n"
                       "   2,5                  ,25\n"
                       "(2 linhas)\n");
}

// Rows are printed as they are fetched: those before a row that fails are out, then the error.
TEST_F(ShellTest, CsvRowsBeforeAFailingRowArePrinted) {
    // Levels 1 to 2499 convert '1'; level 2500 is the first to convert 'x' and raises ORA-01722,
    // well into the result but before its end at 3000.
    const Run run = script("select level n, to_number(case when level < 2500 then '1' else 'x' "
                           "end) x from dual connect by level <= 3000;\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("ORA-01722"), std::string::npos) << run.err;
    // Calling rfind with position 0 can match only at the start, which makes it a prefix test.
    EXPECT_EQ(run.out.rfind("N,X\r\n1,1\r\n2,1\r\n", 0), 0u) << run.out.substr(0, 40);
    // Nothing may follow row 2499 in the output, neither part of the failing row nor the error
    // text. The size test below keeps the unsigned subtraction from wrapping round on a short
    // output.
    EXPECT_TRUE(run.out.ends_with("\r\n2499,1\r\n"))
        << run.out.substr(run.out.size() > 40 ? run.out.size() - 40 : 0);
}

TEST_F(ShellTest, ChangesStayPendingUntilCommitAndTheNormalEndCommits) {
    // CREATE TABLE commits by itself, so ROLLBACK removes the two inserted rows but not the table.
    // Row 3 has no COMMIT after it and is kept only because the script ends normally.
    const Run run = script(std::string(kSetUp) + "ROLLBACK;\n"
                                                 "INSERT INTO T VALUES (3, 'c', NULL);\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // A second shell reads the file, so it sees committed data only: one row, whose code is 3.
    const Run check = script("SELECT COUNT(*) AS N, MAX(CODIGO) AS M FROM T;");
    EXPECT_EQ(check.out, "N,M\r\n1,3\r\n") << "the rolled-back rows are gone, the last one kept";
}

TEST_F(ShellTest, StopsAtTheFirstFailureAndRollsBackWhatIsPending) {
    const Run run = script(std::string(kSetUp) + "INSERT INTO T VALUES (3, 'c', NULL);\n"
                                                 "\n"
                                                 "INSERT INTO NAO_EXISTE VALUES (4);\n"
                                                 "INSERT INTO T VALUES (5, 'e', NULL);\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("linha 8"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("NAO_EXISTE"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("rollback"), std::string::npos) << run.err;
    // The table (DDL commits) stays; the pending rows went with the rollback.
    const Run check = script("SELECT COUNT(*) AS N FROM T;");
    EXPECT_EQ(check.out, "N\r\n0\r\n");
}

TEST_F(ShellTest, AutocommitKeepsWhatRanBeforeTheFailure) {
    // Each insert of the set-up has committed by itself, so the failure finds nothing pending: the
    // message must not speak of a rollback, and both rows are there afterwards.
    const Run run =
        script(std::string(kSetUp) + "INSERT INTO NAO_EXISTE VALUES (4);\n", OutputMode::Csv, true);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.find("rollback"), std::string::npos) << run.err;
    const Run check = script("SELECT COUNT(*) AS N FROM T;");
    EXPECT_EQ(check.out, "N\r\n2\r\n");
}

TEST_F(ShellTest, OpenFailureIsReported) {
    std::ostringstream out;
    std::ostringstream err;
    Shell shell(out, err, OutputMode::Csv);
    // The parent folders do not exist either. The failure comes back as false with the reason on
    // the error stream, not as an exception.
    EXPECT_FALSE(shell.open(dir_.filePath(QStringLiteral("no/such/dir/x.db"))));
    EXPECT_NE(err.str().find("Não foi possível abrir"), std::string::npos);

    // A data source that does not exist: the driver manager's reason, said once.
    ztest::useScratchSettings(dir_);
    // ODBCINI names the user's data source file for the driver manager. Pointing it into the
    // temporary folder keeps the machine's own sources out of the test; it is unset after the call
    // because the environment is shared by the whole process.
    qputenv("ODBCINI", dir_.filePath(QStringLiteral("odbc.ini")).toUtf8());
    std::ostringstream odbcErr;
    Shell odbc(out, odbcErr, OutputMode::Csv);
    EXPECT_FALSE(odbc.openOdbc(QStringLiteral("DSN=ZeltaNenhuma")));
    qunsetenv("ODBCINI");
    const std::string said = odbcErr.str();
    // The first and the last occurrence at the same position mean the phrase is not repeated.
    EXPECT_EQ(said.find("Não foi possível conectar"), said.rfind("Não foi possível conectar"))
        << said;
    // IM002 is the driver manager's own state for a data source name it cannot find, so no
    // database driver is needed here.
    EXPECT_NE(said.find("(SQLSTATE IM002)"), std::string::npos) << said;
}

// The built binary.
struct Process {
    int exitCode;
    QString out;
    QString err;
};
// Runs the binary to its end. Closing the write channel gives it end of file on standard input;
// without that, a run that reads its script from there would wait until the 60-second limit. The
// output is decoded as UTF-8 because the messages carry accents.
Process zsql(const QStringList &args, const QByteArray &input = {}) {
    QProcess p;
    p.start(QStringLiteral(ZSQL_BINARY), args);
    p.write(input);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

TEST_F(ShellTest, CommandLine) {
    const QString db = path();
    // A mistyped file name must not leave an empty database behind.
    const Process missing = zsql({db}, kSetUp);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("não encontrado")))
        << missing.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(db));
    // This run ends normally and so commits; the processes below all work on the table and the two
    // rows it leaves.
    const Process created = zsql({db, QStringLiteral("--create")}, kSetUp);
    EXPECT_EQ(created.exitCode, 0) << created.err.toStdString();

    const Process csv =
        zsql({db, QStringLiteral("-c"), QStringLiteral("SELECT CODIGO FROM T ORDER BY CODIGO"),
              QStringLiteral("--csv")});
    EXPECT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    EXPECT_EQ(csv.out, QStringLiteral("CODIGO\r\n1\r\n2.5\r\n"));

    const Process failing =
        zsql({db, QStringLiteral("-c"), QStringLiteral("SELECT X FROM NAO_EXISTE;")});
    EXPECT_EQ(failing.exitCode, 1);
    // Whoever reads standard output must get rows or nothing; the error text belongs on the other
    // stream.
    EXPECT_TRUE(failing.out.isEmpty());
    EXPECT_TRUE(failing.err.contains(QStringLiteral("NAO_EXISTE"))) << failing.err.toStdString();

    // With --autocommit the insert commits before the failing statement stops the run.
    const Process autocommit =
        zsql({db, QStringLiteral("--autocommit")},
             "INSERT INTO T VALUES (9, 'i', NULL);\nSELECT X FROM NAO_EXISTE;\n");
    EXPECT_EQ(autocommit.exitCode, 1);
    // Another process does the counting, so the row with code 9 shows only if it was committed.
    // Just the end of the output is compared, which leaves the heading of the unnamed COUNT(*)
    // column out of the test.
    const Process kept =
        zsql({db, QStringLiteral("-c"), QStringLiteral("SELECT COUNT(*) FROM T WHERE CODIGO = 9"),
              QStringLiteral("--csv")});
    EXPECT_TRUE(kept.out.endsWith(QStringLiteral("\r\n1\r\n"))) << kept.out.toStdString();

    // Exit code 2 is kept for a wrong command line, apart from 1 for a statement or file that
    // fails: here no arguments, -c without its statement, and an unknown option.
    for (const QStringList &bad : {QStringList{}, QStringList{db, QStringLiteral("-c")},
                                   QStringList{db, QStringLiteral("--xyz")}}) {
        const Process usage = zsql(bad);
        EXPECT_EQ(usage.exitCode, 2);
        EXPECT_TRUE(usage.err.contains(QStringLiteral("uso: zsql"))) << usage.err.toStdString();
    }
}

// --xlsx: the query's result as the export workbook, and nothing written when it fails.
TEST_F(ShellTest, CommandLineWorkbook) {
    const QString db = path();
    ASSERT_EQ(zsql({db, QStringLiteral("--create")}, kSetUp).exitCode, 0);
    const QString out = dir_.filePath(QStringLiteral("out.xlsx"));

    const Process written =
        zsql({db, QStringLiteral("-c"),
              QStringLiteral("SELECT CODIGO, NOME, DATA FROM T ORDER BY CODIGO"),
              QStringLiteral("--xlsx"), out});
    EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
    // The rows go to the file only, so standard output stays empty.
    EXPECT_TRUE(written.out.isEmpty());
    const ztest::XlsxReader book(out);
    EXPECT_EQ(book.sheetNames(), QStringList{QStringLiteral("Relatório")});
    const auto cells = book.cells(1);
    // A date is stored as a day number with the time as a fraction: 9 March 2023 is day 44994 and
    // noon adds .5. The null date is expected as 0 with a format that has no time part, while the
    // null name in row 3 is not listed because it gets no cell.
    const struct {
        const char *ref;
        const char *type; // "" = number
        QString value;
        const char *format;
    } expected[] = {
        {"A1", "inlineStr", "CODIGO", ""},
        {"B1", "inlineStr", "NOME", ""},
        {"C1", "inlineStr", "DATA", ""},
        {"A2", "", "1", ""},
        {"B2", "inlineStr", "Frigorífico \"Sul\", Ltda", ""},
        {"C2", "", "44994.5", "dd/mm/yyyy hh:mm:ss"}, // 09/03/2023 12:00
        {"A3", "", "2.5", ""},
        {"C3", "", "0", "dd/mm/yyyy"}, // null date
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.ref);
        ASSERT_TRUE(cells.contains(e.ref));
        EXPECT_EQ(cells[e.ref].type, e.type);
        EXPECT_EQ(cells[e.ref].value, e.value);
        EXPECT_EQ(cells[e.ref].format, e.format);
    }
    // Three headings, three cells in the first row and two in the second, where B3 is missing.
    EXPECT_EQ(cells.size(), 3 + 3 + 2);

    // A failing query leaves the earlier workbook; a command that is not one query is refused.
    QFile before(out);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    // The good workbook is the reference: after all the failing commands below, the file must
    // still match it byte for byte.
    const QByteArray bytes = before.readAll();
    // The cases fail at different moments: an unknown table, a statement that is no query, two
    // queries in one command, and a query whose first 899 rows convert before row 900 raises the
    // error.
    for (const QString &bad :
         {QStringLiteral("SELECT X FROM NAO_EXISTE"), QStringLiteral("DELETE FROM T"),
          QStringLiteral("SELECT 1 FROM DUAL;\nSELECT 2 FROM DUAL;"),
          // fails after rows were written into the workbook
          QStringLiteral("SELECT TO_NUMBER(CASE WHEN LEVEL < 900 THEN '1' ELSE 'x' END) N FROM "
                         "DUAL CONNECT BY LEVEL <= 1000")}) {
        const Process failing =
            zsql({db, QStringLiteral("-c"), bad, QStringLiteral("--xlsx"), out});
        EXPECT_EQ(failing.exitCode, 1) << bad.toStdString();
        EXPECT_FALSE(failing.err.isEmpty()) << bad.toStdString();
    }
    QFile after(out);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
    // Hidden files are listed too, so a temporary file left behind by one of the failed runs would
    // show up here.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("out.xlsx"), QStringLiteral("test.db")}));
    // The DELETE was refused, not run.
    EXPECT_EQ(zsql({db, QStringLiteral("-c"), QStringLiteral("SELECT COUNT(*) N FROM T"),
                    QStringLiteral("--csv")})
                  .out,
              QStringLiteral("N\r\n2\r\n"));

    // These are wrong command lines, hence 2 and not 1: --xlsx without -c, --xlsx without a file
    // name, and --csv together with --xlsx.
    for (const QStringList &bad :
         {QStringList{db, QStringLiteral("--xlsx"), out},
          QStringList{db, QStringLiteral("-c"), QStringLiteral("SELECT 1 FROM DUAL"),
                      QStringLiteral("--xlsx")},
          QStringList{db, QStringLiteral("-c"), QStringLiteral("SELECT 1 FROM DUAL"),
                      QStringLiteral("--csv"), QStringLiteral("--xlsx"), out}}) {
        EXPECT_EQ(zsql(bad).exitCode, 2) << bad.join(u' ').toStdString();
    }
}

// Two programs writing the same file at once, each statement committing by itself: a writer
// takes the file's write lock when it begins, waits its turn, and neither fails.
TEST_F(ShellTest, TwoWritersAtOnceBothFinish) {
    const QString db = path();
    ASSERT_EQ(zsql({db, QStringLiteral("--create")}, kSetUp).exitCode, 0);
    // Each writer changes a row of its own, so the two compete for the file and not for a value,
    // and the final content does not depend on who goes first.
    QByteArray updates[2];
    for (int i = 0; i < 500; ++i) {
        updates[0] += "UPDATE T SET NOME = 'a" + QByteArray::number(i) + "' WHERE CODIGO = 1;\n";
        updates[1] += "UPDATE T SET NOME = 'b" + QByteArray::number(i) + "' WHERE CODIGO = 2.5;\n";
    }
    QProcess writers[2];
    // Both processes are started before either gets its script, so that their runs overlap.
    for (int w = 0; w < 2; ++w) {
        writers[w].start(QStringLiteral(ZSQL_BINARY), {db, QStringLiteral("--autocommit")});
    }
    for (int w = 0; w < 2; ++w) {
        ASSERT_TRUE(writers[w].waitForStarted());
        writers[w].write(updates[w]);
        writers[w].closeWriteChannel();
    }
    // The second writer keeps running while the first is waited for, so the order of this loop
    // does not serialise them.
    for (int w = 0; w < 2; ++w) {
        SCOPED_TRACE(w);
        EXPECT_TRUE(writers[w].waitForFinished(120000));
        EXPECT_EQ(writers[w].exitCode(), 0) << writers[w].readAllStandardError().toStdString();
    }
    const Process last =
        zsql({db, QStringLiteral("-c"), QStringLiteral("SELECT NOME FROM T ORDER BY CODIGO"),
              QStringLiteral("--csv")});
    // The counters run from 0 to 499, so these are each writer's last updates; an update lost to
    // the other writer would show here.
    EXPECT_EQ(last.out, QStringLiteral("NOME\r\na499\r\nb499\r\n"));
}

// --xlsx into a pipe streams the finished workbook into it; the database itself is refused
// and left as it was; a killed run's temporary file goes, another file stays.
TEST_F(ShellTest, CommandLineWorkbookIntoAPipeTheDatabaseAndBesideLeftovers) {
    const QString db = path();
    ASSERT_EQ(zsql({db, QStringLiteral("--create")}, kSetUp).exitCode, 0);
    const QStringList query{db, QStringLiteral("-c"), QStringLiteral("SELECT CODIGO FROM T"),
                            QStringLiteral("--xlsx")};

    // The path is both the --xlsx argument and the pipe the helper reads from.
    const QString fifo = dir_.filePath(QStringLiteral("pipe.xlsx"));
    const ztest::FifoRun piped =
        ztest::runIntoFifo(QStringLiteral(ZSQL_BINARY), QStringList(query) << fifo, fifo);
    ASSERT_TRUE(piped.made);
    EXPECT_EQ(piped.exitCode, 0) << piped.err.toStdString();
    EXPECT_TRUE(piped.received.startsWith("PK")) << "a zip container";
    // A finished file renamed over this path would have turned it into a regular file.
    EXPECT_FALSE(QFileInfo(fifo).isFile()) << "still a pipe";

    QFile file(db);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // The output path is the database the query reads. The command line itself is well formed, so
    // the refusal exits with 1, not 2.
    const Process itself = zsql(QStringList(query) << db);
    EXPECT_EQ(itself.exitCode, 1);
    EXPECT_TRUE(itself.err.contains(QStringLiteral("mesmo arquivo"))) << itself.err.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared inside EXPECT_TRUE, so a mismatch does not print two whole database files.
    EXPECT_TRUE(file.readAll() == before);

    // Both names start like a temporary file for out.xlsx, but only the first has a six-character
    // ending. The next export must remove that one and leave the four-character one alone.
    for (const char *name : {".out.xlsx.Ab12Cd", ".out.xlsx.nota"}) {
        QFile f(dir_.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString out = dir_.filePath(QStringLiteral("out.xlsx"));
    EXPECT_EQ(zsql(QStringList(query) << out).exitCode, 0);
    // Qt counts a pipe as a system file, so without QDir::System pipe.xlsx would be missing from
    // the list; the names starting with a dot need QDir::Hidden.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
              (QStringList{".out.xlsx.nota", "out.xlsx", "pipe.xlsx", "test.db"}));
}

} // namespace

} // namespace zsql
