// Transactions of the native PostgreSQL driver: Oracle's commit mode and the shared
// autocommit, a failed statement that undoes only itself, DDL, two writers, a held row, cancel,
// and a host's own PGconn that the library leaves as it was.
#include "PostgresFixture.h"

#include <libpq-fe.h>

#include <atomic>
#include <thread>

namespace {

using ztest::PgClient;
using ztest::TextRow;

// The tests pair client(), whose changes stay pending, with autocommitClient(), through which a
// second session sees only what has been committed.
class PostgresTransactions : public ztest::PostgresTest {};

TEST_F(PostgresTransactions, ChangesWaitForCommitUnlessSharedAutocommit) {
    auto setup = autocommitClient();
    ASSERT_EQ(setup->exec("create table tx_t (id int primary key)"), 0) << setup->err;
    auto other = autocommitClient();
    // The count comes from a session of its own, so it shows committed rows only and tells a
    // pending insert from a stored one.
    const auto count = [&] { return other->value("select count(*) from tx_t"); };

    auto oracleLike = client(); // no SQLPASSTHRU MODE: Oracle's transactions
    EXPECT_EQ(oracleLike->value("select count(*) from tx_t"), "0");
    EXPECT_EQ(zdb_in_transaction(oracleLike->c), 0); // a query opens none
    ASSERT_EQ(oracleLike->exec("insert into tx_t values (1)"), 0) << oracleLike->err;
    EXPECT_EQ(zdb_in_transaction(oracleLike->c), 1);
    EXPECT_EQ(count(), "0");
    // Row 1 disappears here, so the committed count of 1 further down is row 2 alone.
    ASSERT_EQ(zdb_rollback(oracleLike->c, oracleLike->err, sizeof oracleLike->err), 0);
    EXPECT_EQ(zdb_in_transaction(oracleLike->c), 0);
    ASSERT_EQ(oracleLike->exec("insert into tx_t values (2)"), 0) << oracleLike->err;
    // A COMMIT sent as ordinary SQL has to end the transaction just as zdb_commit does.
    ASSERT_EQ(oracleLike->exec("COMMIT"), 0) << oracleLike->err; // as a statement
    EXPECT_EQ(count(), "1");

    auto shared = autocommitClient();
    ASSERT_EQ(shared->exec("insert into tx_t values (3)"), 0) << shared->err;
    EXPECT_EQ(zdb_in_transaction(shared->c), 0);
    EXPECT_EQ(count(), "2");
    // An explicit begin suspends autocommit until the matching commit: row 4 stays unseen at a
    // count of 2, then raises it to 3.
    ASSERT_EQ(zdb_begin(shared->c, shared->err, sizeof shared->err), 0) << shared->err;
    // A second begin is refused and leaves the first transaction open, as the hidden row 4 then
    // shows.
    EXPECT_NE(zdb_begin(shared->c, shared->err, sizeof shared->err), 0);
    ASSERT_EQ(shared->exec("insert into tx_t values (4)"), 0) << shared->err;
    EXPECT_EQ(count(), "2");
    ASSERT_EQ(zdb_commit(shared->c, shared->err, sizeof shared->err), 0) << shared->err;
    EXPECT_EQ(count(), "3");
    ASSERT_EQ(shared->exec("insert into tx_t values (5)"), 0) << shared->err; // autocommit again
    EXPECT_EQ(count(), "4");

    // DDL commits what is pending first, as on Oracle; a disconnect undoes what is pending.
    ASSERT_EQ(oracleLike->exec("insert into tx_t values (6)"), 0) << oracleLike->err;
    // Row 6 becomes permanent with the new table, taking the count from 4 to 5, and no transaction
    // stays open afterwards.
    ASSERT_EQ(oracleLike->exec("create table tx_ddl_t (a int)"), 0) << oracleLike->err;
    EXPECT_EQ(count(), "5");
    EXPECT_EQ(zdb_in_transaction(oracleLike->c), 0);
    ASSERT_EQ(oracleLike->exec("insert into tx_t values (7)"), 0) << oracleLike->err;
    // Destroying the client disconnects it with row 7 pending, so the count stays at 5.
    oracleLike.reset();
    EXPECT_EQ(count(), "5");
}

// PostgreSQL by itself refuses further statements in a transaction after an error until it is
// rolled back. The driver has to undo the failed statement alone, so that row 1 survives.
TEST_F(PostgresTransactions, AFailedStatementInsideATransactionUndoesOnlyItself) {
    auto setup = autocommitClient();
    ASSERT_EQ(setup->exec("create table undo_t (id int primary key)"), 0) << setup->err;
    auto c = client();
    ASSERT_EQ(c->exec("insert into undo_t values (1)"), 0) << c->err;
    // The duplicate key fails while the statement executes; the misspelled select below fails
    // already at parsing. Both have to leave the transaction usable.
    EXPECT_NE(c->exec("insert into undo_t values (1)"), 0);
    EXPECT_NE(std::string(c->err).find("(SQLSTATE 23505)"), std::string::npos) << c->err;
    EXPECT_NE(c->exec("selec 1"), 0);
    ASSERT_EQ(c->exec("insert into undo_t values (2)"), 0) << c->err; // no aborted transaction
    // The query runs inside the open transaction and sees both pending rows.
    EXPECT_EQ(c->value("select string_agg(id::text, ',' order by id) from undo_t"), "1,2");
    EXPECT_EQ(zdb_in_transaction(c->c), 1);
    ASSERT_EQ(zdb_commit(c->c, c->err, sizeof c->err), 0) << c->err;
    EXPECT_EQ(setup->value("select count(*) from undo_t"), "2");

    // The first change of a transaction failing leaves nothing open.
    EXPECT_NE(c->exec("insert into undo_t values (2)"), 0);
    // With nothing else pending there is no work to protect, so a transaction left open would only
    // hold resources until someone ended it.
    EXPECT_EQ(zdb_in_transaction(c->c), 0);
    EXPECT_EQ(c->value("select count(*) from undo_t"), "2");
}

TEST_F(PostgresTransactions, TwoConnectionsWriteDifferentRowsAtTheSameTime) {
    auto setup = autocommitClient();
    ASSERT_EQ(setup->exec("create table pair_t (id int primary key, who text)"), 0) << setup->err;
    auto a = client();
    auto b = client();
    // Both threads add to this counter, so it is atomic.
    std::atomic<int> failures{0};
    // Each thread has its own client, so connections and error buffers are not shared. The ids run
    // from 0 to 199 and from 1000 to 1199; an overlap would make one insert wait on the other's
    // uncommitted key.
    const auto writer = [&failures](PgClient *c, int first, const char *who) {
        for (int i = first; i < first + 200; ++i) {
            const std::string id = std::to_string(i);
            // The id string lives until the call returns, so the pointer handed over stays valid.
            if (c->exec("insert into pair_t values (:id, :who)", {"id", "who"},
                        {id.c_str(), who}) != 0) {
                ++failures;
            }
        }
        // The commit comes after all 200 inserts, so the two transactions can stay open side by
        // side instead of taking turns.
        if (zdb_commit(c->c, c->err, sizeof c->err) != 0) {
            ++failures;
        }
    };
    std::thread ta(writer, a.get(), 0, "a");
    std::thread tb(writer, b.get(), 1000, "b");
    // Both threads have to finish before the counter and the error texts are read.
    ta.join();
    tb.join();
    EXPECT_EQ(failures.load(), 0) << a->err << b->err;
    EXPECT_EQ(setup->value("select count(*) from pair_t"), "400");
    EXPECT_EQ(setup->value("select count(*) from pair_t where who = 'b' and id >= 1000"), "200");
}

TEST_F(PostgresTransactions, ARowAnotherDeskHoldsEndsWithTheBusyMessageNotAnEndlessWait) {
    auto setup = autocommitClient();
    ASSERT_EQ(setup->exec("create table held_t (id int primary key, v int)"), 0) << setup->err;
    ASSERT_EQ(setup->exec("insert into held_t values (1, 0), (2, 0)"), 0) << setup->err;
    auto holder = client();
    // The update is not committed, so the holder keeps row 1 locked until its commit below.
    ASSERT_EQ(holder->exec("update held_t set v = 1 where id = 1"), 0) << holder->err;
    // One second bounds the wait for a lock; the holder commits only after the waiter has failed,
    // so an unlimited wait would never end.
    auto waiter = client(QStringLiteral("LOCK TIMEOUT=1"));
    EXPECT_NE(waiter->exec("update held_t set v = 2 where id = 1"), 0);
    const std::string message = waiter->err;
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with this text.
    EXPECT_EQ(message.rfind("ORA-30006: outro programa está gravando neste banco de dados e não o "
                            "liberou em 1 segundos",
                            0),
              0u)
        << message;
    // The server's own words follow the library's message.
    EXPECT_NE(message.find("lock timeout"), std::string::npos) << message;
    // The timeout undid only the blocked update: the same transaction can still change row 2,
    // which nobody holds.
    ASSERT_EQ(waiter->exec("update held_t set v = 2 where id = 2"), 0) << waiter->err;
    ASSERT_EQ(zdb_commit(holder->c, holder->err, sizeof holder->err), 0);
    ASSERT_EQ(zdb_commit(waiter->c, waiter->err, sizeof waiter->err), 0);
    // Row 1 has the holder's 1 and row 2 the waiter's 2, so the timed-out update left no trace.
    EXPECT_EQ(setup->value("select string_agg(v::text, ',' order by id) from held_t"), "1,2");
}

// Runs a long query on `c` and cancels it from this thread; the query's return code.
int cancelledSleep(PgClient &c) {
    // The worker sets this flag while the other thread polls it, so it is atomic. The plain rc is
    // written before it and read only after the join.
    std::atomic<bool> done{false};
    int rc = 0;
    std::thread worker([&] {
        std::vector<TextRow> rows;
        rc = c.query("select pg_sleep(30)", rows);
        done = true;
    });
    // Until the statement runs, a cancel does nothing: repeat it until the statement ends.
    while (!done) {
        // This call is made while the worker is still inside the query on the same connection. If
        // no cancel took effect, the sleep would end by itself after 30 seconds with code 0, and
        // the callers' checks would fail.
        zdb_cancel(c.c);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Joining makes rc and the client's error text readable here; destroying a thread that is
    // still joinable would end the program.
    worker.join();
    return rc;
}

TEST_F(PostgresTransactions, CancelFromAnotherThreadEndsTheStatementAlone) {
    auto setup = autocommitClient();
    ASSERT_EQ(setup->exec("create table cancel_t (id int)"), 0) << setup->err;
    auto c = client();
    EXPECT_NE(cancelledSleep(*c), 0); // no transaction open: the rows would come by COPY
    EXPECT_STREQ(c->err, "ORA-01013: user requested cancel of current operation");
    // The loop may send one more cancel just as the query ends, and it must not strike this
    // insert.
    ASSERT_EQ(c->exec("insert into cancel_t values (1)"), 0) << c->err; // pending
    // The second round runs with an insert pending, so the cancelled query has to be undone
    // without losing that row.
    EXPECT_NE(cancelledSleep(*c), 0);
    EXPECT_STREQ(c->err, "ORA-01013: user requested cancel of current operation");
    // The transaction goes on with what it held.
    EXPECT_EQ(zdb_in_transaction(c->c), 1);
    EXPECT_EQ(c->value("select count(*) from cancel_t"), "1");
    ASSERT_EQ(zdb_commit(c->c, c->err, sizeof c->err), 0) << c->err;
    EXPECT_EQ(setup->value("select count(*) from cancel_t"), "1");
}

TEST_F(PostgresTransactions, AnAttachedHostConnectionIsLeftAsTheHostSetItUp) {
    PGconn *host = PQconnectdb((server.libpqConnectionString() + QStringLiteral(" user=") +
                                QString::fromLatin1(ztest::PostgresServer::kUser))
                                   .toUtf8()
                                   .constData());
    ASSERT_EQ(PQstatus(host), CONNECTION_OK) << PQerrorMessage(host);
    // Both helpers call libpq directly, so they show the connection as the host sees it, and they
    // free each result themselves.
    const auto hostExec = [&](const char *sql) {
        PGresult *r = PQexec(host, sql);
        const bool ok =
            PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
        return ok;
    };
    const auto hostValue = [&](const char *sql) {
        PGresult *r = PQexec(host, sql);
        // The text is copied before PQclear frees the result that owns it. A failed command has no
        // rows and gives "<error>".
        std::string v = PQntuples(r) == 1 ? PQgetvalue(r, 0, 0) : "<error>";
        PQclear(r);
        return v;
    };
    ASSERT_TRUE(hostExec("create table host_t (id int primary key)"));
    // The value is taken before attaching, to be compared once the library has let go.
    const std::string lockTimeout = hostValue("show lock_timeout");
    // The transaction is open before the library attaches, so it belongs to the host throughout.
    ASSERT_TRUE(hostExec("begin"));
    ASSERT_TRUE(hostExec("insert into host_t values (1)")); // the host's own pending work

    char err[512] = {};
    // The library's own log-in parameters: they must not switch anything on the host's side.
    zdb_connection *c =
        zdb_attach_postgres(host, "SQLPASSTHRU MODE=SHARED AUTOCOMMIT", err, sizeof err);
    ASSERT_NE(c, nullptr) << err;
    // The temporary vectors live until the call has returned, so the pointers from data() stay
    // valid for it.
    EXPECT_EQ(zdb_execute(c, "insert into host_t values (:id)", 1,
                          std::vector<const char *>{"id"}.data(),
                          std::vector<const char *>{"2"}.data(), err, sizeof err),
              0)
        << err;
    // Key 1 exists already. Left to the server, this error would abort the host's transaction
    // along with its pending rows.
    EXPECT_NE(zdb_execute(c, "insert into host_t values (1)", 0, nullptr, nullptr, err, sizeof err),
              0); // fails inside the host's transaction, which goes on
    // The host alone decides when its transaction starts and ends, so begin, commit and rollback
    // are all refused.
    EXPECT_NE(zdb_begin(c, err, sizeof err), 0);
    EXPECT_NE(zdb_commit(c, err, sizeof err), 0);
    EXPECT_NE(zdb_rollback(c, err, sizeof err), 0);
    // Disconnecting gives up only the library's handle; the PGconn stays open with its transaction
    // intact.
    zdb_disconnect(c);

    EXPECT_EQ(PQstatus(host), CONNECTION_OK);
    // PQTRANS_INTRANS means idle inside a healthy transaction; an aborted one would report
    // PQTRANS_INERROR.
    EXPECT_EQ(PQtransactionStatus(host), PQTRANS_INTRANS);
    EXPECT_EQ(hostValue("show lock_timeout"), lockTimeout);
    // Blocking and pipeline modes are kept in the PGconn itself, so a mode left switched would
    // change how the host's later calls behave.
    EXPECT_EQ(PQisnonblocking(host), 0);
    EXPECT_EQ(PQpipelineStatus(host), PQ_PIPELINE_OFF);
    auto other = autocommitClient();
    EXPECT_EQ(other->value("select count(*) from host_t"), "0"); // nothing was committed
    ASSERT_TRUE(hostExec("insert into host_t values (3)"));      // the connection still works
    ASSERT_TRUE(hostExec("commit"));
    // Row 2 came through the library and is stored by the host's commit together with the host's
    // own rows 1 and 3.
    EXPECT_EQ(other->value("select string_agg(id::text, ',' order by id) from host_t"), "1,2,3");
    // The host opened the connection and is the one to close it.
    PQfinish(host);
}

} // namespace
