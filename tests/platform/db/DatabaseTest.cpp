// The connection component: log-in by itself, attaching a host's handle, the parameter list
// while attached, and closing what is open on it.
#include "DbFixture.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/zelta_db.h"

#include <QDir>

#include <memory>

namespace {

// A host's connection through the C interface, closed by the test itself.
struct HostConnection {
    explicit HostConnection(const QString &path) {
        char err[256];
        const QByteArray params =
            "DATABASE=" + path.toUtf8() + "\nSQL DIALECT=SQLITE\nCREATE DATABASE=YES";
        handle = zdb_connect("SQLITE", params.constData(), err, sizeof err);
        EXPECT_NE(handle, nullptr) << err;
    }
    ~HostConnection() { zdb_disconnect(handle); }
    // Whether the host's connection still answers.
    bool works() {
        char err[256];
        return zdb_execute(handle, "select 1", 0, nullptr, nullptr, err, sizeof err) == 0;
    }
    zdb_connection *handle = nullptr;
};

} // namespace

using DatabaseTest = DbFixture;

TEST_F(DatabaseTest, QueryOnClosedComponentLogsInAndRunsAfterConnectWithItAsSender) {
    zdb::Database *sender = nullptr;
    int calls = 0;
    db.setAfterConnect([&](zdb::Database &d) {
        sender = &d;
        ++calls;
        // Set-up statements of the handler run on the connection being opened.
        zdb::Query q;
        q.setAliasName("DATA_BASE");
        q.sql().add("create table setup_done (x)");
        q.execSql();
    });
    ASSERT_FALSE(db.connected());

    zdb::Query q;
    q.setAliasName("data_base"); // the alias ignores case
    q.sql().add("select count(*) n from setup_done");
    q.open();

    EXPECT_TRUE(db.connected());
    EXPECT_FALSE(db.isAttached());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sender, &db);
    EXPECT_EQ(q.fieldByName("N").asInteger(), 0);
}

TEST_F(DatabaseTest, FailingAfterConnectClosesTheNewConnection) {
    db.setAfterConnect([](zdb::Database &) { throw zdb::DatabaseError("role refused"); });
    EXPECT_THROW(db.open(), zdb::DatabaseError);
    EXPECT_FALSE(db.connected());
}

TEST_F(DatabaseTest, AttachedHandleIsUsableAtOnceWithoutLoginOrAfterConnect) {
    HostConnection host(path);
    int calls = 0;
    db.setAfterConnect([&](zdb::Database &) { ++calls; });
    // Parameters that could never log in prove that no log-in happens.
    db.setDriverName("ORACLE");

    db.setHandle(host.handle);

    EXPECT_TRUE(db.connected());
    EXPECT_TRUE(db.isAttached());
    EXPECT_EQ(db.handle(), host.handle);
    zdb::Query q;
    q.setAliasName("Data_Base");
    q.sql().add("select 7 n");
    q.open();
    EXPECT_EQ(q.fieldByName("n").asInteger(), 7);
    EXPECT_EQ(calls, 0);
}

TEST_F(DatabaseTest, ParameterListRefusedWhileAttachedAndAcceptedAfterDetach) {
    HostConnection host(path);
    db.setHandle(host.handle);
    const QStringList before = db.params();

    for (auto change : {+[](zdb::Database &d) { d.setParams({"LANGUAGE=2"}); },
                        +[](zdb::Database &d) { d.setParamsText("LANGUAGE=2\r\n"); },
                        +[](zdb::Database &d) { d.setParamValue("LANGUAGE", "2"); }}) {
        try {
            change(db);
            ADD_FAILURE() << "accepted while attached";
        } catch (const zdb::DatabaseError &e) {
            EXPECT_TRUE(e.message().contains("handle")) << e.message().toStdString();
        }
    }
    EXPECT_EQ(db.params(), before);

    db.setHandle(nullptr);
    db.setParamsText("USER NAME=zelta\r\nLANGUAGE=2\r\n");
    EXPECT_EQ(db.params(), QStringList({"USER NAME=zelta", "LANGUAGE=2"}));
    EXPECT_EQ(db.paramValue("language"), "2");
    EXPECT_EQ(db.paramsText(), "USER NAME=zelta\r\nLANGUAGE=2\r\n");
}

