// The Oracle-side type of a value or result column, as the dialect infers it. SQLite alone
// cannot tell them apart (a DATE is stored as REAL days), so every conversion the dialect
// emits is chosen from this type.
#pragma once

namespace zdb::oracle {

enum class OraType {
    Unknown, // NULL literal or not inferable; takes the type of its context
    Number,  // NUMBER, INTEGER, FLOAT: SQLite INTEGER or REAL
    Text,    // VARCHAR2, CHAR, CLOB: SQLite TEXT, never ''
    Date,    // DATE: SQLite REAL, days since 30/12/1899 with the time as fraction
};

} // namespace zdb::oracle
