// The demo generator: its command line, its determinism, and the cases its data must hold for
// the report (checked in the stored data, and through the report statement on the showcase).
#include "../../hostdb/ExpectedRows.h"
#include "DemoDatabase.h"
#include "reports/r206/R206Statements.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>

using namespace hostdbtest;

namespace {

// A read-only native look at a generated file.
class NativeFile {
public:
    // Opens without SQLITE_OPEN_CREATE, so looking at a path that holds no file never creates an
    // empty database there. The copy operations are deleted because the destructor closes the one
    // handle.
    explicit NativeFile(const QString &path) {
        sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr);
    }
    ~NativeFile() { sqlite3_close(db_); }
    NativeFile(const NativeFile &) = delete;
    NativeFile &operator=(const NativeFile &) = delete;

    // Runs a statement that yields one number and reads the first column of its first row. No row
    // gives -1, which fails the "greater than zero" checks below instead of passing for an empty
    // count.
    double number(const char *sql) const {
        sqlite3_stmt *s = nullptr;
        // A misspelt table or column stops here with SQLite's message. On failure the statement
        // stays null, so nothing needs finalizing before the throw.
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db_));
        }
        const double v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_double(s, 0) : -1;
        sqlite3_finalize(s);
        return v;
    }

    // A digest of every row of the host tables, in key order.
    QByteArray digest() const {
        // Hashes stored values, not file bytes, so two databases compare equal when these tables
        // hold the same rows, however SQLite laid out the pages.
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const char *table :
             {"ZELTA_FIS.EMPRESA", "ZELTA.USUARIO_EMPRESA", "ZELTA_VEN.ROMANEIO",
              "ZELTA_VEN.PEDIDO", "ZELTA_VEN.ITEM_PEDIDO", "ZELTA_VEN.ITEM_PEDIDO_LOTE",
              "ZELTA_PCP.LOTE_ENTRADA", "ZELTA_PCP.ITEM_TABELA_PCP",
              "ZELTA_PCP.RECEPCAO_ITEM_RASTREADO", "ZELTA_VEN.RECEPCAO_PRODUTO"}) {
            // The dotted name is quoted as a whole: "ZELTA_VEN.PEDIDO" is one table name to
            // SQLite, not a table inside an attached schema. The ordering keeps the digest
            // independent of insertion order as far as the first two columns tell rows apart.
            const QByteArray sql = "SELECT * FROM \"" + QByteArray(table) + "\" ORDER BY 1, 2";
            sqlite3_stmt *s = nullptr;
            sqlite3_prepare_v2(db_, sql.constData(), -1, &s, nullptr);
            while (sqlite3_step(s) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(s); ++c) {
                    // The '|' closes each value, so "ab","c" and "a","bc" hash differently. A NULL
                    // column comes back as a null pointer, which QByteArray takes as empty,
                    // leaving only the separator.
                    hash.addData(
                        QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(s, c))) +
                        '|');
                }
            }
            sqlite3_finalize(s);
        }
        return hash.result();
    }

private:
    sqlite3 *db_ = nullptr;
};

class DemoGeneratorTest : public HostDbTest {
protected:
    // Builds a demo database inside the fixture's directory, going through the same argument
    // parser as the command line. The file path is put first as the positional argument, so args
    // holds options only; the user is ZELTA unless they say otherwise.
    demo::DemoSummary generate(const QString &name, const QStringList &args) {
        const demo::DemoOptions options = demo::DemoOptions::parse(
            QStringList{dir.filePath(name)} + args, QStringLiteral("ZELTA"));
        return demo::createDemoDatabase(options, settings.rolePassword());
    }
};

} // namespace

