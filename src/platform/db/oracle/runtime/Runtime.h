// The Oracle dialect's run-time on one SQLite connection: the ora_* SQL functions through
// which translated statements get Oracle's semantics (conversions, formats, text, date and
// number functions, SYSDATE, SET ROLE, ALTER SESSION), each reading the connection's Session.
//
// Function contract (arguments already converted by the translator; NULL in, NULL out unless
// said; NULL wherever Oracle's result would be the empty text; errors are Oracle's texts):
//   ora_num_to_text(n)            NUMBER -> its text ('.5', '-.5', '12')
//   ora_text_to_num(t)            TO_NUMBER(t); ORA-01722
//   ora_date_to_text(d)           DATE -> text through NLS_DATE_FORMAT
//   ora_text_to_date(t)           text -> DATE through NLS_DATE_FORMAT
//   ora_to_char_num(n [, fmt])    TO_CHAR(number [, format])
//   ora_to_char_date(d [, fmt])   TO_CHAR(date [, format])
//   ora_to_date(t [, fmt])        TO_DATE
//   ora_trunc_date(d [, fmt])     TRUNC(date [, unit])
//   ora_trunc_num(n [, k]), ora_round_num(n [, k])
//   ora_concat(a, b)              a || b, NULL as empty text
//   ora_like(v, p [, esc])        LIKE, case-sensitive: 1, 0 or NULL
//   ora_upper(t), ora_lower(t), ora_substr(t, pos [, len]), ora_length(t),
//   ora_instr(t, s [, pos [, occ]]), ora_trim(t), ora_ltrim(t [, set]), ora_rtrim(t [, set]),
//   ora_lpad(t, n [, pad]), ora_rpad(t, n [, pad]), ora_replace(t, a [, b])
//   ora_sysdate()                 the session clock, one value per statement execution
//   ora_add_months(d, n), ora_months_between(a, b), ora_last_day(d)
//   ora_div(a, b)                 never integer division; ORA-01476
//   ora_mod(a, b)
//   ora_raise(text)               fails the statement with that text
//   ora_set_role(role, password)  Session::setRole
//   ora_alter_session(name, value) Session::alter
//
// Functions whose result depends on the session (NLS settings, the current year for RR) are
// flagged deterministic: SQLite evaluates them at most once per execution for constant
// arguments, and an ALTER SESSION takes effect from the next execution. They must not be used
// in index expressions, which would keep values across sessions.
#pragma once

#include "platform/db/oracle/runtime/RuntimeExport.h"
#include "platform/db/oracle/runtime/SqliteApi.h"

namespace zdb::oracle {

class Session;

// Registers every function of kRuntimeFunctions on `db` with `session`, which must outlive the
// connection. Throws std::runtime_error when SQLite refuses a registration, std::logic_error
// when a row's count has no implementation or two.
ZDB_ORACLE_EXPORT void registerRuntime(sqlite3 *db, Session *session);

} // namespace zdb::oracle
