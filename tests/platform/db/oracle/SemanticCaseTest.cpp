// The dialect's case files (CaseFile.h) on the embedded driver's wiring: runtime, host routine
// doubles and translator on an in-memory SQLite database.
#include "OracleTestDatabase.h"

#include <gtest/gtest.h>

namespace zdb::oracle::test {
namespace {

class SemanticCaseTest : public testing::TestWithParam<std::string> {};

TEST_P(SemanticCaseTest, ReturnsWhatOracleReturns) {
    OracleTestDatabase db;
    runCaseFile(db, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, SemanticCaseTest, testing::ValuesIn(caseFiles()),
                         [](const testing::TestParamInfo<std::string> &info) {
                             return caseTestName(info.param);
                         });

} // namespace
} // namespace zdb::oracle::test
