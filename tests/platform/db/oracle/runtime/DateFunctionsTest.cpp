// DATE functions: SYSDATE fixed for one execution of a statement, TRUNC to every unit,
// ADD_MONTHS / LAST_DAY at month ends, MONTHS_BETWEEN, and dates before the epoch.
#include "OracleSqlFixture.h"

namespace zdb::oracle::test {

namespace {

class DateFunctions : public OracleSqlFixture {
protected:
    void SetUp() override {
        OracleSqlFixture::SetUp();
        exec("CREATE TABLE d AS SELECT ora_to_date('2023-03-09 14:05:07', "
             "'YYYY-MM-DD HH24:MI:SS') AS v");
    }
};

// A date expression shown as text.
#define SHOW(expr) "ora_to_char_date(" expr ", 'YYYY-MM-DD HH24:MI:SS') FROM d"

TEST_F(DateFunctions, SysdateIsTheSessionClockToTheSecond) {
    session_.setClock([] { return pinnedNow() + 0.4 / 86400; });
    EXPECT_EQ(eval("SELECT " SHOW("ora_sysdate()")), "'2024-05-15 10:30:00'");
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
    const Case cases[] = {
        {SHOW("ora_trunc_date(v)"), "'2023-03-09 00:00:00'"},
        {SHOW("ora_trunc_date(v, 'DD')"), "'2023-03-09 00:00:00'"},
        {SHOW("ora_trunc_date(v, 'MM')"), "'2023-03-01 00:00:00'"},
        {SHOW("ora_trunc_date(v, 'mon')"), "'2023-03-01 00:00:00'"},
        {SHOW("ora_trunc_date(v, 'YYYY')"), "'2023-01-01 00:00:00'"},
        {SHOW("ora_trunc_date(v, 'Q')"), "'2023-01-01 00:00:00'"},
        {SHOW("ora_trunc_date(v, 'HH24')"), "'2023-03-09 14:00:00'"},
        {SHOW("ora_trunc_date(v, 'MI')"), "'2023-03-09 14:05:00'"},
        {SHOW("ora_trunc_date(v, 'DAY')"), "'2023-03-05 00:00:00'"}, // Sunday
        {SHOW("ora_trunc_date(v, 'IW')"), "'2023-03-06 00:00:00'"},  // Monday
        {SHOW("ora_trunc_date(v, 'WW')"), "'2023-03-05 00:00:00'"},  // weekday of 1 January
        {SHOW("ora_trunc_date(v, 'W')"), "'2023-03-08 00:00:00'"},   // weekday of the 1st
        {SHOW("ora_trunc_date(v, 'CC')"), "'2001-01-01 00:00:00'"},
        {SHOW("ora_trunc_date(v, 'IYYY')"), "'2023-01-02 00:00:00'"},
        {"ora_trunc_date(44994.75)", "44994r"},
        {"ora_trunc_date(NULL)", "NULL"},
        {"ora_trunc_date(v, 'SS') FROM d", "error: ORA-01899: bad precision specifier"},
        {"ora_trunc_date(v, 'XX') FROM d", "error: ORA-01821: date format not recognized"},
        // The day runs on a straight line through the epoch: -0.25 is 18:00 the day before.
        {"ora_to_char_date(-0.25, 'YYYY-MM-DD HH24:MI')", "'1899-12-29 18:00'"},
        {"ora_trunc_date(-0.25)", "-1r"},
    };
    EXPECT_CASES(cases);
}

TEST_F(DateFunctions, MonthArithmetic) {
    const Case cases[] = {
        {SHOW("ora_add_months(ora_to_date('31/01/2023', 'DD/MM/YYYY'), 1)"),
         "'2023-02-28 00:00:00'"},
        // The last day of a month goes to the last day of the other month.
        {SHOW("ora_add_months(ora_to_date('28/02/2023', 'DD/MM/YYYY'), 1)"),
         "'2023-03-31 00:00:00'"},
        {SHOW("ora_add_months(ora_to_date('15/01/2023', 'DD/MM/YYYY'), -1)"),
         "'2022-12-15 00:00:00'"},
        {SHOW("ora_add_months(ora_to_date('29/02/2024', 'DD/MM/YYYY'), 12)"),
         "'2025-02-28 00:00:00'"},
        {SHOW("ora_add_months(v, 1.7)"), "'2023-04-09 14:05:07'"}, // months truncated, time kept
        {SHOW("ora_last_day(v)"), "'2023-03-31 14:05:07'"},
        {SHOW("ora_last_day(ora_to_date('15/02/2024', 'DD/MM/YYYY'))"), "'2024-02-29 00:00:00'"},
        {"ora_months_between(ora_to_date('31/03/2023', 'DD/MM/YYYY'), "
         "ora_to_date('28/02/2023', 'DD/MM/YYYY'))",
         "1"},
        {"ora_months_between(ora_to_date('15/01/2023', 'DD/MM/YYYY'), "
         "ora_to_date('15/03/2023', 'DD/MM/YYYY'))",
         "-2"},
        // Otherwise the days count as 31ths of a month: 1 - 14/31.
        {"ora_months_between(ora_to_date('01/03/2023', 'DD/MM/YYYY'), "
         "ora_to_date('15/02/2023', 'DD/MM/YYYY'))",
         "0.548387096774194r"},
        {"ora_add_months(NULL, 1)", "NULL"},
        {"ora_add_months(v, 200000) FROM d",
         "error: ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
    };
    EXPECT_CASES(cases);
}

} // namespace

} // namespace zdb::oracle::test
