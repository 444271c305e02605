// The SQLite functions of the dialect's runtime that translated SQL calls, in one table: a
// name that differs from the runtime's is a one-line fix here.
#pragma once

#include <string_view>

namespace zdb::oracle {

enum class RuntimeFunction {
    NumToText,     // (n): implicit number -> text
    TextToNum,     // (t): implicit text -> number
    DateToText,    // (d): implicit date -> text, session NLS date format
    TextToDate,    // (t): implicit text -> date, session NLS date format
    ToCharNum,     // (n, fmt)
    ToCharDate,    // (d, fmt)
    ToDate,        // (t [, fmt])
    TruncDate,     // (d [, fmt])
    TruncNum,      // (n [, k])
    RoundNum,      // (n [, k])
    Concat,        // (a, b, ...): NULL as empty text
    Like,          // (v, pattern [, escape]): case-sensitive
    Upper,         // (t)
    Lower,         // (t)
    Substr,        // (t, pos [, len])
    Length,        // (t)
    Instr,         // (t, s [, pos [, occurrence]])
    Trim,          // (t)
    Ltrim,         // (t [, set])
    Rtrim,         // (t [, set])
    Lpad,          // (t, n [, pad])
    Rpad,          // (t, n [, pad])
    Replace,       // (t, a [, b])
    Sysdate,       // ()
    AddMonths,     // (d, n)
    MonthsBetween, // (a, b)
    LastDay,       // (d)
    Div,           // (a, b): never integer division; ORA-01476 on zero
    Mod,           // (a, b)
    Raise,         // (text): fails the statement with that message
    SetRole,       // (role, password)
    AlterSession,  // (name, value)
    Add,           // (a, b): decimal NUMBER arithmetic
    Sub,           // (a, b)
    Mul,           // (a, b)
    Sum,           // aggregate (n): decimal
    Avg,           // aggregate (n): decimal
    CurrVal,       // (sequence): ORA-08002 before the session's first NEXTVAL
    NextVal,       // (sequence): the value just taken, kept for CURRVAL
    Arithmetic,    // (ops, a, b, ...): ops[i] ('+', '-', '*', '/') joins the fold to operand i+1
};

std::string_view runtimeName(RuntimeFunction f);

} // namespace zdb::oracle
