// DATE functions: SYSDATE fixed for one execution of a statement, TRUNC to every unit,
// ADD_MONTHS / LAST_DAY at month ends, MONTHS_BETWEEN, and dates before the epoch.
#include "OracleSqlFixture.h"

namespace zdb::oracle::test {

namespace {

class DateFunctions : public OracleSqlFixture {
protected:
    void SetUp() override {
        OracleSqlFixture::SetUp();
        exec(kDateTable);
    }
};

TEST_F(DateFunctions, SysdateIsTheSessionClockToTheSecond) {
    session_.setClock([] { return pinnedNow() + 0.4 / 86400; });
    EXPECT_CASES(kSysdateAndRaise);
}

TEST_F(DateFunctions, SysdateHoldsForOneExecution) {
    // A clock that moves a second at every reading.
    int readings = 0;
    session_.setClock([&readings] { return pinnedNow() + ++readings / 86400.0; });
    exec("CREATE TABLE t (n); INSERT INTO t VALUES (1), (2), (3), (4), (5);");
    sqlite3_stmt *stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db_,
                                 "SELECT count(DISTINCT ora_sysdate()), min(ora_sysdate()) FROM t",
                                 -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 1);
    const double first = sqlite3_column_double(stmt, 1);
    sqlite3_reset(stmt);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 1);
    EXPECT_GT(sqlite3_column_double(stmt, 1), first); // the next execution reads the clock again
    sqlite3_finalize(stmt);
    EXPECT_EQ(readings, 2);
}

TEST_F(DateFunctions, Trunc) {
    // 09/03/2023 is a Thursday; 01/01/2023 a Sunday; ISO 2023 starts on Monday 02/01/2023.
    EXPECT_CASES(kTrunc);
}

TEST_F(DateFunctions, MonthArithmetic) {
    EXPECT_CASES(kMonthArithmetic);
}

} // namespace

} // namespace zdb::oracle::test
