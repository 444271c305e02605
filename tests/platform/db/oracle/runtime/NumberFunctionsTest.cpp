// NUMBER functions that SQLite does differently: ROUND/TRUNC on decimal digits, division that
// is never integer division and fails on zero, MOD with the dividend's sign.
#include "OracleSqlFixture.h"

namespace zdb::oracle::test {

namespace {

using NumberFunctions = OracleSqlFixture;

TEST_F(NumberFunctions, RoundAndTrunc) {
    const Case cases[] = {
        {"ora_round_num(2.675, 2)", "2.68r"}, // 2.67499999... in binary, 2.675 in Oracle
        {"ora_round_num(2.5)", "3"},
        {"ora_round_num(-2.5)", "-3"}, // half away from zero
        {"ora_round_num(1234.5678, -2)", "1200"},
        {"ora_round_num(15, -1)", "20"},
        {"ora_round_num(15)", "15"},
        {"ora_round_num('2.5')", "3"},
        {"ora_round_num(1.0 / 3, 3)", "0.333r"},
        {"ora_trunc_num(1234.5678, 2)", "1234.56r"},
        {"ora_trunc_num(-2.7)", "-2"},
        {"ora_trunc_num(15, -1)", "10"},
        {"ora_round_num(NULL)", "NULL"},
        {"ora_round_num(1.5, NULL)", "NULL"},
    };
    EXPECT_CASES(cases);
}

TEST_F(NumberFunctions, DivisionAndModulo) {
    const Case cases[] = {
        {"ora_div(7, 2)", "3.5r"}, // SQLite's 7 / 2 is 3
        {"ora_div(6, 3)", "2"},
        {"ora_div('6', '4')", "1.5r"},
        {"ora_div(1, 0)", "error: ORA-01476: divisor is equal to zero"},
        {"ora_div(1.5, 0.0)", "error: ORA-01476: divisor is equal to zero"},
        {"ora_div(NULL, 0)", "NULL"},
        // The one 64-bit quotient that leaves 64 bits is a decimal like any other; past
        // NUMBER's range is the overflow.
        {"ora_div(-9223372036854775808, -1)", "9223372036854775808r"},
        {"ora_div(1e125, 0.001)", "error: ORA-01426: numeric overflow"},
        {"ora_mod(-9223372036854775808, -1)", "0"},
        {"ora_mod(11, 4)", "3"},
        {"ora_mod(-11, 4)", "-3"},
        {"ora_mod(11, -4)", "3"},
        {"ora_mod(11, 0)", "11"},
        {"ora_mod(5.5, 2)", "1.5r"},
        {"ora_mod(5.5, 0.1)", "0"}, // on decimal digits, not binary fractions
        {"ora_mod(NULL, 1)", "NULL"},
    };
    EXPECT_CASES(cases);
}

// A chain written as one call folds left to right exactly as the pairwise calls would.
TEST_F(NumberFunctions, ArithmeticChains) {
    const Case cases[] = {
        {"ora_arith('+-*/', 1, 2, 3, 4, 2)", "0"},          // ((1 + 2 - 3) * 4) / 2
        {"ora_arith('--', 0.3, 0.1, 0.2)", "0"},            // decimal at every step
        {"ora_arith('//', 1, 3, 3)", "0.111111111111111r"}, // 1/3 rounded, then / 3
        {"ora_arith('/+', 1, 0, NULL)", "error: ORA-01476: divisor is equal to zero"},
        {"ora_arith('+/', 1, NULL, 0)", "NULL"}, // NULL first: no division by zero
        {"ora_arith('+', '2', '3')", "5"},
        {"ora_arith('*', 1e125, 10)", "error: ORA-01426: numeric overflow"},
        {"ora_arith('+', 1, 2, 3)", "error: ora_arith: one operator per operand after the first"},
        {"ora_arith('%', 1, 2)", "error: ora_arith: unknown operator"},
    };
    EXPECT_CASES(cases);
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
