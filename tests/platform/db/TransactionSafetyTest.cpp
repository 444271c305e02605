// What the embedded database does with a transaction when a statement fails in its middle.
// SQLite itself rolls the whole transaction back when a write is interrupted or the file is
// full; the connection must then say so (ORA-02091) and refuse every statement until the
// program rolls back, so nothing commits one by one behind a program that believes its
// transaction is open. A failing change that opened its own transaction ends it, so no other
// writer waits on a lock nobody holds a reason for.
#include "platform/db/zelta_db.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

class TransactionSafetyTest : public testing::Test {
protected:
    QTemporaryDir dir;
    char err[512] = {};

    zdb_connection *connect(const char *extra) {
        const QByteArray params = "DATABASE=" + dir.filePath(QStringLiteral("t.db")).toUtf8() +
                                  "\nCREATE DATABASE=YES\n" + extra;
        zdb_connection *c = zdb_connect("SQLITE", params.constData(), err, sizeof err);
        EXPECT_NE(c, nullptr) << err;
        return c;
    }
    int exec(zdb_connection *c, const char *sql) {
        err[0] = '\0';
        return zdb_execute(c, sql, 0, nullptr, nullptr, err, sizeof err);
    }
    long long count(zdb_connection *c, const char *table) {
        long long n = -1;
        auto row = [](void *ctx, int, const char *const *, const char *const *values) {
            *static_cast<long long *>(ctx) = std::stoll(values[0]);
            return 0;
        };
        const std::string sql = std::string("select count(*) from ") + table;
        EXPECT_EQ(zdb_query(c, sql.c_str(), 0, nullptr, nullptr, row, &n, err, sizeof err), 0)
            << err;
        return n;
    }
    bool says(const char *text) const { return std::string(err).find(text) != std::string::npos; }
};

// Runs `sql`, which does not end by itself, and cancels it from another thread until it ends.
int runCancelled(zdb_connection *c, const char *sql, char *err, size_t errlen) {
    std::atomic<bool> done{false};
    std::thread canceller([&] {
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            zdb_cancel(c);
        }
    });
    const int rc = zdb_execute(c, sql, 0, nullptr, nullptr, err, errlen);
    done = true;
    canceller.join();
    return rc;
}

// An interrupted write makes SQLite drop the whole transaction; a file that reaches its page
// limit undoes the statement alone (a disk that fills while the journal is written may drop
// the transaction too: the same check sees it). The reproducers, on SQLite's own SQL.
TEST_F(TransactionSafetyTest, ATransactionSqliteRolledBackIsRefusedUntilTheProgramRollsBack) {
    struct Case {
        const char *name;
        const char *setup;        // before the transaction
        const char *firstMessage; // the failing statement's own error
        bool lost;                // SQLite rolled the transaction back
    };
    const Case cases[] = {
        {"interrupted write", "", "ORA-01013", true},
        {"file at its page limit", "pragma max_page_count = 200", "database or disk is full",
         false},
    };
    // An endless insert: only the cancel or the page limit ends it.
    const char *endless = "insert into big with recursive n(x) as (select 1 union all select "
                          "x + 1 from n) select x, zeroblob(2000) from n";
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        QFile::remove(dir.filePath(QStringLiteral("t.db")));
        zdb_connection *c = connect("SQL DIALECT=SQLITE\nSQLPASSTHRU MODE=SHARED AUTOCOMMIT");
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(exec(c, "create table t (id integer)"), 0) << err;
        ASSERT_EQ(exec(c, "create table big (id integer, pad blob)"), 0) << err;
        if (*k.setup) {
            ASSERT_EQ(exec(c, k.setup), 0) << err;
        }
        ASSERT_EQ(zdb_begin(c, err, sizeof err), 0) << err;
        for (const char *insert :
             {"insert into t values (1)", "insert into t values (2)", "insert into t values (3)"}) {
            ASSERT_EQ(exec(c, insert), 0) << err;
        }
        const int rc = k.lost ? runCancelled(c, endless, err, sizeof err) : exec(c, endless);
        ASSERT_NE(rc, 0);
        EXPECT_TRUE(says(k.firstMessage)) << err;
        EXPECT_EQ(says("\nORA-02091: transaction rolled back"), k.lost) << err;
        EXPECT_EQ(zdb_in_transaction(c), 1) << "the program's transaction, in its own view";
        if (k.lost) {
            // Nothing may run, nor commit on its own, until the program rolls back.
            EXPECT_NE(exec(c, "insert into t values (4)"), 0);
            EXPECT_TRUE(says("ORA-02091")) << err;
            EXPECT_NE(zdb_commit(c, err, sizeof err), 0);
            EXPECT_NE(
                zdb_query(c, "select 1", 0, nullptr, nullptr, nullptr, nullptr, err, sizeof err),
                0);
            ASSERT_EQ(zdb_rollback(c, err, sizeof err), 0) << err;
            EXPECT_EQ(zdb_in_transaction(c), 0);
            EXPECT_EQ(count(c, "t"), 0); // the three rows went with the transaction
        } else {
            EXPECT_EQ(count(c, "t"), 3); // still pending, as on Oracle
            ASSERT_EQ(zdb_rollback(c, err, sizeof err), 0) << err;
        }
        EXPECT_EQ(exec(c, "insert into t values (5)"), 0) << err;
        EXPECT_EQ(count(c, "t"), 1);
        zdb_disconnect(c);
    }
}

