// The ODBC driver against a real PostgreSQL 15 server through its ODBC driver, with native
// statements: named parameters bound by occurrence, the field types and their values,
// commit modes, concurrent writers, cancel, a server that goes away mid-statement, and a
// connection handed over by the host.
#include "OdbcFixture.h"
#include "Shell.h"
#include "platform/core/DateTime.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/DriverConnection.h"
#include "platform/db/Params.h"
#include "platform/db/ResultSet.h"

#include <QDate>
#include <QTemporaryDir>
#include <QTime>

#include <sql.h>
#include <sqlext.h>

#include <atomic>
#include <sstream>
#include <thread>

namespace {

using ztest::OdbcClient;
using ztest::TextRow;

// The variable exists only so that the call runs during static initialisation, before the tests
// start. GoogleTest owns the environment from then on, sets it up before the first test and tears
// it down after the last.
const testing::Environment *const kServerEnvironment =
    testing::AddGlobalTestEnvironment(new ztest::SharedServerEnvironment);

// The tests here share one server and their committed tables stay on it, so each test uses table
// names of its own (params_t, types_t, tx_t, pair_t, host_t). A new test must do the same.
class OdbcPostgres : public testing::Test {
protected:
    ztest::PostgresServer &server = ztest::sharedServer();

    // Opens a connection through the C interface, with any further parameters added to the
    // server's own. Without an SQLPASSTHRU MODE, changes wait for a commit. The check is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value; a failed connect
    // therefore shows up again in the caller.
    std::unique_ptr<OdbcClient> client(const QString &more = QString()) {
        auto c = std::make_unique<OdbcClient>(server.params(more));
        EXPECT_NE(c->c, nullptr) << c->err;
        return c;
    }
    // Opens the same kind of connection one level lower, where a test can see field types and
    // cells and not just text. connectDriver takes its parameters as a list, hence the split into
    // lines.
    std::unique_ptr<zdb::DriverConnection> driver(const QString &more = QString()) {
        return zdb::connectDriver(QStringLiteral("ODBC"), server.params(more).split(u'\n'));
    }
};

TEST_F(OdbcPostgres, NamedParametersBecomeMarkersBoundByOccurrence) {
    auto c = client(QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"));
    ASSERT_EQ(c->exec("create table params_t (a int, b text, c int)"), 0) << c->err;
    // :A twice gets one value; the colon in the literal, the quoted name, the comments and the
    // cast are no parameters, so they need no value.
    ASSERT_EQ(c->exec("insert into params_t (a, b, c) -- :notParam\n"
                      "values (:A, 'x:y' || :B::text, :a + 1) /* :other */",
                      {"a", "b"}, {"7", "z"}),
              0)
        << c->err;
    // The quoted alias ":q" is a name and needs no value. "A" supplies both uses of :a, whatever
    // their case.
    std::vector<TextRow> rows;
    ASSERT_EQ(c->query("select a as \":q\", b, c from params_t where a = :a or c = :a", rows, {"A"},
                       {"7"}),
              0)
        << c->err;
    ASSERT_EQ(rows.size(), 1u);
    // 'x:y' joined to 'z' gives "x:yz" with the literal's colon intact, and 7 + 1 gives 8.
    EXPECT_EQ(rows[0], (TextRow{"7", "x:yz", "8"}));

    // The message carries the name as the statement writes it, without the colon.
    EXPECT_NE(c->exec("select :missing"), 0);
    EXPECT_NE(std::string(c->err).find("Nenhum valor para o parâmetro 'missing'"),
              std::string::npos)
        << c->err;
}

TEST_F(OdbcPostgres, ValuesReachTheCInterfaceUnchanged) {
    auto c = client(QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"));
    // 102400 characters; column w receives one more, 102401, to show that a long varchar comes
    // back whole as well as a text column.
    const std::string longText(100 * 1024, 'x');
    // Mixes characters of two, three and four bytes in UTF-8, so a loss in any conversion between
    // encodings would show.
    const std::string utf8 = "ação, coração, 😀 ☃";
    // The numeric value below has 22 digits before the point and 8 after. A double keeps about 15
    // to 17 digits, so a passage through one would change the text.
    ASSERT_EQ(c->exec("create table types_t (n numeric(38,8), t timestamp, memo text, "
                      "v varchar(40), w varchar(200000), z numeric)"),
              0)
        << c->err;
    ASSERT_EQ(c->exec("insert into types_t values (:n, :t, :memo, :v, :memo || 'y', null)",
                      {"n", "t", "memo", "v"},
                      {"1234567890123456789012.12345678", "2024-03-09 13:45:30", longText.c_str(),
                       utf8.c_str()}),
              0)
        << c->err;
    std::vector<TextRow> rows;
    // -n is computed by the server and has no declared precision or scale, unlike the column n,
    // yet it must be just as exact.
    ASSERT_EQ(c->query("select n, t, memo, v, w, z, -n from types_t", rows), 0) << c->err;
    ASSERT_EQ(rows.size(), 1u);
    const TextRow &r = rows[0];
    EXPECT_EQ(r[0], "1234567890123456789012.12345678"); // 30 digits, exact
    EXPECT_EQ(r[1], "2024-03-09 13:45:30");
    EXPECT_EQ(r[2], longText);
    EXPECT_EQ(r[3], utf8);
    EXPECT_EQ(r[4], longText + "y");
    // NULL arrives as an absent value, distinct from an empty string.
    EXPECT_EQ(r[5], std::nullopt);
    EXPECT_EQ(r[6], "-1234567890123456789012.12345678");
}

TEST_F(OdbcPostgres, ColumnsBecomeTheLibrarysFieldTypes) {
    auto d = driver(QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"));
    zdb::Params params;
    zdb::ResultSet result;
    d->execute(QStringLiteral("select 1.5::numeric(10,2) as n, 42 as i, 2.25::float8 as f, "
                              "timestamp '2024-03-09 13:45:30' as t, date '1899-12-29' as d, "
                              "'abc'::varchar(10) as s, repeat('m', 9000) as m, "
                              "null::numeric as z"),
               params, &result);
    using zdb::FieldType;
    // Every numeric type maps to Float, the integer and the untyped-value NULL included, and both
    // date and timestamp map to DateTime. Text splits in two: the varchar(10) is a String, while
    // the text from repeat is a Memo.
    const std::vector<std::pair<QString, FieldType>> expected = {
        {QStringLiteral("n"), FieldType::Float},    {QStringLiteral("i"), FieldType::Float},
        {QStringLiteral("f"), FieldType::Float},    {QStringLiteral("t"), FieldType::DateTime},
        {QStringLiteral("d"), FieldType::DateTime}, {QStringLiteral("s"), FieldType::String},
        {QStringLiteral("m"), FieldType::Memo},     {QStringLiteral("z"), FieldType::Float}};
    ASSERT_EQ(result.columns.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(result.columns[i].name, expected[i].first);
        EXPECT_EQ(result.columns[i].type, expected[i].second) << i;
    }
    ASSERT_EQ(result.rows.rowCount(), 1);
    const auto cell = [&](int column) { return result.rows.cell(0, column); };
    EXPECT_EQ(cell(0).kind, zdb::CellKind::Real); // converted once, as the field reads it
    EXPECT_EQ(cell(0).real, 1.5);
    // The field type is Float, yet the whole number is read from the cell's integer member.
    EXPECT_EQ(cell(1).integer, 42);
    EXPECT_EQ(cell(2).real, 2.25);
    EXPECT_DOUBLE_EQ(cell(3).real, zelta::toDateTime(QDate(2024, 3, 9), QTime(13, 45, 30)));
    // Day 0 is 1899-12-30, so the day before it is -1.0; this covers dates on the negative side.
    EXPECT_DOUBLE_EQ(cell(4).real, -1.0);
    EXPECT_STREQ(cell(5).text, "abc");
    // Checked by size, not by content: 9000 bytes of 'm'.
    EXPECT_EQ(cell(6).size, 9000u);
    EXPECT_EQ(cell(7).kind, zdb::CellKind::Null);
}

TEST_F(OdbcPostgres, ManyRowsArriveInBlocksAndAQueryCanStopEarly) {
    auto d = driver(QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"));
    zdb::Params params;
    zdb::ResultSet all;
    d->execute(QStringLiteral("select g, 'linha ' || g, g * 0.5 from generate_series(1, 25000) g"),
               params, &all);
    ASSERT_EQ(all.rows.rowCount(), 25000);
    double sum = 0;
    for (int r = 0; r < all.rows.rowCount(); ++r) {
        sum += all.rows.cell(r, 2).real;
    }
    // The sum is 0.5 * 312512500 = 156256250. Each term is a multiple of 0.5, which a double holds
    // exactly at this size, so plain equality is right; a lost or repeated row would change the
    // sum or the row count.
    EXPECT_EQ(sum, 0.5 * 25000 * 25001 / 2);
    EXPECT_STREQ(all.rows.cell(24999, 1).text, "linha 25000");

    zdb::ResultSet some;
    // Returning true asks for more rows. It turns false once ten are held, so the other 24990 are
    // not stored.
    some.onRow = [&some] { return some.rows.rowCount() < 10; };
    d->execute(QStringLiteral("select g from generate_series(1, 25000) g"), params, &some);
    EXPECT_EQ(some.rows.rowCount(), 10);
    zdb::ResultSet again; // the connection is free for the next statement
    d->execute(QStringLiteral("select 1"), params, &again);
    EXPECT_EQ(again.rows.rowCount(), 1);
}

TEST_F(OdbcPostgres, ChangesWaitForCommitUnlessSharedAutocommit) {
    auto setup = client(QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"));
    ASSERT_EQ(setup->exec("create table tx_t (id int primary key)"), 0) << setup->err;
    auto other = client(QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"));
    // Counts through a separate connection, which sees only what others have committed. Asking the
    // writing connection would also count its own pending rows.
    const auto count = [&] { return other->value("select count(*) from tx_t"); };

    auto oracleLike = client(); // no SQLPASSTHRU MODE: Oracle's transactions
    ASSERT_EQ(oracleLike->exec("insert into tx_t values (1)"), 0) << oracleLike->err;
    // No zdb_begin was called: in this mode the first change opens the transaction by itself.
    EXPECT_EQ(zdb_in_transaction(oracleLike->c), 1);
    EXPECT_EQ(count(), "0");
    ASSERT_EQ(zdb_rollback(oracleLike->c, oracleLike->err, sizeof oracleLike->err), 0);
    EXPECT_EQ(zdb_in_transaction(oracleLike->c), 0);
    ASSERT_EQ(oracleLike->exec("insert into tx_t values (2)"), 0) << oracleLike->err;
    // A COMMIT sent as ordinary SQL must end the transaction just as zdb_commit does. Only id 2 is
    // then visible, because id 1 was rolled back.
    ASSERT_EQ(oracleLike->exec("COMMIT"), 0) << oracleLike->err; // as a statement
    EXPECT_EQ(count(), "1");

    auto shared = client(QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"));
    ASSERT_EQ(shared->exec("insert into tx_t values (3)"), 0) << shared->err;
    EXPECT_EQ(zdb_in_transaction(shared->c), 0);
    EXPECT_EQ(count(), "2");
    // An explicit begin suspends autocommit. The second begin is refused without ending the first
    // transaction, so id 4 stays hidden until the commit.
    ASSERT_EQ(zdb_begin(shared->c, shared->err, sizeof shared->err), 0) << shared->err;
    EXPECT_NE(zdb_begin(shared->c, shared->err, sizeof shared->err), 0);
    ASSERT_EQ(shared->exec("insert into tx_t values (4)"), 0) << shared->err;
    EXPECT_EQ(count(), "2");
    ASSERT_EQ(zdb_commit(shared->c, shared->err, sizeof shared->err), 0) << shared->err;
    EXPECT_EQ(count(), "3");
    ASSERT_EQ(shared->exec("insert into tx_t values (5)"), 0) << shared->err; // autocommit again
    EXPECT_EQ(count(), "4");

    // A disconnect undoes what is pending.
    ASSERT_EQ(oracleLike->exec("insert into tx_t values (6)"), 0) << oracleLike->err;
    // reset() destroys the client while id 6 is still uncommitted. Ids 2, 3, 4 and 5 are
    // committed, so the count stays at 4.
    oracleLike.reset();
    EXPECT_EQ(count(), "4");
}

TEST_F(OdbcPostgres, TwoConnectionsWriteDifferentRowsAtTheSameTime) {
    auto setup = client(QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"));
    ASSERT_EQ(setup->exec("create table pair_t (id int primary key, who text)"), 0) << setup->err;
    auto a = client();
    auto b = client();
    std::atomic<int> failures{0};
    // Each thread has a connection of its own, and the key ranges 0 to 199 and 1000 to 1199 do not
    // overlap, so neither writer has to wait for the other on the primary key. Failures go to an
    // atomic counter because both threads may add to it.
    const auto writer = [&failures](OdbcClient *c, int first, const char *who) {
        for (int i = first; i < first + 200; ++i) {
            // Keeps the digits alive during exec, which receives only a pointer to them.
            const std::string id = std::to_string(i);
            if (c->exec("insert into pair_t values (:id, :who)", {"id", "who"},
                        {id.c_str(), who}) != 0) {
                ++failures;
            }
        }
        // These clients have no autocommit, so the 200 rows become visible together here; without
        // this commit the counts below would miss them.
        if (zdb_commit(c->c, c->err, sizeof c->err) != 0) {
            ++failures;
        }
    };
    std::thread ta(writer, a.get(), 0, "a");
    std::thread tb(writer, b.get(), 1000, "b");
    // Both joins come before the counts and before the error buffers are read, since the threads
    // write to those buffers.
    ta.join();
    tb.join();
    EXPECT_EQ(failures.load(), 0) << a->err << b->err;
    EXPECT_EQ(setup->value("select count(*) from pair_t"), "400");
    EXPECT_EQ(setup->value("select count(*) from pair_t where who = 'b' and id >= 1000"), "200");
}

TEST_F(OdbcPostgres, CancelFromAnotherThreadEndsTheStatement) {
    auto c = client();
    std::atomic<bool> done{false};
    // A plain int is enough: the worker writes it and the main thread reads it only after join,
    // which orders the two.
    int rc = 0;
    std::thread worker([&] {
        std::vector<TextRow> rows;
        rc = c->query("select pg_sleep(30)", rows);
        done = true;
    });
    // Until the statement runs, a cancel does nothing: repeat it until the statement ends.
    while (!done) {
        zdb_cancel(c->c);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    worker.join();
    EXPECT_NE(rc, 0);
    // The text is Oracle's cancel message although the server is PostgreSQL, so callers can
    // recognise a cancel the same way on either.
    EXPECT_STREQ(c->err, "ORA-01013: user requested cancel of current operation");
    EXPECT_EQ(c->value("select 2"), "2"); // the connection goes on
}

// A plain TEST without the fixture, because killing the shared server would break the tests that
// run after this one.
TEST(OdbcPostgresLost, AServerGoneMidStatementFailsThisAndEveryLaterCall) {
    ztest::PostgresServer server; // its own: it is killed
    OdbcClient c(server.params());
    ASSERT_NE(c.c, nullptr) << c.err;
    OdbcClient watcher(server.params(QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT")));
    std::atomic<bool> done{false};
    int rc = 0;
    std::thread worker([&] {
        std::vector<TextRow> rows;
        rc = c.query("select pg_sleep(30)", rows);
        done = true;
    });
    // Waits until the server itself reports the sleep as running, so the kill lands inside the
    // statement and not before it. The watcher needs its own connection because c is busy in the
    // worker; its own query is not sleeping, so the expected count is 1.
    while (watcher.value("select count(*) from pg_stat_activity where wait_event = 'PgSleep'") !=
           "1") {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    server.kill();
    worker.join();
    EXPECT_NE(rc, 0);
    // Copied because the calls below write to the same error buffer.
    const std::string first = c.err;
    EXPECT_NE(first.find("A conexão com o banco de dados foi perdida"), std::string::npos) << first;
    EXPECT_NE(c.exec("select 1"), 0);
    EXPECT_EQ(std::string(c.err), first);
    // The commit must fail too, with the same message; success here would tell the caller that its
    // pending work was saved.
    EXPECT_NE(zdb_commit(c.c, c.err, sizeof c.err), 0);
    EXPECT_EQ(std::string(c.err), first);
}

TEST_F(OdbcPostgres, ZsqlRunsTheServersOwnSqlWithTheInstallationsUser) {
    QTemporaryDir dir;
    // The new folder is empty, so this names a settings file that does not exist, and the user
    // name comes from the environment variable set next.
    qputenv("ZELTA_SETTINGS", dir.filePath(QStringLiteral("none.ini")).toUtf8());
    qputenv("ZELTA_DB_USER", ztest::PostgresServer::kUser);
    std::ostringstream out;
    std::ostringstream err;
    {
        // The inner scope destroys the shell before the variables are unset and before the streams
        // it was given go away.
        zsql::Shell shell(out, err, zsql::OutputMode::Csv);
        ASSERT_TRUE(shell.openOdbc(server.connectionString())) << err.str();
        EXPECT_EQ(shell.runCommand("select current_user as who, 40 + 2 as n"), 0) << err.str();
    }
    // The environment belongs to the whole process, so values left behind would reach later tests.
    qunsetenv("ZELTA_DB_USER");
    qunsetenv("ZELTA_SETTINGS");
    EXPECT_NE(out.str().find("zelta"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("42"), std::string::npos) << out.str();
}

TEST_F(OdbcPostgres, AnAttachedHostConnectionIsLeftAsTheHostSetItUp) {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)));
    // ODBC requires the version to be set before a connection handle can be allocated from the
    // environment.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc)));
    // The server's connection string names no user, so one is appended. The bytes are kept in a
    // variable because the connect call below takes a pointer into them.
    const QByteArray target = (server.connectionString() + QStringLiteral(";UID=") +
                               QString::fromLatin1(ztest::PostgresServer::kUser))
                                  .toUtf8();
    ASSERT_TRUE(SQL_SUCCEEDED(SQLDriverConnect(
        dbc, nullptr, reinterpret_cast<SQLCHAR *>(const_cast<char *>(target.constData())), SQL_NTS,
        nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT)));
    const auto autocommit = [&] {
        // 99 is neither the ON nor the OFF value, so a failed read cannot pass for a real setting.
        SQLULEN v = 99;
        SQLGetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, &v, 0, nullptr);
        return v;
    };
    // Runs a statement on the host's handle directly, past the library. Freeing the statement
    // handle leaves the transaction open.
    const auto hostExec = [&](const char *sql) {
        SQLHSTMT s = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, dbc, &s);
        const SQLRETURN rc =
            SQLExecDirect(s, reinterpret_cast<SQLCHAR *>(const_cast<char *>(sql)), SQL_NTS);
        SQLFreeHandle(SQL_HANDLE_STMT, s);
        return SQL_SUCCEEDED(rc);
    };
    // Created while autocommit is still on, ODBC's default, so the table is committed and the
    // other connection can see it later.
    ASSERT_TRUE(hostExec("create table host_t (id int)"));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLSetConnectAttr(
        dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0)));
    ASSERT_TRUE(hostExec("insert into host_t values (1)")); // the host's own pending work

    char err[512] = {};
    // The library's own log-in parameters: they must not switch autocommit on.
    zdb_connection *c = zdb_attach_odbc(dbc, "SQLPASSTHRU MODE=SHARED AUTOCOMMIT", err, sizeof err);
    ASSERT_NE(c, nullptr) << err;
    // This row joins the transaction that the host already has open. The temporary vectors live
    // until the end of the whole expression, so their pointers hold during the call.
    EXPECT_EQ(zdb_execute(c, "insert into host_t values (:id)", 1,
                          std::vector<const char *>{"id"}.data(),
                          std::vector<const char *>{"2"}.data(), err, sizeof err),
              0)
        << err;
    // The transaction belongs to the host, so the library refuses to begin, commit or roll back. A
    // rollback that went through would lose rows 1 and 2 and break the final count.
    EXPECT_NE(zdb_begin(c, err, sizeof err), 0);
    EXPECT_NE(zdb_commit(c, err, sizeof err), 0);
    EXPECT_NE(zdb_rollback(c, err, sizeof err), 0);
    // Lets go of the library's side only; the host's handle stays connected, as the insert of row
    // 3 shows.
    zdb_disconnect(c);

    EXPECT_EQ(autocommit(), SQLULEN(SQL_AUTOCOMMIT_OFF));
    auto other = client(QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"));
    EXPECT_EQ(other->value("select count(*) from host_t"), "0"); // nothing was committed
    ASSERT_TRUE(hostExec("insert into host_t values (3)"));      // the handle still works
    // Only the host's commit makes the rows visible: 1 and 3 from the host and 2 from the library,
    // 3 in all.
    ASSERT_TRUE(SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT)));
    EXPECT_EQ(other->value("select count(*) from host_t"), "3");

    // The order matters: a connection must be closed before its handle is freed, and the
    // environment can go only once no connection handle is left in it.
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
}

} // namespace
