// An in-memory SQLite database with the Oracle dialect on it, for the translator's semantic
// tests: the runtime's functions and session (NLS date format DD/MM/YYYY, as the host's NLS
// procedure sets it; SYSDATE pinned to 09/03/2023 10:30:00), test doubles of the host routines the
// library calls, and a translator over the file's catalog. Statements go in as Oracle SQL; rows
// come back as canonical text.
#pragma once

#include "CaseFile.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace zdb::oracle {
class Session;
class Translator;
} // namespace zdb::oracle

namespace zdb::oracle::test {

class OracleTestDatabase : public CaseDatabase {
public:
    OracleTestDatabase();
    ~OracleTestDatabase();
    OracleTestDatabase(const OracleTestDatabase &) = delete;
    OracleTestDatabase &operator=(const OracleTestDatabase &) = delete;

    // Runs every step of the statement; a query's rows are returned. Throws
    // TranslationError or std::runtime_error with SQLite's message.
    Result run(std::string_view oracleSql, const std::vector<Bind> &binds = {}) override;

    sqlite3 *handle() const { return db_; }
    Session &session();
    Translator &translator();

private:
    struct State;
    sqlite3 *db_ = nullptr;
    std::unique_ptr<State> state_;
};

} // namespace zdb::oracle::test