TEST_F(DatabaseTest, DetachAndCloseNeverCloseTheHostsConnection) {
    HostConnection host(path);
    {
        zdb::Database other;
        other.setHandle(host.handle);
        other.setHandle(nullptr);
        EXPECT_FALSE(other.connected());
        EXPECT_TRUE(host.works());
        other.setHandle(host.handle);
        other.close();
        EXPECT_TRUE(host.works());
        other.setHandle(host.handle);
    } // destroyed while attached
    EXPECT_TRUE(host.works());
}

TEST_F(DatabaseTest, AttachingReplacesAnOwnConnectionAndClosesIt) {
    db.open();
    zdb_connection *own = db.handle();
    ASSERT_NE(own, nullptr);
    HostConnection host(path);
    db.setHandle(host.handle);
    EXPECT_TRUE(db.isAttached());
    char err[128];
    EXPECT_NE(zdb_execute(own, "select 1", 0, nullptr, nullptr, err, sizeof err), 0)
        << "the component's own connection is closed";
}

TEST_F(DatabaseTest, InvalidHandleRefused) {
    int notAConnection = 0;
    EXPECT_THROW(db.setHandle(reinterpret_cast<zdb_connection *>(&notAConnection)),
                 zdb::DatabaseError);
    EXPECT_FALSE(db.connected());
}

TEST_F(DatabaseTest, CloseAndDetachCloseTheOpenQueriesFirst) {
    HostConnection host(path);
    db.setHandle(host.handle);
    zdb::Query a;
    zdb::Query b;
    for (zdb::Query *q : {&a, &b}) {
        q->setAliasName("Data_Base");
        q->sql().add("select 1 x");
        q->open();
    }
    EXPECT_EQ(db.datasetCount(), 2);
    b.close();
    EXPECT_EQ(db.datasetCount(), 1);
    b.open();

    db.closeDatasets();
    EXPECT_FALSE(a.active());
    EXPECT_FALSE(b.active());
    EXPECT_TRUE(db.connected());

    a.open();
    db.setHandle(nullptr);
    EXPECT_FALSE(a.active());
    EXPECT_EQ(db.datasetCount(), 0);
}

TEST_F(DatabaseTest, HostDisconnectingClosesTheAttachedComponent) {
    auto host = std::make_unique<HostConnection>(path);
    db.setHandle(host->handle);
    zdb::Query q;
    q.setAliasName("Data_Base");
    q.sql().add("select 1 x");
    q.open();

    host.reset();

    EXPECT_FALSE(q.active());
    EXPECT_FALSE(db.connected());
}

TEST_F(DatabaseTest, DriverErrorsAreClear) {
    struct Case {
        const char *driver;
        const char *expected;
    };
    for (const Case &c : {Case{"ORACLE", "Informe DSN=nome"}, Case{"PARADOX", "não existe"},
                          Case{"", "Nenhum driver"}}) {
        db.setDriverName(c.driver);
        try {
            db.open();
            ADD_FAILURE() << c.driver << " opened";
        } catch (const zdb::DatabaseError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.expected)))
                << c.driver << ": " << e.message().toStdString();
        }
        EXPECT_FALSE(db.connected());
    }
    db.setDriverName("sqlite");
    db.setParams({"USER NAME=x", "PASSWORD=secret"});
    try {
        db.open();
        ADD_FAILURE() << "opened without DATABASE";
    } catch (const zdb::DatabaseError &e) {
        EXPECT_TRUE(e.message().contains("DATABASE"));
        EXPECT_FALSE(e.message().contains("secret")) << "no parameter value in the message";
    }
}

TEST_F(DatabaseTest, UnknownAliasAndDuplicateAlias) {
    zdb::Query q;
    q.setAliasName("Nowhere");
    q.sql().add("select 1");
    EXPECT_THROW(q.open(), zdb::DatabaseError);

    zdb::Database twin;
    EXPECT_THROW(twin.setAliasName("DATA_BASE"), zdb::DatabaseError);
    EXPECT_EQ(zdb::Database::findByAlias("data_base"), &db);
    db.setAliasName("Renamed");
    EXPECT_EQ(zdb::Database::findByAlias("Data_Base"), nullptr);
    twin.setAliasName("Data_Base");
    EXPECT_EQ(zdb::Database::findByAlias("data_base"), &twin);
}

TEST_F(DatabaseTest, ReadOnlyOpenMode) {
    db.open();
    exec("create table t (x)");
    db.close();
    db.setParams({"DATABASE=" + path, "OPEN MODE=READ ONLY", "SQL DIALECT=SQLITE"});
    EXPECT_THROW(exec("insert into t values (1)"), zdb::DatabaseError);
}
