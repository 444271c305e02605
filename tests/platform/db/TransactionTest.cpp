// Transactions of the connection component on the Oracle dialect: which mode a component
// commits in (its own SQLPASSTHRU MODE, else its connection's), explicit transactions, and
// what COMMIT and ROLLBACK statements do in each mode.
#include "DbFixture.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/zelta_db.h"

#include <QFile>

namespace {

// Checks when a change is committed by running statements through the component and then asking
// for its transaction state and the rows left after a rollback. `open` sets the mode, connects and
// creates `t.x`; `count` reads through the same alias, so it also sees rows that are still
// pending. One test attaches the component to a connection opened through the C interface, where
// both sides share one transaction.
class TransactionTest : public DbFixture {
protected:
    void open(const QString &mode) {
        QStringList params{QStringLiteral("DATABASE=") + path,
                           QStringLiteral("CREATE DATABASE=YES")};
        // A null string leaves the parameter out altogether, which is how the tests ask for the
        // default mode.
        if (!mode.isNull()) {
            params << QStringLiteral("SQLPASSTHRU MODE=") + mode;
        }
        db.setParams(params);
        db.open();
        exec(QStringLiteral("create table t.x (id number)"));
    }
    int count(const QString &table = QStringLiteral("t.x")) {
        zdb::Query q;
        q.setAliasName(QStringLiteral("Data_Base"));
        q.sql().add(QStringLiteral("select count(*) n from ") + table);
        q.open();
        return q.fieldByName(QStringLiteral("N")).asInteger();
    }
};

TEST_F(TransactionTest, AutocommitModeCommitsEachStatementAnyOtherOpensATransaction) {
    struct Case {
        const char *mode; // nullptr: not given
        bool pending;     // an insert leaves a transaction open
    };
    const Case cases[] = {
        {"SHARED AUTOCOMMIT", false},
        {"shared  autocommit", false}, // case and blanks do not matter
        {"NOT SHARED", true},
        {nullptr, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode ? c.mode : "(none)");
        // Each case starts from a new file, since `open` creates the table again; the connection
        // must be closed before its file is removed.
        db.close();
        QFile::remove(path);
        open(c.mode ? QString::fromLatin1(c.mode) : QString());
        exec(QStringLiteral("insert into t.x values (1)"));
        EXPECT_EQ(db.inTransaction(), c.pending);
        // With autocommit the insert is already permanent and this finds nothing to undo, so one
        // row stays; in the other modes it takes the row away.
        exec(QStringLiteral("rollback"));
        EXPECT_EQ(count(), c.pending ? 0 : 1);
        EXPECT_FALSE(db.inTransaction());
    }
}

TEST_F(TransactionTest, StartingATransactionGroupsStatementsInAutocommitMode) {
    open(QStringLiteral("SHARED AUTOCOMMIT"));
    db.startTransaction();
    EXPECT_TRUE(db.inTransaction());
    // Transactions do not nest: a second start is refused, and the first stays open for the
    // inserts that follow.
    EXPECT_THROW(db.startTransaction(), zdb::DatabaseError);
    exec(QStringLiteral("insert into t.x values (1)"));
    exec(QStringLiteral("insert into t.x values (2)"));
    db.rollback();
    EXPECT_EQ(count(), 0);

    db.startTransaction();
    exec(QStringLiteral("insert into t.x values (3)"));
    db.commit();
    EXPECT_FALSE(db.inTransaction());
    db.rollback(); // none open: nothing to do
    EXPECT_EQ(count(), 1);
}

TEST_F(TransactionTest, CommitAndRollbackStatementsEndWhatAChangeOpened) {
    open(QString());
    exec(QStringLiteral("insert into t.x values (1)"));
    exec(QStringLiteral("commit"));
    exec(QStringLiteral("insert into t.x values (2)"));
    exec(QStringLiteral("savepoint s"));
    exec(QStringLiteral("insert into t.x values (3)"));
    // This undoes row 3 alone and leaves the transaction open. Row 1 is committed and row 2
    // pending, so the count is 2, and the full rollback below brings it to 1.
    exec(QStringLiteral("rollback to savepoint s"));
    EXPECT_EQ(count(), 2);
    db.rollback();
    EXPECT_EQ(count(), 1);
}

TEST_F(TransactionTest, AnAttachedComponentCommitsByItsOwnModeElseJoinsOnlyWhatTheHostHolds) {
    char err[256];
    const QByteArray params = "DATABASE=" + path.toUtf8() + "\nCREATE DATABASE=YES";
    zdb_connection *host = zdb_connect("SQLITE", params.constData(), err, sizeof err);
    ASSERT_NE(host, nullptr) << err;
    ASSERT_EQ(
        zdb_execute(host, "create table t.x (id number)", 0, nullptr, nullptr, err, sizeof err), 0)
        << err;

    db.setParams({QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT")}); // the library's
    db.setHandle(host);
    exec(QStringLiteral("insert into t.x values (1)"));
    EXPECT_FALSE(db.inTransaction());

    // The component lets go of the host's connection before its parameters change, then attaches
    // again without a mode.
    db.setHandle(nullptr);
    db.setParams({});
    db.setHandle(host); // no mode of its own: commits by itself, holding no lock
    exec(QStringLiteral("insert into t.x values (2)"));
    EXPECT_FALSE(db.inTransaction());
    // The host's view is checked too, since a transaction left open here would hold the lock on
    // the host's connection.
    EXPECT_EQ(zdb_in_transaction(host), 0);

    // Inside a transaction the host holds, the statement joins it and the host decides.
    ASSERT_EQ(zdb_execute(host, "insert into t.x values (3)", 0, nullptr, nullptr, err, sizeof err),
              0)
        << err;
    exec(QStringLiteral("insert into t.x values (4)"));
    EXPECT_EQ(zdb_in_transaction(host), 1) << "one connection, one transaction";
    ASSERT_EQ(zdb_rollback(host, err, sizeof err), 0) << err;
    // The host's rollback took row 4 along with its own row 3; rows 1 and 2 had been committed one
    // by one.
    EXPECT_EQ(count(), 2);

    // The connection belongs to the host, so the component gives up the handle before the host
    // disconnects.
    db.setHandle(nullptr);
    zdb_disconnect(host);
}

TEST_F(TransactionTest, ConstraintErrorsReachTheClientInOraclesWords) {
    open(QString());
    exec(QStringLiteral("create table t.k (id number constraint pk_k primary key)"));
    exec(QStringLiteral("insert into t.k values (1)"));
    try {
        exec(QStringLiteral("insert into t.k values (1)"));
        ADD_FAILURE() << "a duplicate key was taken";
    } catch (const zdb::DatabaseError &e) {
        // Only the start of the message is compared, up to the schema, so the test does not fix
        // how the constraint is named after it.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("ORA-00001: unique constraint (T.")))
            << e.message().toStdString();
    }
    // The first insert opened this transaction, so the duplicate does not end it, and its row is
    // still there to be counted.
    EXPECT_TRUE(db.inTransaction()) << "the failing statement undoes only itself";
    EXPECT_EQ(count(QStringLiteral("t.k")), 1);
}

} // namespace
