// Number <-> text: Oracle's implicit text of a number, TO_NUMBER, and TO_CHAR with number
// format models, including the overflow and sign-position rules the company list relies on.
#include "OracleSqlFixture.h"

namespace zdb::oracle::test {

namespace {

using NumberText = OracleSqlFixture;

TEST_F(NumberText, NumberToText) {
    EXPECT_CASES(kNumberToText);
}

TEST_F(NumberText, TextToNumber) {
    EXPECT_CASES(kTextToNumber);
}

TEST_F(NumberText, NumericCharactersOfTheSession) {
    session_.setNlsNumericCharacters(",.");
    EXPECT_CASES(kNumericCharactersOfTheSession);
}

TEST_F(NumberText, ToCharWithFormat) {
    EXPECT_CASES(kToCharWithFormat);
}

TEST_F(NumberText, FillMode) {
    EXPECT_CASES(kFillMode);
}

TEST_F(NumberText, ToCharErrorsAndNulls) {
    EXPECT_CASES(kToCharErrorsAndNulls);
}

TEST_F(NumberText, FormatIsCompiledOncePerStatement) {
    // Every row reuses the compiled model, also when the model comes from a bound value.
    exec("CREATE TABLE t (n NUMBER); INSERT INTO t VALUES (1), (22), (333), (4444);");
    sqlite3_stmt *stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db_, "SELECT group_concat(ora_to_char_num(n, ?1), '|') FROM t", -1,
                                 &stmt, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(stmt, 1, "099", -1, SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(render(stmt, 0), "' 001| 022| 333|####'");
    sqlite3_finalize(stmt);
}

} // namespace

} // namespace zdb::oracle::test
