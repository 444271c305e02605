// Data types of fields and parameters. Oracle NUMBER arrives as Float (integers are off on
// the connection), DATE as DateTime, VARCHAR2/CHAR as String.
#pragma once

namespace zdb {

enum class FieldType {
    Unknown,  // not yet known: a parameter never assigned, or a column with only nulls
    String,   // text
    Integer,  // 64-bit integer
    Float,    // double
    Date,     // zelta::DateTime without time of day
    DateTime, // zelta::DateTime: days since 30/12/1899, fraction = time of day
    Boolean,  // stored as 0/1
    Memo,     // long text
    Blob,     // bytes
};

} // namespace zdb
