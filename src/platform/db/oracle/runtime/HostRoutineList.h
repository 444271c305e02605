// The host routines of a connection as one text, so that a translator which reaches the
// connection only through queries (an ODBC connection to SQLite with the dialect's loadable
// extension) learns their names, kinds and types: the extension answers
// `SELECT ora_host_routines()` with describe()'s text, and the translator reads it back.
//
// Format: one line per routine, "NAME<TAB>F|P<TAB>R<TAB>PPP" where F is a function, P a
// procedure, R the return type and each P a parameter type, as one letter each: N (NUMBER),
// T (text), D (DATE), U (unknown; a procedure's return type). Names are upper case and hold
// neither tabs nor line breaks (HostRoutineRegistry refuses such names).
#pragma once

#include "platform/db/oracle/runtime/HostRoutineRegistry.h"
#include "platform/db/oracle/runtime/RuntimeExport.h"

#include <string>
#include <string_view>
#include <vector>

namespace zdb::oracle {

class ZDB_ORACLE_EXPORT HostRoutineList {
public:
    static std::string describe(const HostRoutineRegistry &registry);
    // The routines of describe()'s text, descriptions only (no implementation). Throws
    // std::runtime_error for a text that is not in this format.
    static std::vector<HostRoutine> read(std::string_view text);
};

} // namespace zdb::oracle
