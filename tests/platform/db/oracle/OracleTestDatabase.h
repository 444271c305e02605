// An in-memory SQLite database with the Oracle dialect on it, for the translator's semantic
// tests: the runtime's functions and session (NLS date format DD/MM/YYYY, as the host's NLS
// procedure sets it; SYSDATE pinned to 09/03/2023 10:30:00), test doubles of the host routines the
// library calls, and a translator over the file's catalog. Statements go in as Oracle SQL; rows
// come back as canonical text.
#pragma once

#include "platform/db/oracle/OraType.h"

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

struct Bind {
    enum class Kind { Null, Text, Number, Integer, Date };
    std::string name; // without the colon, any case
    Kind kind = Kind::Null;
    std::string text;  // Text
    double number = 0; // Number, Integer, Date (days since 30/12/1899)
};

struct Result {
    std::vector<std::string> names;
    std::vector<OraType> types;
    // One line per row: values joined by " | "; texts quoted ('x', quotes doubled), numbers in
    // shortest form, dates as YYYY-MM-DD HH:MM:SS, NULL as NULL.
    std::vector<std::string> rows;
};

class OracleTestDatabase {
public:
    OracleTestDatabase();
    ~OracleTestDatabase();
    OracleTestDatabase(const OracleTestDatabase &) = delete;
    OracleTestDatabase &operator=(const OracleTestDatabase &) = delete;

    // Runs every step of the statement; a query's rows are returned. Throws
    // TranslationError or std::runtime_error with SQLite's message.
    Result run(std::string_view oracleSql, const std::vector<Bind> &binds = {});
    // Statements separated by lines holding only "/".
    void runScript(std::string_view script, const std::vector<Bind> &binds = {});

    sqlite3 *handle() const { return db_; }
    Session &session();
    Translator &translator();

private:
    struct State;
    sqlite3 *db_ = nullptr;
    std::unique_ptr<State> state_;
};

// Reads a file below the source tree (ZELTA_SOURCE_DIR).
std::string readSourceFile(const std::string &relativePath);
// The canonical text of a date value (days since 30/12/1899).
std::string dateText(double days);

} // namespace zdb::oracle::test
