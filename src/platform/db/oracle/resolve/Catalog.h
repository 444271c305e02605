// What name resolution asks of the database: the tables with their columns and Oracle types,
// the sequences, and the host routines with their return types. An interface, so that the
// resolver can be driven by the SQLite catalog (SqliteCatalog) or by a test's own data.
#pragma once

#include "platform/db/oracle/OraType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zdb::oracle {

struct ColumnDef {
    std::string name;         // exact; upper case for tables created through the dialect
    std::string declaredType; // as stored: "NUMBER(10,2)", "VARCHAR2(60)", "DATE"
    OraType type = OraType::Unknown;
    int precision = -1; // NUMBER(p,s): p; VARCHAR2(n)/CHAR(n): n; -1 when not declared
    int scale = -1;     // NUMBER(p,s): s; -1 when not declared
};

struct TableInfo {
    std::string sqlName; // the SQLite table: "ZELTA_FIS.EMPRESA"
    std::vector<ColumnDef> columns;

    // Index of the column, or -1: the exact name, or for an unquoted (upper-cased) name the
    // one SQLite takes for it (a table made outside the dialect may have lower-case names).
    int find(std::string_view column, bool quoted = false) const;
};

struct SequenceInfo {
    std::string sqlName; // "SCHEMA.NAME", the key of the sequence table
};

enum class RoutineKind { Function, Procedure };

struct RoutineInfo {
    std::string name; // qualified, upper case; also the name of its SQLite function
    RoutineKind kind = RoutineKind::Function;
    OraType returnType = OraType::Unknown; // Unknown for procedures
    int minArgs = 0;
    int maxArgs = 0;                 // -1: any number
    std::vector<OraType> parameters; // declared types, as far as known; Unknown: any
};

// CHAR(n): stored blank-padded to n, compared with blank-padded semantics.
inline bool isBlankPadded(const ColumnDef &c) {
    return c.type == OraType::Text && c.precision > 0 &&
           (c.declaredType.rfind("CHAR(", 0) == 0 || c.declaredType.rfind("CHAR (", 0) == 0);
}

// The Oracle type of a declared column type, with its precision and scale.
ColumnDef columnFromDeclaredType(std::string name, std::string declaredType);

// Whether the SQLite table `sqlName` is named `bare`, bare or after a schema ("S.BARE").
bool tableIsNamed(std::string_view sqlName, std::string_view bare);

class Catalog {
public:
    virtual ~Catalog() = default;

    // Brings the catalog up to date; returns a number that changes whenever what it
    // answers may have changed (translations made under another number are stale).
    virtual std::int64_t refresh() { return 0; }

    // The table stored under that exact SQLite name, or null.
    virtual const TableInfo *table(std::string_view sqlName) = 0;
    // SQLite names of the tables whose name is `bare` or ends in ".<bare>".
    virtual std::vector<std::string> tablesNamed(std::string_view bare) = 0;
    virtual const SequenceInfo *sequence(std::string_view sqlName) = 0;
    // A host routine by qualified upper-case name, or null.
    virtual const RoutineInfo *routine(std::string_view qualifiedName) = 0;
};

// The table that holds the dialect's sequences in the SQLite file.
inline constexpr std::string_view kSequenceTable = "ORA$SEQUENCE";

} // namespace zdb::oracle