TEST(DemoOptions, ParsesTheCommandLineAndRefusesNonsense) {
    const demo::DemoOptions o =
        demo::DemoOptions::parse({"x.db", "--seed", "7", "--companies", "6", "--load-lists", "10",
                                  "--lots", "500", "--user", "maria", "--force"},
                                 QStringLiteral("ZELTA"));
    EXPECT_EQ(o.path, QStringLiteral("x.db"));
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.companies, 6);
    EXPECT_EQ(o.loadLists, 10);
    EXPECT_EQ(o.lots, 500);
    EXPECT_EQ(o.user, QStringLiteral("MARIA")) << "database users are upper case";
    EXPECT_TRUE(o.force);
    // Zero means that no wide list was asked for. It can only come from leaving the option out,
    // since an explicit "--wide-list 0" is among the refused cases below.
    EXPECT_EQ(o.wideListBatches, 0);
    EXPECT_EQ(demo::DemoOptions::parse({"x.db", "--wide-list", "5000"}, QStringLiteral("ZELTA"))
                  .wideListBatches,
              5000);
    // The fallback user is put into upper case as well, not just the one given with --user.
    EXPECT_EQ(demo::DemoOptions::parse({"x.db"}, QStringLiteral("zelta")).user,
              QStringLiteral("ZELTA"));

    const QStringList bad[] = {
        {},                                                  // no path
        {"x.db", "y.db"},                                    // two paths
        {"x.db", "--lots"},                                  // no value
        {"x.db", "--lots", "mil"},                           // not a number
        {"x.db", "--companies", "3"},                        // fewer than the cases need
        {"x.db", "--load-lists", "2"},                       // idem
        {"x.db", "--load-lists", "100", "--lots", "100"},    // fewer lots than the lists need
        {"x.db", "--wide-list", "0"},                        // a wide list of no lots
        {"x.db", "--colour"},                                // unknown option
        {"x.db", "--user", QString(31, u'u')},               // no database user is that long
        {"--postgres", "dbname=z"},                          // no demo data on a server yet
        {"x.db", "--postgres", "dbname=z", "--schema-only"}, // a file and a server
        {"x.db", "--schema-only"},                           // only with --postgres
        {"--postgres", "dbname=z", "--schema-only", "--runtime-only"},
        {"--postgres", " ", "--runtime-only"}, // no connection string
    };
    // The exception type matters: a bad command line is std::invalid_argument, and any other type
    // fails the check. The joined arguments name the failing case.
    for (const QStringList &args : bad) {
        EXPECT_THROW(demo::DemoOptions::parse(args, QStringLiteral("ZELTA")), std::invalid_argument)
            << args.join(u' ').toStdString();
    }
}

TEST_F(DemoGeneratorTest, SameSeedSameDatabase) {
    const QStringList small = {"--companies", "4", "--load-lists", "8", "--lots", "400"};
    generate(QStringLiteral("a.db"), small);
    generate(QStringLiteral("b.db"), small);
    // The third run differs only in its seed. Without it, a generator that ignored the seed would
    // still pass the equality check between the first two.
    generate(QStringLiteral("c.db"), small + QStringList{"--seed", "2"});
    const QByteArray a = NativeFile(dir.filePath(QStringLiteral("a.db"))).digest();
    EXPECT_EQ(a, NativeFile(dir.filePath(QStringLiteral("b.db"))).digest());
    EXPECT_NE(a, NativeFile(dir.filePath(QStringLiteral("c.db"))).digest());
}

