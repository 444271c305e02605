// The dialect's case files on PostgreSQL: each gives what it gives on the embedded driver.
#include "PostgresCaseDatabase.h"
#include "platform/db/Params.h"
#include "platform/db/PostgresConnection.h"
#include "support/SharedPostgres.h"

#include <gtest/gtest.h>

namespace zdb::oracle::test {
namespace {

const bool serverEnvironment =
    (testing::AddGlobalTestEnvironment(new ztest::SharedServerEnvironment), true);

class PostgresCaseTest : public testing::TestWithParam<std::string> {};

TEST_P(PostgresCaseTest, ReturnsWhatTheEmbeddedDriverReturns) {
    PostgresCaseDatabase db;
    runCaseFile(db, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, PostgresCaseTest, testing::ValuesIn(caseFiles()),
                         [](const testing::TestParamInfo<std::string> &info) {
                             return caseTestName(info.param);
                         });

// Through the C interface a NUMBER arrives in Oracle's text, exact and without the scale a
// numeric(p,s) column shows: 9.0 is 9, 2.50 is 2.5, and 18 digits stay 18 digits.
TEST(PostgresDialect, NumbersReachTheCInterfaceInOraclesText) {
    PostgresCaseDatabase db;
    db.runScript("CREATE TABLE T.V (ID NUMBER PRIMARY KEY, V NUMBER(20,2))\n/\n"
                 "INSERT INTO T.V VALUES (1, 9.0)\n/\nINSERT INTO T.V VALUES (2, 2.50)\n/\n"
                 "INSERT INTO T.V VALUES (3, 123456789012345678)\n/\n"
                 "INSERT INTO T.V VALUES (4, -0.5)\n/\nCOMMIT\n/\n");
    ztest::ZdbClient client("POSTGRESQL", db.parameters());
    ASSERT_NE(client.c, nullptr) << client.err;
    std::vector<ztest::TextRow> rows;
    ASSERT_EQ(client.query("select v from t.v order by id", rows), 0) << client.err;
    std::vector<std::string> values;
    for (const ztest::TextRow &r : rows) {
        values.push_back(r.at(0).value_or("NULL"));
    }
    EXPECT_EQ(values, (std::vector<std::string>{"9", "2.5", "123456789012345678", "-0.5"}));
}

// An unquoted Oracle name is PostgreSQL's unquoted name, so a DBA's own SQL reaches the same
// objects; a quoted name with lower-case letters has no such name and is refused.
TEST(PostgresDialect, NamesAreTheServersUnquotedNames) {
    PostgresCaseDatabase db;
    db.runScript("CREATE TABLE Zelta_Fis.Empresa (Codigo NUMBER PRIMARY KEY)\n/\n"
                 "INSERT INTO ZELTA_FIS.EMPRESA VALUES (7)\n/\nCOMMIT\n/\n");
    const Result oracle = db.run("select codigo from zelta_fis.empresa");
    EXPECT_EQ(oracle.names, std::vector<std::string>{"CODIGO"});
    const auto rows = static_cast<PostgresConnection &>(db.connection())
                          .nativeRows(QStringLiteral("select codigo from zelta_fis.empresa"), {});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().front(), QStringLiteral("7"));
    try {
        db.run("CREATE TABLE T.Q (\"codigo\" NUMBER)");
        ADD_FAILURE() << "a quoted lower-case name was taken";
    } catch (const std::exception &e) {
        EXPECT_NE(std::string(e.what()).find("quoted name with lower-case letters"),
                  std::string::npos)
            << e.what();
    }
}

} // namespace
} // namespace zdb::oracle::test