TEST_F(TransactionSafetyTest, ARollbackStatementAlsoEndsALostTransaction) {
    zdb_connection *c = connect("SQL DIALECT=SQLITE");
    ASSERT_EQ(exec(c, "create table big (id integer, pad blob)"), 0) << err;
    ASSERT_EQ(zdb_begin(c, err, sizeof err), 0) << err;
    ASSERT_NE(runCancelled(c,
                           "insert into big with recursive n(x) as (select 1 union all select "
                           "x + 1 from n) select x, null from n",
                           err, sizeof err),
              0);
    EXPECT_NE(exec(c, "commit"), 0);
    EXPECT_EQ(exec(c, " rollback ;"), 0) << err;
    EXPECT_EQ(zdb_in_transaction(c), 0);
    EXPECT_EQ(exec(c, "insert into big values (1, null)"), 0) << err;
    zdb_disconnect(c);
}

TEST_F(TransactionSafetyTest, AnInterruptedReadLeavesTheTransactionAsItWas) {
    zdb_connection *c = connect("SQL DIALECT=SQLITE");
    ASSERT_EQ(exec(c, "create table t (id integer)"), 0) << err;
    ASSERT_EQ(zdb_begin(c, err, sizeof err), 0) << err;
    ASSERT_EQ(exec(c, "insert into t values (1)"), 0) << err;
    ASSERT_NE(runCancelled(c,
                           "with recursive n(x) as (select 1 union all select x + 1 from n) "
                           "select count(*) from n",
                           err, sizeof err),
              0);
    EXPECT_TRUE(says("ORA-01013")) << err;
    EXPECT_FALSE(says("ORA-02091")) << err;
    EXPECT_EQ(zdb_in_transaction(c), 1);
    EXPECT_EQ(count(c, "t"), 1);
    EXPECT_EQ(zdb_commit(c, err, sizeof err), 0) << err;
    EXPECT_EQ(count(c, "t"), 1);
    zdb_disconnect(c);
}

// On Oracle's terms: a failing change that opened the transaction ends it, so another writer
// goes ahead at once; a transaction that holds a change keeps the file, and a writer that waits
// too long is told another program is writing.
TEST_F(TransactionSafetyTest, AFailedChangeHoldsNoLockAndALockedFileIsSaidInWords) {
    zdb_connection *a = connect("");
    zdb_connection *b = connect("");
    ASSERT_TRUE(a && b);
    ASSERT_EQ(exec(a, "create table t.k (id number primary key)"), 0) << err;
    ASSERT_EQ(exec(a, "insert into t.k values (1)"), 0) << err;
    ASSERT_EQ(exec(a, "commit"), 0) << err;

    for (const char *failing : {"insert into t.k values (1)", "insert into t.k values ('x')"}) {
        SCOPED_TRACE(failing);
        EXPECT_NE(exec(a, failing), 0);
        EXPECT_EQ(zdb_in_transaction(a), 0);
        EXPECT_EQ(exec(b, "insert into t.k values (2)"), 0) << err;
        EXPECT_EQ(exec(b, "rollback"), 0) << err;
    }

    ASSERT_EQ(exec(a, "insert into t.k values (3)"), 0) << err; // pending
    EXPECT_NE(exec(b, "insert into t.k values (4)"), 0);
    EXPECT_TRUE(says("ORA-30006: outro programa está gravando neste banco de dados")) << err;
    EXPECT_TRUE(says("database is locked")) << err;
    EXPECT_EQ(zdb_in_transaction(b), 0);
    ASSERT_EQ(exec(a, "commit"), 0) << err;
    EXPECT_EQ(exec(b, "insert into t.k values (4)"), 0) << err;
    EXPECT_EQ(exec(b, "commit"), 0) << err;
    EXPECT_EQ(count(a, "t.k"), 3);
    zdb_disconnect(a);
    zdb_disconnect(b);
}

} // namespace