TEST_F(DemoGeneratorTest, DefaultDemoHoldsEveryCaseTheReportMeets) {
    const demo::DemoSummary summary = generate(QStringLiteral("demo.db"), {});
    // With no options the defaults apply: 40 load lists and 6000 lots. The summary's box total
    // equals the number of lot rows counted in the file below, so here one lot row stands for one
    // box.
    EXPECT_EQ(summary.loadLists, 40);
    EXPECT_EQ(summary.boxes, 6000);
    const NativeFile f(dir.filePath(QStringLiteral("demo.db")));
    EXPECT_EQ(f.number("SELECT COUNT(*) FROM \"ZELTA_PCP.LOTE_ENTRADA\""), 6000);

    // Each statement must return more than zero. The departure dates subtract 2, so at least three
    // distinct dates are needed: 3 - 2 = 1. Accents show up because LENGTH counts characters in
    // text but bytes in a BLOB: "São" is 3 against 4. Dates are day numbers, so 0 is 30/12/1899,
    // and a time of day is a fraction: 44994.5 differs from its integer cast 44994.
    struct Case {
        const char *name;
        const char *sql; // counts rows that show the case
    } cases[] = {
        {"company code above 99",
         "SELECT COUNT(*) FROM \"ZELTA_FIS.EMPRESA\" WHERE CODIGO_EMPRESA > 99"},
        {"company the user may not use",
         "SELECT COUNT(*) FROM \"ZELTA_FIS.EMPRESA\" E WHERE NOT EXISTS (SELECT 1 FROM "
         "\"ZELTA.USUARIO_EMPRESA\" U WHERE U.USUARIO = 'ZELTA' AND U.CODIGO_EMPRESA = "
         "E.CODIGO_EMPRESA)"},
        {"accented company names",
         "SELECT COUNT(*) FROM \"ZELTA_FIS.EMPRESA\" WHERE LENGTH(RAZAO_SOCIAL) < "
         "LENGTH(CAST(RAZAO_SOCIAL AS BLOB))"},
        {"load list with loading number",
         "SELECT COUNT(*) FROM \"ZELTA_VEN.ROMANEIO\" WHERE CARREGAMENTO IS NOT NULL"},
        {"load list without loading number",
         "SELECT COUNT(*) FROM \"ZELTA_VEN.ROMANEIO\" WHERE CARREGAMENTO IS NULL"},
        {"several departure dates",
         "SELECT COUNT(DISTINCT DATA_SAIDA) - 2 FROM \"ZELTA_VEN.ROMANEIO\""},
        {"traced origin, slaughter traceability",
         "SELECT COUNT(*) FROM \"ZELTA_PCP.LOTE_ENTRADA\" L JOIN "
         "\"ZELTA_PCP.RECEPCAO_ITEM_RASTREADO\" RI ON RI.ID_RECEPCAO_ITEM_RASTREADO = "
         "L.ID_RASTREIO_ORIGEM JOIN \"ZELTA_VEN.RECEPCAO_PRODUTO\" RP ON RP.ID_RECEPCAO_PRODUTO "
         "= RI.ID_RECEPCAO_PRODUTO WHERE RP.UTILIZA_RASTREABILIDADE_ABATE = 1"},
        {"traced origin, no slaughter traceability",
         "SELECT COUNT(*) FROM \"ZELTA_PCP.LOTE_ENTRADA\" L JOIN "
         "\"ZELTA_PCP.RECEPCAO_ITEM_RASTREADO\" RI ON RI.ID_RECEPCAO_ITEM_RASTREADO = "
         "L.ID_RASTREIO_ORIGEM JOIN \"ZELTA_VEN.RECEPCAO_PRODUTO\" RP ON RP.ID_RECEPCAO_PRODUTO "
         "= RI.ID_RECEPCAO_PRODUTO WHERE RP.UTILIZA_RASTREABILIDADE_ABATE = 0"},
        {"no origin, with reception",
         "SELECT COUNT(*) FROM \"ZELTA_PCP.LOTE_ENTRADA\" WHERE ID_RASTREIO_ORIGEM IS NULL AND "
         "ID_RECEPCAO_ORIGEM IS NOT NULL"},
        {"no origin, without reception",
         "SELECT COUNT(*) FROM \"ZELTA_PCP.LOTE_ENTRADA\" WHERE ID_RASTREIO_ORIGEM IS NULL AND "
         "ID_RECEPCAO_ORIGEM IS NULL"},
        {"slaughtered on 30/12/1899",
         "SELECT COUNT(*) FROM \"ZELTA_PCP.LOTE_ENTRADA\" WHERE DATA_ABATE = 0"},
        {"no slaughter date",
         "SELECT COUNT(*) FROM \"ZELTA_PCP.LOTE_ENTRADA\" WHERE DATA_ABATE IS NULL"},
        {"slaughter date with a time of day",
         "SELECT COUNT(*) FROM \"ZELTA_PCP.LOTE_ENTRADA\" WHERE DATA_ABATE > 1 AND DATA_ABATE <> "
         "CAST(DATA_ABATE AS INTEGER)"},
        {"lots of one product differing only in their slaughter date",
         "SELECT COUNT(*) FROM (SELECT IL.SEQUENCIAL_ITEM_PEDIDO, L.ID_ITEM_TABELA_PCP, "
         "L.DATA_PRODUCAO FROM \"ZELTA_PCP.LOTE_ENTRADA\" L JOIN \"ZELTA_VEN.ITEM_PEDIDO_LOTE\" "
         "IL ON IL.ID_ITEM_PEDIDO_LOTE = L.ID_ITEM_PEDIDO_LOTE GROUP BY 1, 2, 3 "
         "HAVING COUNT(DISTINCT COALESCE(L.DATA_ABATE, L.DATA_IMPRESSA)) > 1)"},
        {"offal line", "SELECT COUNT(*) FROM \"ZELTA_VEN.LINHA\" WHERE ORIGEM = 'M'"},
        {"product without line",
         "SELECT COUNT(*) FROM \"ZELTA_VEN.PRODUTO\" WHERE SEQUENCIAL_LINHA IS NULL"},
    };
    for (const auto &c : cases) {
        // An expectation rather than an assertion, so one run lists all the missing cases by name.
        // A statement that does not prepare throws from number() and ends the test.
        EXPECT_GT(f.number(c.sql), 0) << c.name;
    }
}

