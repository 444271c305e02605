// Character functions: || with NULL as empty text, case-sensitive LIKE, UPPER/LOWER of
// accented letters, and the character-counting functions on UTF-8 text, each with the NULLs
// and boundaries Oracle gives them.
#include "OracleSqlFixture.h"

namespace zdb::oracle::test {

namespace {

using TextFunctions = OracleSqlFixture;

TEST_F(TextFunctions, Concatenation) {
    const Case cases[] = {
        {"ora_concat('a', 'b')", "'ab'"},
        {"ora_concat(NULL, 'b')", "'b'"},
        {"ora_concat('a', NULL)", "'a'"},
        {"ora_concat('a', NULL, '', 'b', 7)", "'ab7'"}, // a chain in one call
        {"ora_concat(NULL, '', NULL)", "NULL"},
        {"ora_concat(NULL, NULL)", "NULL"},
        {"ora_concat('', '')", "NULL"},
        {"ora_concat(ora_concat('(', 1), ') ')", "'(1) '"}, // a number reads as its text
        {"ora_concat('x', 0.5)", "'x.5'"},
    };
    EXPECT_CASES(cases);
}

TEST_F(TextFunctions, Like) {
    const Case cases[] = {
        {"ora_like('abc', 'a%')", "1"},
        {"ora_like('abc', 'A%')", "0"}, // case-sensitive, unlike SQLite's LIKE
        {"ora_like('abc', 'a_c')", "1"},
        {"ora_like('ac', 'a_c')", "0"},
        {"ora_like('ação', 'a_ão')", "1"}, // '_' is one character, not one byte
        {"ora_like('ação', 'a__o')", "1"},
        {"ora_like('abcabc', '%bc')", "1"},
        {"ora_like('mississippi', '%iss%ipp%')", "1"},
        {"ora_like('aXbXc', 'a%b%d')", "0"},
        {"ora_like('abc', '%%')", "1"},
        {"ora_like('a%c', 'a\\%c', '\\')", "1"},
        {"ora_like('abc', 'a\\%c', '\\')", "0"},
        {"ora_like('a_\\', 'a\\_\\\\', '\\')", "1"},
        {"ora_like('abc', NULL)", "NULL"},
        {"ora_like(NULL, '%')", "NULL"},
        {"ora_like('', '%')", "NULL"}, // '' is NULL
        {"ora_like('abc', 'a%', 'ab')",
         "error: ORA-01425: escape character must be character string of length 1"},
        {"ora_like('abc', 'a\\b', '\\')",
         "error: ORA-01424: missing or illegal character following the escape character"},
        {"ora_like('abc', 'a\\', '\\')",
         "error: ORA-01424: missing or illegal character following the escape character"},
    };
    EXPECT_CASES(cases);
}

TEST_F(TextFunctions, UpperAndLower) {
    const Case cases[] = {
        {"ora_upper('ação e Região')", "'AÇÃO E REGIÃO'"},
        {"ora_lower('ÁÉÍÕÜ Abc')", "'áéíõü abc'"},
        {"ora_upper(12.5)", "'12.5'"},
        {"ora_upper(NULL)", "NULL"},
    };
    EXPECT_CASES(cases);
}

TEST_F(TextFunctions, SubstrAndLength) {
    const Case cases[] = {
        {"ora_substr('abcdef', 3)", "'cdef'"},
        {"ora_substr('abcdef', 3, 2)", "'cd'"},
        {"ora_substr('abcdef', 0, 2)", "'ab'"}, // position 0 is 1
        {"ora_substr('abcdef', -2)", "'ef'"},   // negative: from the end
        {"ora_substr('abcdef', -3, 2)", "'de'"},
        {"ora_substr('abc', 2, 100)", "'bc'"},
        {"ora_substr('abcdef', 2.9, 1.9)", "'b'"}, // truncated
        {"ora_substr('ação', 2, 2)", "'çã'"},
        {"ora_substr('abcdef', 7)", "NULL"},
        {"ora_substr('abcdef', -7)", "NULL"},
        {"ora_substr('abcdef', 2, 0)", "NULL"},
        {"ora_substr('abcdef', 2, -1)", "NULL"},
        {"ora_substr(NULL, 1)", "NULL"},
        {"ora_substr('abc', NULL)", "NULL"},
        {"ora_length('ação')", "4"},
        {"ora_length(12.5)", "4"},
        {"ora_length('')", "NULL"},
        {"ora_length(NULL)", "NULL"},
    };
    EXPECT_CASES(cases);
}

TEST_F(TextFunctions, Instr) {
    const Case cases[] = {
        {"ora_instr('banana', 'an')", "2"},
        {"ora_instr('banana', 'an', 3)", "4"},
        {"ora_instr('banana', 'an', 1, 2)", "4"},
        {"ora_instr('banana', 'ana', 1, 2)", "4"}, // occurrences overlap
        {"ora_instr('banana', 'an', -1)", "4"},    // backwards from the end
        {"ora_instr('banana', 'an', -1, 2)", "2"},
        {"ora_instr('banana', 'an', -1, 3)", "0"},
        {"ora_instr('banana', 'x')", "0"},
        {"ora_instr('banana', 'an', 0)", "0"},
        {"ora_instr('banana', 'an', 7)", "0"},
        {"ora_instr('ação', 'ão')", "3"},
        {"ora_instr(NULL, 'a')", "NULL"},
        {"ora_instr('banana', 'an', 1, 0)", "error: ORA-01428: argument '0' is out of range"},
    };
    EXPECT_CASES(cases);
}

TEST_F(TextFunctions, TrimAndPad) {
    const Case cases[] = {
        {"ora_trim('  ab  ')", "'ab'"},
        {"ora_trim('   ')", "NULL"},
        {"ora_ltrim('  ab')", "'ab'"},
        {"ora_rtrim('ab  ')", "'ab'"},
        {"ora_ltrim('xxabxx', 'x')", "'abxx'"},
        {"ora_rtrim('xxabxx', 'x')", "'xxab'"},
        {"ora_ltrim('ação', 'aç')", "'ão'"},
        {"ora_rtrim('abc', NULL)", "NULL"},
        {"ora_lpad('5', 3, '0')", "'005'"},
        {"ora_lpad(7, 3, '0')", "'007'"},
        {"ora_lpad('ab', 4)", "'  ab'"},
        {"ora_lpad('abc', 2)", "'ab'"}, // longer than wanted: cut
        {"ora_lpad('ab', 5, 'xy')", "'xyxab'"},
        {"ora_rpad('ab', 5, 'xy')", "'abxyx'"},
        {"ora_lpad('ação', 6, 'é')", "'ééação'"},
        {"ora_lpad('ab', 0)", "NULL"},
        {"ora_lpad(NULL, 3)", "NULL"},
        {"ora_lpad('ab', 3, NULL)", "NULL"},
    };
    EXPECT_CASES(cases);
}

TEST_F(TextFunctions, Replace) {
    const Case cases[] = {
        {"ora_replace('banana', 'an', 'AN')", "'bANANa'"},
        {"ora_replace('banana', 'an')", "'ba'"},
        {"ora_replace('banana', NULL)", "'banana'"},
        {"ora_replace('banana', 'x', 'y')", "'banana'"},
        {"ora_replace('aaa', 'a')", "NULL"},
        {"ora_replace(NULL, 'a', 'b')", "NULL"},
    };
    EXPECT_CASES(cases);
}

} // namespace

} // namespace zdb::oracle::test
