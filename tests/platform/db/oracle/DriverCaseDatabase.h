// A connection of the database client with the Oracle dialect installed by the client, for the
// case files: statements go in as Oracle SQL through the driver, rows come back rendered as
// OracleTestDatabase renders them, so every driver is held to the same expected text.
#pragma once

#include "CaseFile.h"

#include <memory>

namespace zdb {
class DriverConnection;
}

namespace zdb::oracle::test {

class DriverCaseDatabase : public CaseDatabase {
public:
    DriverCaseDatabase();
    ~DriverCaseDatabase() override;

    Result run(std::string_view oracleSql, const std::vector<Bind> &binds = {}) override;
    bool showsUntypedColumns() const override { return false; }
    DriverConnection &connection() { return *connection_; }

protected:
    std::unique_ptr<DriverConnection> connection_; // set by the subclass
};

} // namespace zdb::oracle::test