TEST_F(DemoGeneratorTest, ShowcaseLoadListReportsBothBranches) {
    const demo::DemoSummary summary = generate(QStringLiteral("demo.db"), {});
    // Has to be an assertion, because entries 0 and 2 are indexed below. The position carries
    // meaning: the first is the showcase and the third is a load list without boxes.
    ASSERT_GE(summary.featured.size(), 3u);
    const demo::FeaturedLoadList &showcase = summary.featured[0];
    EXPECT_EQ(showcase.company, 1);

    Connection c(dir.filePath(QStringLiteral("demo.db")), QStringLiteral("ZELTA"));
    const QString report = r206::statementText(r206::relatorioEmbarqueStatement());
    // Both parameters are bound as doubles, the load list number being converted from the summary.
    const QueryResult r =
        c.query(report, {{QStringLiteral("codigo_empresa"), 1.0},
                         {QStringLiteral("sequencial_romaneio"), double(showcase.number)}});
    int traced = 0, own = 0, offal = 0, boxes = 0;
    // Columns are read by position, so a change in the report's select list must be carried over
    // here. Column 22 has a value only on traced lines, column 6 holds "XXX" on the offal line,
    // and column 9 is the box count.
    for (const auto &row : r.rows) {
        (row[22].isValid() ? traced : own) += 1;
        offal += row[6].toString() == QStringLiteral("XXX");
        boxes += row[9].toInt();
    }
    // The showcase's batches: 3 traced and reported, 1 traced and left out, 6 own.
    EXPECT_EQ(traced, 3);
    EXPECT_EQ(own, 6);
    EXPECT_EQ(offal, 1);
    // Ten batches give nine lines, and the traced batch that is left out accounts for the three
    // boxes missing from the total.
    EXPECT_EQ(boxes, showcase.boxes - 3);

    // A load list without boxes must give no lines at all, not one line of nulls.
    const demo::FeaturedLoadList &empty = summary.featured[2];
    EXPECT_EQ(empty.boxes, 0);
    EXPECT_TRUE(c.query(report, {{QStringLiteral("codigo_empresa"), double(empty.company)},
                                 {QStringLiteral("sequencial_romaneio"), double(empty.number)}})
                    .rows.empty());
}

