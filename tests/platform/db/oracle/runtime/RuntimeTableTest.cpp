// The runtime's table against what the runtime registers: every row is callable under its
// name with each of its argument counts, and with no other count unless it takes any number.
#include "OracleSqlFixture.h"
#include "platform/db/oracle/RuntimeFunction.h"

#include <algorithm>

namespace zdb::oracle::test {

namespace {

using RuntimeTable = OracleSqlFixture;

// The SQLite error of preparing a call of `name` with `count` arguments, empty when none.
std::string prepareError(sqlite3 *db, std::string_view name, int count) {
    std::string sql = "SELECT " + std::string(name) + "(";
    for (int i = 0; i < count; ++i) {
        sql += i == 0 ? "?" : ", ?";
    }
    sql += ")";
    sqlite3_stmt *stmt = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    sqlite3_finalize(stmt);
    return rc == SQLITE_OK ? std::string() : sqlite3_errmsg(db);
}

TEST_F(RuntimeTable, EveryRowIsRegisteredWithExactlyItsCounts) {
    for (const RuntimeFunctionRow &row : kRuntimeFunctions) {
        SCOPED_TRACE(std::string(row.name));
        const bool anyCount = row.arities.contains(-1);
        int least = anyCount ? 0 : 127;
        int most = 0;
        for (const int count : row.arities) {
            if (count >= 0) {
                EXPECT_EQ(prepareError(db_, row.name, count), "") << count << " arguments";
                least = std::min(least, count);
                most = std::max(most, count);
            }
        }
        if (anyCount) {
            for (const int count : {1, 3, 6}) {
                EXPECT_EQ(prepareError(db_, row.name, count), "") << count << " arguments";
            }
            continue;
        }
        const std::string wrong = "wrong number of arguments to function " + std::string(row.name);
        EXPECT_NE(prepareError(db_, row.name, most + 1).find(wrong), std::string::npos);
        if (least > 0) {
            EXPECT_NE(prepareError(db_, row.name, least - 1).find(wrong), std::string::npos);
        }
    }
}

} // namespace

} // namespace zdb::oracle::test
