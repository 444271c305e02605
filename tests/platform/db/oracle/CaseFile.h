// The dialect's case files, run on any connection that takes Oracle SQL: each file under
// cases/ sets up tables through the dialect and holds cases of (Oracle statement, binds,
// expected column names and types, expected rows or expected error and position). The
// expected values are what Oracle returns for the same statement on the same data; the files
// say why where it is not obvious. The same files run on the embedded driver's wiring
// (SemanticCaseTest) and through ODBC over SQLite's ODBC driver (OdbcSemanticCaseTest).
//
// File format: "=== setup" then statements, each ended by a line "/"; then any number of
// "=== case <name>" sections, each the statement followed by optional "--- before"
// (statements run first with the same binds, "/"-separated), "--- binds" (NAME
// text|number|integer|date|null VALUE), "--- columns" (NAME:TYPE | ...), "--- rows" (one line per
// row; "--- rows unordered" when the statement fixes no order) or "--- error" (a fragment of the
// message, optionally "@ line:column"). "--- rows on <target>" after the rows gives the rows one
// target gives instead, where the value is the target's own by nature (a ROWID is a row's
// address on each database).
#pragma once

#include "platform/db/oracle/OraType.h"

#include <string>
#include <string_view>
#include <vector>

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

// A connection the case files run on.
class CaseDatabase {
public:
    virtual ~CaseDatabase() = default;
    // Runs the statement; a query's rows are returned. Throws TranslationError or
    // std::runtime_error with the database's message.
    virtual Result run(std::string_view oracleSql, const std::vector<Bind> &binds = {}) = 0;
    // Whether a result column the dialect cannot type shows as UNKNOWN; a driver gives it the
    // type of its values instead, and the files' UNKNOWN then accepts any type.
    virtual bool showsUntypedColumns() const { return true; }
    // The target a "--- rows on <target>" section names ("postgresql"); empty for SQLite's.
    virtual std::string target() const { return {}; }
    // Statements separated by lines holding only "/".
    void runScript(std::string_view script, const std::vector<Bind> &binds = {});
};

// How a result shows its values, the same for every connection: a number in shortest form
// (whole numbers without a point), a text quoted ('x', quotes doubled), a date as
// YYYY-MM-DD HH:MM:SS (from days since 30/12/1899).
std::string numberText(double v);
std::string quoted(std::string_view text);
std::string dateText(double days);

// The names of the files under cases/, in name order.
std::vector<std::string> caseFiles();
// Runs every case of the file on `db` (a fresh database), reporting failures to GoogleTest.
void runCaseFile(CaseDatabase &db, const std::string &fileName);
// A test name made of a file name.
std::string caseTestName(const std::string &fileName);

// Reads a file below the source tree (ZELTA_SOURCE_DIR).
std::string readSourceFile(const std::string &relativePath);

} // namespace zdb::oracle::test