// The wide load list: its lots become the report's lines, one each but for the few that
// coincide and the traced ones without a slaughter trace, which the report leaves out.
TEST_F(DemoGeneratorTest, WideLoadListGivesAReportOfAsManyLinesAsLots) {
    // The wide list is requested on top of the small set, and its 600 lots are what the bounds
    // below are derived from.
    const demo::DemoSummary summary =
        generate(QStringLiteral("wide.db"),
                 {"--companies", "4", "--load-lists", "8", "--lots", "400", "--wide-list", "600"});
    // Found by the start of its note, so the test does not depend on where the wide list stands
    // among the featured ones. The iterator points into summary, which must stay alive while it is
    // used.
    const auto wide = std::find_if(summary.featured.begin(), summary.featured.end(),
                                   [](const demo::FeaturedLoadList &f) {
                                       return f.note.startsWith(QStringLiteral("romaneio largo"));
                                   });
    ASSERT_NE(wide, summary.featured.end());
    EXPECT_EQ(wide->company, 1);
    // Every lot of the wide list brings one to four boxes on average, so 600 lots give between 600
    // and 2400.
    EXPECT_GE(wide->boxes, 600);
    EXPECT_LE(wide->boxes, 4 * 600);

    Connection c(dir.filePath(QStringLiteral("wide.db")), QStringLiteral("ZELTA"));
    const QueryResult r = c.query(r206::statementText(r206::relatorioEmbarqueStatement()),
                                  {{QStringLiteral("codigo_empresa"), 1.0},
                                   {QStringLiteral("sequencial_romaneio"), double(wide->number)}});
    int boxes = 0;
    for (const auto &row : r.rows) {
        boxes += row[9].toInt();
    }
    // At least 80% of the lots must appear as lines: 600 * 8 / 10 = 480. Lots can merge or be left
    // out but never split, hence the upper bound of 600.
    EXPECT_GE(r.rows.size(), 480u);
    EXPECT_LE(r.rows.size(), 600u);
    // The same 80% share applied to boxes, in integer arithmetic that rounds down: 601 boxes
    // require 480.
    EXPECT_GE(boxes, wide->boxes * 8 / 10);
    EXPECT_LE(boxes, wide->boxes);
}

// An existing target is replaced only by a complete new database: a run killed while it
// generates leaves the old file byte for byte, with no journal that could roll it back.
TEST_F(DemoGeneratorTest, AKilledReplacementLeavesTheOldFileIntact) {
    // The temporary NativeFile closes its connection at the end of this statement, so the test
    // itself does not hold the file while the generator runs.
    const QByteArray before = NativeFile(path).digest();
    // A real child process is needed because kill() must end it with no chance to run destructors
    // or clean up, which a call inside this process could not imitate.
    QProcess generator;
    generator.setProcessChannelMode(QProcess::MergedChannels); // progress is on stderr
    // Three million lots keep the generator busy long enough to be caught half way. --force is
    // what lets it aim at a file that already exists.
    generator.start(QStringLiteral(ZELTA_DEMO_DB_BINARY),
                    {path, QStringLiteral("--force"), QStringLiteral("--lots"),
                     QStringLiteral("3000000"), QStringLiteral("--user"), QStringLiteral("ZELTA")});
    ASSERT_TRUE(generator.waitForStarted());
    // Killed once it is writing the lots, well before it could finish.
    QByteArray said;
    // Output is accumulated because the word may arrive split over two reads. The wait returns
    // false after 60 seconds of silence or when the process ends, so the loop cannot hang, and the
    // assertion then shows what was said.
    while (!said.contains("Gerando") && generator.waitForReadyRead(60000)) {
        said += generator.readAll();
    }
    ASSERT_TRUE(said.contains("Gerando")) << said.toStdString();
    QThread::msleep(500);
    // Guards the meaning of the test: killing a process that had already finished would prove
    // nothing about an interrupted replacement.
    ASSERT_EQ(generator.state(), QProcess::Running) << "finished before it could be killed";
    generator.kill();
    // The process must be gone before the file is examined, or it could still be writing.
    generator.waitForFinished();

    EXPECT_EQ(NativeFile(path).digest(), before);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));
}

