// Number <-> text: Oracle's implicit text of a number, TO_NUMBER, and TO_CHAR with number
// format models, including the overflow and sign-position rules the company list relies on.
#include "OracleSqlFixture.h"

namespace zdb::oracle::test {

namespace {

using NumberText = OracleSqlFixture;

TEST_F(NumberText, NumberToText) {
    const Case cases[] = {
        {"ora_num_to_text(12)", "'12'"},
        {"ora_num_to_text(-12)", "'-12'"},
        {"ora_num_to_text(3.0)", "'3'"},
        {"ora_num_to_text(0)", "'0'"},
        {"ora_num_to_text(0.5)", "'.5'"}, // no leading zero
        {"ora_num_to_text(-0.5)", "'-.5'"},
        {"ora_num_to_text(1.25)", "'1.25'"},
        {"ora_num_to_text(0.000015)", "'.000015'"},
        // Decimal arithmetic in binary leaves 0.30000000000000004; Oracle's NUMBER has .3.
        {"ora_num_to_text(0.1 + 0.2)", "'.3'"},
        {"ora_num_to_text(1e20)", "'100000000000000000000'"},
        {"ora_num_to_text(123456789012345678)", "'123456789012345678'"},
        {"ora_num_to_text(NULL)", "NULL"},
        {"ora_num_to_text('abc')", "'abc'"}, // TO_CHAR of a text is the text
        {"ora_to_char_num(7)", "'7'"},
    };
    EXPECT_CASES(cases);
}

TEST_F(NumberText, TextToNumber) {
    const Case cases[] = {
        {"ora_text_to_num(' 12 ')", "12"},
        {"ora_text_to_num('-1.5')", "-1.5r"},
        {"ora_text_to_num('.5')", "0.5r"},
        {"ora_text_to_num('+7')", "7"},
        {"ora_text_to_num('1e3')", "1000r"},
        {"ora_text_to_num('0012')", "12"},
        {"ora_text_to_num(42)", "42"},
        {"ora_text_to_num('')", "NULL"}, // '' is NULL
        {"ora_text_to_num(NULL)", "NULL"},
        {"ora_text_to_num('abc')", "error: ORA-01722: invalid number"},
        {"ora_text_to_num('1,5')", "error: ORA-01722: invalid number"},
        {"ora_text_to_num('1.2.3')", "error: ORA-01722: invalid number"},
        {"ora_text_to_num('12a')", "error: ORA-01722: invalid number"},
        {"ora_text_to_num(' ')", "error: ORA-01722: invalid number"},
        {"ora_text_to_num('1e')", "error: ORA-01722: invalid number"},
    };
    EXPECT_CASES(cases);
}

TEST_F(NumberText, NumericCharactersOfTheSession) {
    session_.setNlsNumericCharacters(",.");
    const Case cases[] = {
        {"ora_num_to_text(1.5)", "'1,5'"},
        {"ora_text_to_num('1,5')", "1.5r"},
        {"ora_text_to_num('1.5')", "error: ORA-01722: invalid number"},
        // D and G follow the session; '.' and ',' are literal.
        {"ora_to_char_num(1234.5, '9G999D99')", "' 1.234,50'"},
        {"ora_to_char_num(1234.5, '9,999.99')", "' 1,234.50'"},
    };
    EXPECT_CASES(cases);
}

TEST_F(NumberText, ToCharWithFormat) {
    const Case cases[] = {
        // A blank holds the sign's place; a number too wide for the model is '#'s over the
        // model's width plus that place.
        {"ora_to_char_num(1, '09')", "' 01'"},
        {"ora_to_char_num(100, '09')", "'###'"},
        {"ora_to_char_num(12, '000000')", "' 000012'"},
        {"ora_to_char_num(-5, '09')", "'-05'"},
        {"ora_to_char_num(-12, '999')", "' -12'"}, // the sign moves next to the first digit
        {"ora_to_char_num(0, '999')", "'   0'"},
        {"ora_to_char_num(5, '9099')", "'  005'"}, // zeros from the first 0 on
        {"ora_to_char_num(123, '9,999')", "'   123'"},
        {"ora_to_char_num(1234.5, '9,999.99')", "' 1,234.50'"},
        {"ora_to_char_num(0.5, '9.99')", "'  .50'"},
        {"ora_to_char_num(-0.5, '9.99')", "' -.50'"},
        {"ora_to_char_num(0, '99.99')", "'  0.00'"},    // zero keeps its integer digit
        {"ora_to_char_num(-0.001, '9.99')", "' 0.00'"}, // rounds to zero: no sign
        {"ora_to_char_num(2.675, '9.99')", "' 2.68'"},  // decimal rounding, half up
        {"ora_to_char_num(9.996, '9.99')", "'#####'"},  // rounding overflows the model
        {"ora_to_char_num(5, 'S99')", "' +5'"},
        {"ora_to_char_num(-5, 'S99')", "' -5'"},
        {"ora_to_char_num(5, '99S')", "' 5+'"},
        {"ora_to_char_num(-5, '99MI')", "' 5-'"},
        {"ora_to_char_num(5, '99MI')", "' 5 '"},
        {"ora_to_char_num(-5, '99PR')", "' <5>'"},
        {"ora_to_char_num(5, '99PR')", "'  5 '"},
        {"ora_to_char_num(12345, 'TM9')", "'12345'"},
        {"ora_to_char_num(0.5, 'TM')", "'.5'"},
        {"ora_to_char_num('12', '999')", "'  12'"}, // a text argument converts to a number
    };
    EXPECT_CASES(cases);
}

TEST_F(NumberText, FillMode) {
    const Case cases[] = {
        {"ora_to_char_num(5, 'FM09')", "'05'"},
        {"ora_to_char_num(5, 'FM99')", "'5'"},
        {"ora_to_char_num(-5, 'FM99')", "'-5'"},
        {"ora_to_char_num(1234.5, 'FM9,999.99')", "'1,234.5'"}, // trailing zeros under 9s go
        {"ora_to_char_num(1.5, 'FM990.00')", "'1.50'"},         // ... under 0s they stay
        {"ora_to_char_num(1, 'FM999.99')", "'1.'"},
        {"ora_to_char_num(0, 'FM999.99')", "'0.'"},
        {"ora_to_char_num(5, 'FM99MI')", "'5'"},
        {"ora_to_char_num(100, 'FM09')", "'###'"},
    };
    EXPECT_CASES(cases);
}

TEST_F(NumberText, ToCharErrorsAndNulls) {
    const Case cases[] = {
        {"ora_to_char_num(NULL, '99')", "NULL"},
        {"ora_to_char_num(5, NULL)", "NULL"},
        {"ora_to_char_num(5, '')", "NULL"},
        {"ora_to_char_num('x', '999')", "error: ORA-01722: invalid number"},
        {"ora_to_char_num(5, 'abc')", "error: ORA-01481: invalid number format model"},
        {"ora_to_char_num(5, '99.99.9')", "error: ORA-01481: invalid number format model"},
        {"ora_to_char_num(5, '9.9,9')", "error: ORA-01481: invalid number format model"},
        {"ora_to_char_num(5, 'MI99')", "error: ORA-01481: invalid number format model"},
        {"ora_to_char_num(5, '9.99EEEE')",
         "error: Elemento de formato numérico não suportado pelo banco embutido: EEEE"},
    };
    EXPECT_CASES(cases);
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
