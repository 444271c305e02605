// NUMBER functions that SQLite does differently: ROUND/TRUNC on decimal digits, division that
// is never integer division and fails on zero, MOD with the dividend's sign.
#include "OracleSqlFixture.h"

namespace zdb::oracle::test {

namespace {

using NumberFunctions = OracleSqlFixture;

TEST_F(NumberFunctions, RoundAndTrunc) {
    EXPECT_CASES(kRoundAndTrunc);
}

TEST_F(NumberFunctions, DivisionAndModulo) {
    EXPECT_CASES(kDivisionAndModulo);
}

// A chain written as one call folds left to right exactly as the pairwise calls would.
TEST_F(NumberFunctions, ArithmeticChains) {
    EXPECT_CASES(kArithmeticChains);
}

TEST_F(NumberFunctions, SumAndAverage) {
    EXPECT_CASES(kSumAndAverage);
}

// As window functions over a sliding frame, rows leave the sum as they joined it: decimal,
// so no binary residue is left behind, and a NULL leaving changes nothing.
TEST_F(NumberFunctions, SumAndAverageOverASlidingWindow) {
    const std::string rows =
        " FROM (VALUES (1, 0.1), (2, 0.2), (3, NULL), (4, 0.4), (5, 0.7)) ORDER BY column1";
    const std::string frame = " OVER (ORDER BY column1 ROWS BETWEEN 1 PRECEDING AND CURRENT ROW)";
    EXPECT_EQ(eval("SELECT group_concat(s, ' ') FROM (SELECT ora_sum(column2)" + frame + " s" +
                   rows + ")"),
              "'0.1 0.3 0.2 0.4 1.1'");
    EXPECT_EQ(eval("SELECT group_concat(a, ' ') FROM (SELECT ora_avg(column2)" + frame + " a" +
                   rows + ")"),
              "'0.1 0.15 0.2 0.4 0.55'");
}

} // namespace

} // namespace zdb::oracle::test
