// The Oracle dialect on SQLite behind ODBC (Debian's SQLite ODBC driver): the case files give
// what they give on the embedded driver; a SQLite connection whose driver did not load the
// dialect's extension is refused, whether the library opened it or a host handed it over;
// SQL DIALECT=SQLITE keeps SQLite's own SQL. The extension here is the test's build (host
// routine doubles, pinned SYSDATE), found through ZELTA_HOST_MODULE_PATH.
#include "OdbcCaseDatabase.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/DriverConnection.h"
#include "platform/db/Params.h"
#include "platform/db/ResultSet.h"
#include "platform/db/zelta_db.h"

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

namespace zdb::oracle::test {
namespace {

class OdbcSemanticCaseTest : public testing::TestWithParam<std::string> {};

TEST_P(OdbcSemanticCaseTest, ReturnsWhatTheEmbeddedDriverReturns) {
    OdbcCaseDatabase db;
    runCaseFile(db, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, OdbcSemanticCaseTest, testing::ValuesIn(caseFiles()),
                         [](const testing::TestParamInfo<std::string> &info) {
                             return caseTestName(info.param);
                         });

// The first value of `sql`'s rows, as the case runner renders it.
std::string firstValue(OdbcCaseDatabase &db, const char *sql) {
    const Result r = db.run(sql);
    return r.rows.empty() ? std::string("<no rows>") : r.rows.front();
}

TEST(OdbcSqliteDialect, TranslatesUnlessSqlDialectIsSqlite) {
    const struct {
        const char *name;
        QStringList params;
        const char *sql;
        const char *expected;
    } cases[] = {
        // Oracle divides exactly; SQLite's own SQL divides integers as integers.
        {"the dialect", {}, "select 1/2 from dual", "0.5"},
        {"SQLite's own SQL", {"SQL DIALECT=SQLITE"}, "select 1/2", "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        OdbcCaseDatabase db(c.params);
        EXPECT_EQ(firstValue(db, c.sql), c.expected);
    }
}

// A PL/SQL block that fails half way leaves nothing behind, on either driver.
TEST(OdbcSqliteDialect, AFailingBlockLeavesNothingOnEitherDriver) {
    QTemporaryDir dir;
    OdbcCaseDatabase odbc;
    const auto embedded =
        connectDriver(QStringLiteral("SQLITE"),
                      {QStringLiteral("DATABASE=") + dir.filePath(QStringLiteral("e.sqlite")),
                       QStringLiteral("CREATE DATABASE=YES")});
    const struct {
        const char *name;
        DriverConnection &connection;
    } drivers[] = {{"embedded", *embedded}, {"ODBC", odbc.connection()}};
    for (const auto &d : drivers) {
        SCOPED_TRACE(d.name);
        Params none;
        d.connection.execute(QStringLiteral("CREATE TABLE T.K (ID NUMBER PRIMARY KEY)"), none,
                             nullptr);
        try {
            d.connection.execute(QStringLiteral("BEGIN INSERT INTO T.K VALUES (1); "
                                                "INSERT INTO T.K VALUES (1); END;"),
                                 none, nullptr);
            ADD_FAILURE() << "the block ran";
        } catch (const DatabaseError &e) {
            EXPECT_TRUE(e.message().startsWith(u"ORA-00001: unique constraint"))
                << e.message().toStdString();
        }
        ResultSet rows;
        d.connection.execute(QStringLiteral("SELECT COUNT(*) FROM T.K"), none, &rows);
        ASSERT_EQ(rows.rows.rowCount(), 1);
        EXPECT_EQ(rows.rows.cell(0, 0).integer, 0);
    }
}

TEST(OdbcSqliteDialect, ConnectionWithoutTheExtensionIsRefused) {
    QTemporaryDir dir;
    const QString target = sqliteOdbcConnectionString(dir.filePath(QStringLiteral("x.sqlite")));
    // The caller's own LoadExt (empty: nothing loaded) is left as it is.
    try {
        connectDriver(QStringLiteral("ODBC"), {QStringLiteral("CONNECTION STRING=") + target +
                                               QStringLiteral(";LoadExt=")});
        ADD_FAILURE() << "the connection was accepted";
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.message().contains(u"sem as funções do dialeto Oracle"))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(u"libzelta_oracle.so")) << e.message().toStdString();
    }

    // A host's own connection, made without the extension, is refused too; the host's handle
    // stays its own.
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)));
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc)));
    const QByteArray text = target.toUtf8();
    ASSERT_TRUE(SQL_SUCCEEDED(SQLDriverConnect(
        dbc, nullptr, reinterpret_cast<SQLCHAR *>(const_cast<char *>(text.constData())), SQL_NTS,
        nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT)));
    char err[512] = {};
    zdb_connection *attached = zdb_attach_odbc(dbc, "", err, sizeof err);
    EXPECT_EQ(attached, nullptr);
    EXPECT_NE(std::string(err).find("sem as funções do dialeto Oracle"), std::string::npos) << err;
    if (attached) {
        zdb_disconnect(attached);
    }
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
}

} // namespace
} // namespace zdb::oracle::test