TEST_F(DemoGeneratorTest, ReplacesACompleteFileAndRefusesOneAnotherConnectionHolds) {
    demo::DemoOptions options = demo::DemoOptions::parse(
        {path, "--companies", "4", "--load-lists", "8", "--lots", "400", "--force"},
        QStringLiteral("ZELTA"));
    const QByteArray before = NativeFile(path).digest();

    // Another writer with a change not yet committed.
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, and the new table and row stay pending until
    // the COMMIT further down.
    ASSERT_EQ(sqlite3_exec(other,
                           "BEGIN IMMEDIATE; CREATE TABLE PENDENTE (X); INSERT INTO PENDENTE "
                           "VALUES (1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Written as try and catch because the message is checked too: it must say "em uso". This is a
    // std::runtime_error, unlike the std::invalid_argument used for refused options.
    try {
        demo::createDemoDatabase(options, settings.rolePassword());
        ADD_FAILURE() << "replaced a file another connection holds";
    } catch (const std::runtime_error &e) {
        EXPECT_NE(std::string(e.what()).find("em uso"), std::string::npos) << e.what();
    }
    // The other writer's commit is not lost.
    EXPECT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Proves that the commit reached the file now at this path. Had the file been swapped
    // meanwhile, PENDENTE would be absent here and number() would throw.
    EXPECT_EQ(NativeFile(path).number("SELECT COUNT(*) FROM PENDENTE"), 1);

    // Free now: replaced by a complete database, and nothing left beside it.
    demo::createDemoDatabase(options, settings.rolePassword());
    EXPECT_NE(NativeFile(path).digest(), before);
    // The old content is replaced, not merged into. The question goes to sqlite_master because
    // selecting from a table that is gone would throw.
    EXPECT_EQ(NativeFile(path).number("SELECT COUNT(*) FROM sqlite_master WHERE name = 'PENDENTE'"),
              0);
    EXPECT_GT(NativeFile(path).number("SELECT COUNT(*) FROM \"ZELTA_PCP.LOTE_ENTRADA\""), 0);
    // The new database is built under a name containing ".novo" next to the target, so no such
    // name may remain after success.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).filter(QStringLiteral(".novo")),
              QStringList());
}

// A killed run's half-built file and journal go with the next run; a pipe or a folder is no
// place for a database and is refused, left as it was.
TEST_F(DemoGeneratorTest, RemovesAKilledRunsLeftoversAndRefusesWhatIsNoRegularFile) {
    // Follows the naming of an unfinished run: the target's full name, a six-character part, then
    // ".novo". Empty files are enough, since the next run recognises them by name.
    const QString leftover = path + QStringLiteral(".Ab3dE9.novo");
    for (const QString &name : {leftover, leftover + QStringLiteral("-journal")}) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    demo::DemoOptions options = demo::DemoOptions::parse(
        {path, "--companies", "4", "--load-lists", "8", "--lots", "400", "--force"},
        QStringLiteral("ZELTA"));
    demo::createDemoDatabase(options, settings.rolePassword());
    EXPECT_FALSE(QFileInfo::exists(leftover));
    EXPECT_FALSE(QFileInfo::exists(leftover + QStringLiteral("-journal")));

    const QString fifo = dir.filePath(QStringLiteral("pipe.sqlite"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // --force is still set from above, so the refusal comes from what the target is and not from
    // its being there already. The path is assigned directly, without going through parse().
    for (const QString &target : {fifo, dir.path()}) {
        options.path = target;
        try {
            demo::createDemoDatabase(options, settings.rolePassword());
            ADD_FAILURE() << "wrote a database into " << target.toStdString();
        } catch (const std::runtime_error &e) {
            // The pipe and the folder have their own messages, and either one is accepted for
            // either target.
            EXPECT_TRUE(std::string(e.what()).find("não é um arquivo comum") != std::string::npos ||
                        std::string(e.what()).find("é uma pasta") != std::string::npos)
                << e.what();
        }
    }
    // Neither target may have been removed and replaced by a regular database file.
    EXPECT_FALSE(QFileInfo(fifo).isFile());
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

TEST_F(DemoGeneratorTest, NeverTouchesAnExistingFile) {
    // The host database of the fixture is there already.
    const QByteArray before = NativeFile(path).digest();
    // Filled in by hand with force left at its default, which is the difference from the
    // replacement tests above: without it an existing target is refused as an invalid argument,
    // before its content matters.
    demo::DemoOptions options;
    options.path = path;
    options.user = QStringLiteral("ZELTA");
    EXPECT_THROW(demo::createDemoDatabase(options, settings.rolePassword()), std::invalid_argument);
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(NativeFile(path).digest(), before);
}
