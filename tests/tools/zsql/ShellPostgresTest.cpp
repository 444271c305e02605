// The shell against a throw-away PostgreSQL server, through ODBC and through the native
// driver: a server's decimals print with every digit they have and without the scale's
// trailing zeros, and CSV rows come out while the query is still running.
#include "Shell.h"
#include "support/ScratchSettings.h"
#include "support/SharedPostgres.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace zsql {

namespace {

// The call runs during static initialisation, so the environment is registered before gtest
// starts; gtest sets it up before the first test, tears it down after the last and owns the
// object.
const testing::Environment *const kServerEnvironment =
    testing::AddGlobalTestEnvironment(new ztest::SharedServerEnvironment);

// The two members must describe the same route: the first picks the in-process open call, the
// second is passed to the binary.
struct Way {
    const char *driver;
    const char *option; // of the zsql binary
};

class ShellPostgresTest : public testing::TestWithParam<Way> {
protected:
    // The variable belongs to the whole test process, so TearDown removes it again and later tests
    // do not run with it.
    void SetUp() override {
        ztest::useScratchSettings(settings_);
        qputenv("ZELTA_DB_USER", ztest::PostgresServer::kUser);
    }
    void TearDown() override { qunsetenv("ZELTA_DB_USER"); }

    // Converted to std::string because == on two char pointers would compare addresses.
    bool odbc() const { return std::string(GetParam().driver) == "ODBC"; }
    QString connection() const {
        return odbc() ? server.connectionString() : server.libpqConnectionString();
    }
    // The string form and the open call branch on the same test, so a libpq string never reaches
    // openOdbc.
    bool open(Shell &shell) {
        return odbc() ? shell.openOdbc(connection()) : shell.openPostgres(connection());
    }

    ztest::PostgresServer &server = ztest::sharedServer();
    QTemporaryDir settings_;
};

TEST_P(ShellPostgresTest, DecimalsPrintEveryDigitTheServerGivesAndNoTrailingZeros) {
    // The first value has 29 digits and the last 18, more than a double can hold exactly. 2.5 at
    // scale 4 has the form 2.5000 and 10 at scale 2 the form 10.00: only zeros after the decimal
    // point may go, so 10 must not become 1.
    const std::string query = "select 12345678901234567890.123456789::numeric(40,9) as big, "
                              "2.5::numeric(10,4) as scaled, 9.0 as nine, "
                              "0.5::numeric(3,2) as half, -0.25::numeric(6,3) as neg, "
                              "10::numeric(5,2) as ten, 0.1::float8 as d, "
                              "123456789012345678::int8 as i";
    const struct {
        OutputMode mode;
        const char *expected;
    } cases[] = {
        {OutputMode::Csv, "big,scaled,nine,half,neg,ten,d,i\r\n"
                          "12345678901234567890.123456789,2.5,9,0.5,-0.25,10,0.1,"
                          "123456789012345678\r\n"},
        // TO_CHAR's form: no leading zero.
        {OutputMode::Table, "                           big scaled nine half  neg ten  d"
                            "                  i\n"
                            "------------------------------ ------ ---- ---- ---- --- --"
                            " ------------------\n"
                            "12345678901234567890.123456789    2.5    9   .5 -.25  10 .1"
                            " 123456789012345678\n"
                            "(1 linha)\n"},
    };
    // The mode is fixed at construction, so each case gets its own shell and empty streams.
    for (const auto &c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        Shell shell(out, err, c.mode);
        ASSERT_TRUE(open(shell)) << err.str();
        EXPECT_EQ(shell.runCommand(query), 0) << err.str();
        EXPECT_EQ(out.str(), c.expected);
    }
}

// The query stops at its 30,000th row on an advisory lock this test holds: the first lines
// must be out by then.
TEST_P(ShellPostgresTest, CsvRowsComeOutWhileTheQueryStillRuns) {
    // A session-level lock lasts until it is released or its connection ends, so holder must live
    // through the whole wait.
    ztest::ZdbClient holder("ODBC", server.params());
    ASSERT_EQ(holder.exec("select pg_advisory_lock(4711)"), 0) << holder.err;
    QProcess zsql;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZELTA_DB_USER"), QString::fromLatin1(ztest::PostgresServer::kUser));
    zsql.setProcessEnvironment(env);
    zsql.start(QStringLiteral(ZSQL_BINARY),
               {QString::fromLatin1(GetParam().option), connection(), QStringLiteral("--csv"),
                QStringLiteral("-c"),
                QStringLiteral("select g from generate_series(1, 40000) g where case when g = "
                               "30000 then pg_advisory_lock(4711) is not null else true end")});
    ASSERT_TRUE(zsql.waitForStarted());
    // Read while waiting, so that a full pipe cannot hold zsql back.
    QByteArray out;
    // The lock held by this session is granted and so not counted; a count of 1 means zsql's
    // session is blocked at its 30,000th row.
    const auto waiting = [&] {
        return holder.value("select count(*) from pg_locks where locktype = 'advisory' and "
                            "not granted") == "1";
    };
    // At 100 ms or less per wait, 600 polls give up after about a minute, apart from the time the
    // count queries take.
    for (int polls = 0; !waiting(); ++polls) {
        ASSERT_EQ(zsql.state(), QProcess::Running) << zsql.readAllStandardError().toStdString();
        ASSERT_LT(polls, 600) << "the query never reached its 30,000th row";
        zsql.waitForReadyRead(100);
        out += zsql.readAllStandardOutput();
    }
    // The blocked query sends nothing more, so 100 ms of silence means the pipe is drained.
    while (zsql.waitForReadyRead(100)) {
        out += zsql.readAllStandardOutput();
    }
    EXPECT_TRUE(out.startsWith("g\r\n1\r\n2\r\n")) << out.left(40).toStdString();
    // Only the first lines are compared, as how many are out by now depends on buffering; the
    // process still running shows they preceded the query's end.
    EXPECT_EQ(zsql.state(), QProcess::Running);

    ASSERT_EQ(holder.exec("select pg_advisory_unlock(4711)"), 0) << holder.err;
    ASSERT_TRUE(zsql.waitForFinished(60000));
    out += zsql.readAllStandardOutput();
    EXPECT_EQ(zsql.exitCode(), 0) << zsql.readAllStandardError().toStdString();
    // One header line and 40,000 rows.
    EXPECT_EQ(out.count("\r\n"), 40001);
    EXPECT_TRUE(out.endsWith("\r\n40000\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Drivers, ShellPostgresTest,
                         testing::Values(Way{"ODBC", "--odbc"}, Way{"POSTGRESQL", "--postgres"}),
                         [](const testing::TestParamInfo<Way> &info) {
                             // gtest appends this to the test name, so it may hold only letters,
                             // digits and underscores.
                             return std::string(info.param.driver);
                         });

} // namespace

} // namespace zsql
