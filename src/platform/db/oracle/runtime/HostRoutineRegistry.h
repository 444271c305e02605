// The host routines of a connection: functions and procedures of the host schemas
// ("ZELTA.PERMISSAO_EMPRESA", "ZELTA.PKG_ZELTA.GET_EMPRESA") implemented in C++. The translator
// asks the registry for a routine's kind, Oracle return type and parameter types; the registry
// registers each routine on the connection as an SQLite function named by its upper-case
// qualified name, which translated SQL calls as a quoted identifier:
//     "ZELTA.PERMISSAO_EMPRESA"(EMPRESA.CODIGO_EMPRESA)
// A procedure is a function that returns NULL; a PL/SQL block calls it the same way.
#pragma once

#include "platform/db/oracle/OraType.h"
#include "platform/db/oracle/runtime/RuntimeExport.h"
#include "platform/db/oracle/runtime/SqliteApi.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zdb::oracle {

class Session;

// What a routine returns: NULL, a NUMBER (integer or double), a DATE (double days) or text.
using HostValue = std::variant<std::monostate, std::int64_t, double, std::string>;

// A routine's arguments, read with Oracle's implicit conversions.
class ZDB_ORACLE_EXPORT HostArgs {
public:
    HostArgs(int count, sqlite3_value **values, const Session &session)
        : count_(count)
        , values_(values)
        , session_(session) {}

    int size() const { return count_; }
    bool isNull(int index) const;
    double number(int index) const;        // ORA-01722 for text that is no number
    std::int64_t integer(int index) const; // number truncated toward zero
    std::string text(int index) const;     // numbers in Oracle's text form; NULL -> ""
    double date(int index) const;          // days; text through the NLS date format
    sqlite3_value *raw(int index) const { return values_[index]; }

private:
    int count_;
    sqlite3_value **values_;
    const Session &session_;
};

struct HostContext {
    sqlite3 *db;      // the connection the routine runs on (it may run statements on it)
    Session &session; // the connection's session
};

// Throws to fail the calling statement; the exception's text is the error message
// (OraError with Oracle's text, or the host's own "ORA-2xxxx: ..." texts).
using HostImplementation = std::function<HostValue(HostContext &, const HostArgs &)>;

struct HostRoutine {
    std::string name;                      // qualified, case-insensitive; kept upper-case
    bool isProcedure = false;              // procedures return nothing (NULL)
    OraType returnType = OraType::Unknown; // functions: Number, Text or Date
    std::vector<OraType> parameters;       // Oracle types of the arguments (Unknown: any); arity
    HostImplementation implementation;

    int arity() const { return static_cast<int>(parameters.size()); }
};

class ZDB_ORACLE_EXPORT HostRoutineRegistry {
public:
    // Adds a routine, replacing one of the same name. Throws std::invalid_argument for a
    // name that is not dot-separated identifiers, or a function without return type.
    void add(HostRoutine routine);
    void addFunction(std::string_view name, OraType returnType, std::vector<OraType> parameters,
                     HostImplementation implementation);
    void addProcedure(std::string_view name, std::vector<OraType> parameters,
                      HostImplementation implementation);

    // By qualified name in any case ("zelta.pkg_zelta.Get_Empresa"); nullptr when unknown.
    const HostRoutine *find(std::string_view name) const;
    std::vector<std::string> names() const;

    // Code a module runs on every session its routines are registered for, before any
    // statement: a host database sets its SET ROLE check here, since SET ROLE may well be the
    // first statement of a connection.
    using SessionSetup = std::function<void(HostContext &)>;
    void addSessionSetup(SessionSetup setup);

    // Registers every routine on `db` (copies; the registry may go away afterwards), then runs
    // the session set-ups. `session` must outlive the connection. Throws std::runtime_error on
    // failure.
    void registerOn(sqlite3 *db, Session *session) const;

    // The SQLite function name of a routine: its qualified name in upper case.
    static std::string sqlName(std::string_view name);

private:
    std::map<std::string, HostRoutine, std::less<>> routines_; // by sqlName
    std::vector<SessionSetup> sessionSetups_;                  // in the order added
};

} // namespace zdb::oracle
