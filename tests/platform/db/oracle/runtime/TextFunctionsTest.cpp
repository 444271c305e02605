// Character functions: || with NULL as empty text, case-sensitive LIKE, UPPER/LOWER of
// accented letters, and the character-counting functions on UTF-8 text, each with the NULLs
// and boundaries Oracle gives them.
#include "OracleSqlFixture.h"

namespace zdb::oracle::test {

namespace {

using TextFunctions = OracleSqlFixture;

TEST_F(TextFunctions, Concatenation) {
    EXPECT_CASES(kConcatenation);
}

TEST_F(TextFunctions, Like) {
    EXPECT_CASES(kLike);
}

TEST_F(TextFunctions, UpperAndLower) {
    EXPECT_CASES(kUpperAndLower);
}

TEST_F(TextFunctions, SubstrAndLength) {
    EXPECT_CASES(kSubstrAndLength);
}

TEST_F(TextFunctions, Instr) {
    EXPECT_CASES(kInstr);
}

TEST_F(TextFunctions, TrimAndPad) {
    EXPECT_CASES(kTrimAndPad);
}

TEST_F(TextFunctions, Replace) {
    EXPECT_CASES(kReplace);
}

} // namespace

} // namespace zdb::oracle::test
