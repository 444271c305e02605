// The runtime's case tables, shared by the embedded run-time's tests (OracleSqlFixture) and the
// PostgreSQL run-time's (PostgresRuntimeTest): each case is a SELECT expression in the SQLite
// run-time's function names and its result as OracleSqlFixture renders it. A case that cannot
// hold on PostgreSQL says why in its third field; the PostgreSQL test skips only those.
#pragma once

#include <string>

namespace zdb::oracle::test {

struct Case {
    const char *expression;           // a SELECT's expression
    const char *expected;             // as OracleSqlFixture::eval renders it
    const char *sqliteOnly = nullptr; // why the case cannot hold on PostgreSQL
};

// Why a case holds on the embedded run-time only. On PostgreSQL every argument has its SQL
// type, converted by the writer before the call; on SQLite a value keeps its own type and the
// function converts it, and a DATE is a day count.
inline constexpr const char *kNumberAsText =
    "a number where text is due: the PostgreSQL writer converts it with ora_num_to_text first";
inline constexpr const char *kTextAsNumber =
    "a text where a number is due: PostgreSQL casts the literal itself, with its own error";
inline constexpr const char *kTextAsDate =
    "a text where a DATE is due: the PostgreSQL writer converts it with ora_text_to_date first";
inline constexpr const char *kDayCount = "a DATE written as SQLite's day count";
inline constexpr const char *kNamesTheEmbeddedDatabase =
    "the message names the embedded database; PostgreSQL's names PostgreSQL";

struct ToDateCase {
    const char *text;
    const char *model;
    const char *expected; // TO_DATE's result as YYYY-MM-DD HH24:MI:SS
};

struct ErrorCase {
    const char *text;
    const char *model;
    const char *error; // TO_DATE's error
};

// Thursday 09/03/2023 14:05:07, day 68 of its year, as table d's one value v.
inline constexpr const char *kDateTable =
    "CREATE TABLE d AS SELECT ora_to_date('2023-03-09 14:05:07', 'YYYY-MM-DD HH24:MI:SS') AS v";

// TO_DATE(text, model) shown as YYYY-MM-DD HH24:MI:SS.
inline std::string toDateQuery(const std::string &text, const std::string &model) {
    return "SELECT ora_to_char_date(ora_to_date('" + text + "', '" + model +
           "'), 'YYYY-MM-DD HH24:MI:SS')";
}

// A date expression shown as text, for the cases over table d.
#define SHOW_DATE(expr) "ora_to_char_date(" expr ", 'YYYY-MM-DD HH24:MI:SS') FROM d"

// Number <-> text (ConversionFunctionsTest.cpp)

inline const Case kNumberToText[] = {
    {"ora_num_to_text(12)", "'12'"},
    {"ora_num_to_text(-12)", "'-12'"},
    {"ora_num_to_text(3.0)", "'3'"},
    {"ora_num_to_text(0)", "'0'"},
    {"ora_num_to_text(0.5)", "'.5'"}, // no leading zero
    {"ora_num_to_text(-0.5)", "'-.5'"},
    {"ora_num_to_text(1.25)", "'1.25'"},
    {"ora_num_to_text(0.000015)", "'.000015'"},
    // Decimal arithmetic in binary leaves 0.30000000000000004; Oracle's NUMBER has .3.
    {"ora_num_to_text(0.1 + 0.2)", "'.3'"},
    {"ora_num_to_text(1e20)", "'100000000000000000000'"},
    {"ora_num_to_text(123456789012345678)", "'123456789012345678'"},
    // 15 significant digits of anything else; scientific past 64 characters.
    {"ora_num_to_text(1234567890.123456789)", "'1234567890.12346'"},
    {"ora_num_to_text(0.1234567890123456789)", "'.123456789012346'"},
    {"ora_num_to_text(1e70)", "'1E+70'"},
    {"ora_num_to_text(-1.5e-70)", "'-1.5E-70'"},
    {"ora_num_to_text(NULL)", "NULL"},
    {"ora_num_to_text('abc')", "'abc'", kTextAsNumber}, // TO_CHAR of a text is the text
    {"ora_to_char_num(7)", "'7'"},
};

inline const Case kTextToNumber[] = {
    {"ora_text_to_num(' 12 ')", "12"},
    {"ora_text_to_num('-1.5')", "-1.5r"},
    {"ora_text_to_num('.5')", "0.5r"},
    {"ora_text_to_num('+7')", "7"},
    {"ora_text_to_num('1e3')", "1000r"},
    {"ora_text_to_num('0012')", "12"},
    {"ora_text_to_num(42)", "42", kNumberAsText},
    {"ora_text_to_num('')", "NULL"}, // '' is NULL
    {"ora_text_to_num(NULL)", "NULL"},
    {"ora_text_to_num('abc')", "error: ORA-01722: invalid number"},
    {"ora_text_to_num('1,5')", "error: ORA-01722: invalid number"},
    {"ora_text_to_num('1.2.3')", "error: ORA-01722: invalid number"},
    {"ora_text_to_num('12a')", "error: ORA-01722: invalid number"},
    {"ora_text_to_num(' ')", "error: ORA-01722: invalid number"},
    {"ora_text_to_num('1e')", "error: ORA-01722: invalid number"},
};

inline const Case kNumericCharactersOfTheSession[] = {
    {"ora_num_to_text(1.5)", "'1,5'"},
    {"ora_text_to_num('1,5')", "1.5r"},
    {"ora_text_to_num('1.5')", "error: ORA-01722: invalid number"},
    // D and G follow the session; '.' and ',' are literal.
    {"ora_to_char_num(1234.5, '9G999D99')", "' 1.234,50'"},
    {"ora_to_char_num(1234.5, '9,999.99')", "' 1,234.50'"},
};

inline const Case kToCharWithFormat[] = {
    // A blank holds the sign's place; a number too wide for the model is '#'s over the
    // model's width plus that place.
    {"ora_to_char_num(1, '09')", "' 01'"},
    {"ora_to_char_num(100, '09')", "'###'"},
    {"ora_to_char_num(12, '000000')", "' 000012'"},
    {"ora_to_char_num(-5, '09')", "'-05'"},
    {"ora_to_char_num(-12, '999')", "' -12'"}, // the sign moves next to the first digit
    {"ora_to_char_num(0, '999')", "'   0'"},
    {"ora_to_char_num(5, '9099')", "'  005'"}, // zeros from the first 0 on
    {"ora_to_char_num(123, '9,999')", "'   123'"},
    {"ora_to_char_num(1234.5, '9,999.99')", "' 1,234.50'"},
    {"ora_to_char_num(0.5, '9.99')", "'  .50'"},
    {"ora_to_char_num(-0.5, '9.99')", "' -.50'"},
    {"ora_to_char_num(0, '99.99')", "'  0.00'"},    // zero keeps its integer digit
    {"ora_to_char_num(-0.001, '9.99')", "' 0.00'"}, // rounds to zero: no sign
    {"ora_to_char_num(2.675, '9.99')", "' 2.68'"},  // decimal rounding, half up
    {"ora_to_char_num(9.996, '9.99')", "'#####'"},  // rounding overflows the model
    {"ora_to_char_num(5, 'S99')", "' +5'"},
    {"ora_to_char_num(-5, 'S99')", "' -5'"},
    {"ora_to_char_num(5, '99S')", "' 5+'"},
    {"ora_to_char_num(-5, '99MI')", "' 5-'"},
    {"ora_to_char_num(5, '99MI')", "' 5 '"},
    {"ora_to_char_num(-5, '99PR')", "' <5>'"},
    {"ora_to_char_num(5, '99PR')", "'  5 '"},
    {"ora_to_char_num(12345, 'TM9')", "'12345'"},
    {"ora_to_char_num(0.5, 'TM')", "'.5'"},
    {"ora_to_char_num('12', '999')", "'  12'"}, // a text argument converts to a number
};

inline const Case kFillMode[] = {
    {"ora_to_char_num(5, 'FM09')", "'05'"},
    {"ora_to_char_num(5, 'FM99')", "'5'"},
    {"ora_to_char_num(-5, 'FM99')", "'-5'"},
    {"ora_to_char_num(1234.5, 'FM9,999.99')", "'1,234.5'"}, // trailing zeros under 9s go
    {"ora_to_char_num(1.5, 'FM990.00')", "'1.50'"},         // ... under 0s they stay
    {"ora_to_char_num(1, 'FM999.99')", "'1.'"},
    {"ora_to_char_num(0, 'FM999.99')", "'0.'"},
    {"ora_to_char_num(5, 'FM99MI')", "'5'"},
    {"ora_to_char_num(100, 'FM09')", "'###'"},
};

inline const Case kToCharErrorsAndNulls[] = {
    {"ora_to_char_num(NULL, '99')", "NULL"},
    {"ora_to_char_num(5, NULL)", "NULL"},
    {"ora_to_char_num(5, '')", "NULL"},
    {"ora_to_char_num('x', '999')", "error: ORA-01722: invalid number", kTextAsNumber},
    {"ora_to_char_num(5, 'abc')", "error: ORA-01481: invalid number format model"},
    {"ora_to_char_num(5, '99.99.9')", "error: ORA-01481: invalid number format model"},
    {"ora_to_char_num(5, '9.9,9')", "error: ORA-01481: invalid number format model"},
    {"ora_to_char_num(5, 'MI99')", "error: ORA-01481: invalid number format model"},
    {"ora_to_char_num(5, '9.99EEEE')",
     "error: Elemento de formato numérico não suportado pelo banco embutido: EEEE",
     kNamesTheEmbeddedDatabase},
};

// DATE <-> text (DateConversionTest.cpp)

inline const Case kToCharElements[] = {
    {"ora_to_char_date(v, 'DD/MM/YYYY') FROM d", "'09/03/2023'"},
    {"ora_to_char_date(v, 'DD/MM/RRRR') FROM d", "'09/03/2023'"},
    {"ora_to_char_date(v, 'DD-MON-RR') FROM d", "'09-MAR-23'"},
    {"ora_to_char_date(v, 'Mon') FROM d", "'Mar'"},
    {"ora_to_char_date(v, 'mon') FROM d", "'mar'"},
    {"ora_to_char_date(v, 'MONTH') FROM d", "'MARCH    '"}, // padded to SEPTEMBER's width
    {"ora_to_char_date(v, 'FMMonth') FROM d", "'March'"},
    {"ora_to_char_date(v, 'DAY') FROM d", "'THURSDAY '"},
    {"ora_to_char_date(v, 'Dy') FROM d", "'Thu'"},
    {"ora_to_char_date(v, 'D') FROM d", "'5'"}, // Sunday is 1
    {"ora_to_char_date(v, 'HH24:MI:SS') FROM d", "'14:05:07'"},
    {"ora_to_char_date(v, 'HH:MI AM') FROM d", "'02:05 PM'"},
    {"ora_to_char_date(v, 'hh12 a.m.') FROM d", "'02 p.m.'"},
    {"ora_to_char_date(v, 'SSSSS') FROM d", "'50707'"},
    {"ora_to_char_date(v, 'DDD') FROM d", "'068'"},
    {"ora_to_char_date(v, 'J') FROM d", "'2460013'"},
    {"ora_to_char_date(v, 'Y YYY YY') FROM d", "'3 023 23'"},
    {"ora_to_char_date(v, 'Q WW W CC') FROM d", "'1 10 2 21'"},
    {"ora_to_char_date(v, 'IW IYYY') FROM d", "'10 2023'"},
    {"ora_to_char_date(v, 'YYYY\"T\"HH24') FROM d", "'2023T14'"},
    {"ora_to_char_date(v, 'DD.MM.YYYY;') FROM d", "'09.03.2023;'"},
    {"ora_to_char_date(v, 'FMDD/FMMM/YYYY') FROM d", "'9/03/2023'"}, // FM toggles
    {"ora_to_char_date(v, NULL) FROM d", "NULL"},
    {"ora_to_char_date(NULL, 'DD') FROM d", "NULL"},
    {"ora_to_char_date(v, 'XX') FROM d", "error: ORA-01821: date format not recognized"},
    {"ora_to_char_date(v, 'DD \"open') FROM d", "error: ORA-01821: date format not recognized"},
    {"ora_to_char_date(1e9, 'YYYY')",
     "error: ORA-01841: (full) year must be between -4713 and +9999, and not be 0", kDayCount},
};

inline const ToDateCase kToDateMatching[] = {
    {"09/03/2023", "DD/MM/YYYY", "'2023-03-09 00:00:00'"},
    {"9/3/2023", "DD/MM/YYYY", "'2023-03-09 00:00:00'"},   // short numbers
    {"09032023", "DD/MM/YYYY", "'2023-03-09 00:00:00'"},   // punctuation left out
    {"09-03-2023", "DD/MM/YYYY", "'2023-03-09 00:00:00'"}, // other punctuation
    {"15/ JAN /1998", "DD-MON-YYYY", "'1998-01-15 00:00:00'"},
    {" 09/03/2023 ", "DD/MM/YYYY", "'2023-03-09 00:00:00'"},
    {"2023.03.09 14:05:07", "YYYY-MM-DD HH24:MI:SS", "'2023-03-09 14:05:07'"},
    {"09/03/2023", "DD/MM/YYYY HH24:MI:SS", "'2023-03-09 00:00:00'"}, // time left out
    {"09-MAR-23", "DD-MON-RR", "'2023-03-09 00:00:00'"},
    {"09-mar-98", "DD-MON-RR", "'1998-03-09 00:00:00'"},
    {"09-MARCH-23", "DD-MON-RR", "'2023-03-09 00:00:00'"},  // MON takes a full name
    {"09/MAR/2023", "DD/MM/YYYY", "'2023-03-09 00:00:00'"}, // MM takes a name
    {"March 9, 2023", "Month DD, YYYY", "'2023-03-09 00:00:00'"},
    {"09/03/23", "DD/MM/YY", "'2023-03-09 00:00:00'"},
    {"09/03/98", "DD/MM/YY", "'2098-03-09 00:00:00'"},   // YY: the current century
    {"09/03/2023", "DD/MM/YY", "'2023-03-09 00:00:00'"}, // a full year is taken as such
    {"09/03/2023", "DD/MM/RR", "'2023-03-09 00:00:00'"},
    {"09/03/49", "DD/MM/RR", "'2049-03-09 00:00:00'"}, // RR in 2024: 00-49 this century
    {"09/03/50", "DD/MM/RR", "'1950-03-09 00:00:00'"}, // ... 50-99 the previous one
    {"09/03/49", "DD/MM/RRRR", "'2049-03-09 00:00:00'"},
    {"230309", "YYMMDD", "'2023-03-09 00:00:00'"},
    {"15", "DD", "'2024-05-15 00:00:00'"},     // year and month default to the current ones
    {"2023", "YYYY", "'2023-05-01 00:00:00'"}, // the day to the first
    {"10:30 PM", "HH:MI AM", "'2024-05-01 22:30:00'"},
    {"12:15 AM", "HH:MI AM", "'2024-05-01 00:15:00'"},
    {"12:15 p.m.", "HH:MI A.M.", "'2024-05-01 12:15:00'"},
    {"2460013", "J", "'2023-03-09 00:00:00'"},
    {"068 2023", "DDD YYYY", "'2023-03-09 00:00:00'"},
    {"29/02/2024", "DD/MM/YYYY", "'2024-02-29 00:00:00'"},
    {"x2023", "\"x\"YYYY", "'2023-05-01 00:00:00'"},
    {"THU 09/03/2023", "DY DD/MM/YYYY", "'2023-03-09 00:00:00'"},
    {"9/3/2023", "FXFMDD/MM/YYYY", "'2023-03-09 00:00:00'"},
};

inline const ErrorCase kToDateErrors[] = {
    {"32/01/2023", "DD/MM/YYYY", "ORA-01847: day of month must be between 1 and last day of month"},
    {"00/01/2023", "DD/MM/YYYY", "ORA-01847: day of month must be between 1 and last day of month"},
    {"31/02/2023", "DD/MM/YYYY", "ORA-01839: date not valid for month specified"},
    {"29/02/2023", "DD/MM/YYYY", "ORA-01839: date not valid for month specified"},
    {"09/13/2023", "DD/MM/YYYY", "ORA-01843: not a valid month"},
    {"09/XYZ/2023", "DD/MON/YYYY", "ORA-01843: not a valid month"},
    {"ab/03/2023", "DD/MM/YYYY",
     "ORA-01858: a non-numeric character was found where a numeric was expected"},
    {"09/03", "DD/MM/YYYY", "ORA-01840: input value not long enough for date format"},
    {"09/03/2023 10", "DD/MM/YYYY",
     "ORA-01830: date format picture ends before converting entire input string"},
    {"25:00", "HH24:MI", "ORA-01850: hour must be between 0 and 23"},
    {"13:00", "HH:MI", "ORA-01849: hour must be between 1 and 12"},
    {"10:60", "HH24:MI", "ORA-01851: minutes must be between 0 and 59"},
    {"10:00:60", "HH24:MI:SS", "ORA-01852: seconds must be between 0 and 59"},
    {"0000", "YYYY", "ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
    {"10 XM", "HH AM", "ORA-01855: AM/A.M. or PM/P.M. required"},
    {"367 2024", "DDD YYYY",
     "ORA-01848: day of year must be between 1 and 365 (366 for leap year)"},
    {"XYZ 09/03/2023", "DY DD/MM/YYYY", "ORA-01846: not a valid day of the week"},
    {"y2023", "\"x\"YYYY", "ORA-01861: literal does not match format string"},
    {"09-03-2023", "FXDD/MM/YYYY", "ORA-01861: literal does not match format string"},
    {"9/03/2023", "FXDD/MM/YYYY",
     "ORA-01862: the numeric value does not match the length of the format item"},
    {"09/03/2023/03", "DD/MM/YYYY/MM", "ORA-01810: format code appears twice"},
    {"09/03/2023/MAR", "DD/MM/YYYY/MON", "ORA-01816: month may only be specified once"},
    {"2023 2023", "YYYY RRRR", "ORA-01812: year may only be specified once"},
    {"10 10", "HH24 HH", "ORA-01813: hour may only be specified once"},
    {"10 AM", "HH24 AM", "ORA-01818: 'HH24' precludes use of meridian indicator"},
    {"1", "Q", "ORA-01820: format code cannot appear in date input format"},
    {"1", "XX", "ORA-01821: date format not recognized"},
};

inline const Case kImplicitConversionsFollowTheSessionBefore[] = {
    {"ora_date_to_text(v) FROM d", "'09-MAR-23'"}, // Oracle's default DD-MON-RR
    {"ora_text_to_date('09-MAR-23')", "44994r"},
    {"ora_to_date('09-MAR-23')", "44994r"},
    {"ora_text_to_date('09/03/2023')", "error: ORA-01843: not a valid month"},
    {"ora_text_to_date('')", "NULL"},
    {"ora_text_to_date(44994.5)", "44994.5r", kDayCount}, // already a date
    {"ora_date_to_text('x')", "'x'", kTextAsDate},        // already a text
};

inline const Case kImplicitConversionsFollowTheSessionAfter[] = {
    {"ora_date_to_text(v) FROM d", "'09/03/2023'"},
    {"ora_text_to_date('09/03/2023')", "44994r"},
    {"ora_text_to_date('9/3/2023')", "44994r"},
    {"ora_to_char_date(v) FROM d", "'09/03/2023'"},
    // A text date compares with a DATE column through the NLS format.
    {"count(*) FROM d WHERE ora_trunc_date(v) = ora_text_to_date('09/03/2023')", "1"},
};

inline const Case kAlterSessionRefusesBadSettings[] = {
    {"ora_alter_session('NLS_DATE_FORMAT', 'XX')", "error: ORA-01821: date format not recognized"},
    {"ora_alter_session('NLS_TERRITORY', 'BRAZIL')",
     "error: ORA-02248: invalid option for ALTER SESSION"},
    {"ora_alter_session('NLS_NUMERIC_CHARACTERS', ',,')",
     "error: ORA-12705: Cannot access NLS data files or invalid environment specified"},
    {"ora_alter_session('NLS_NUMERIC_CHARACTERS', '1.')",
     "error: ORA-12705: Cannot access NLS data files or invalid environment specified"},
};

// DATE functions (DateFunctionsTest.cpp)

inline const Case kTrunc[] = {
    {SHOW_DATE("ora_trunc_date(v)"), "'2023-03-09 00:00:00'"},
    {SHOW_DATE("ora_trunc_date(v, 'DD')"), "'2023-03-09 00:00:00'"},
    {SHOW_DATE("ora_trunc_date(v, 'MM')"), "'2023-03-01 00:00:00'"},
    {SHOW_DATE("ora_trunc_date(v, 'mon')"), "'2023-03-01 00:00:00'"},
    {SHOW_DATE("ora_trunc_date(v, 'YYYY')"), "'2023-01-01 00:00:00'"},
    {SHOW_DATE("ora_trunc_date(v, 'Q')"), "'2023-01-01 00:00:00'"},
    {SHOW_DATE("ora_trunc_date(v, 'HH24')"), "'2023-03-09 14:00:00'"},
    {SHOW_DATE("ora_trunc_date(v, 'MI')"), "'2023-03-09 14:05:00'"},
    {SHOW_DATE("ora_trunc_date(v, 'DAY')"), "'2023-03-05 00:00:00'"}, // Sunday
    {SHOW_DATE("ora_trunc_date(v, 'IW')"), "'2023-03-06 00:00:00'"},  // Monday
    {SHOW_DATE("ora_trunc_date(v, 'WW')"), "'2023-03-05 00:00:00'"},  // weekday of 1 January
    {SHOW_DATE("ora_trunc_date(v, 'W')"), "'2023-03-08 00:00:00'"},   // weekday of the 1st
    {SHOW_DATE("ora_trunc_date(v, 'CC')"), "'2001-01-01 00:00:00'"},
    {SHOW_DATE("ora_trunc_date(v, 'IYYY')"), "'2023-01-02 00:00:00'"},
    {"ora_trunc_date(44994.75)", "44994r", kDayCount},
    {"ora_trunc_date(NULL)", "NULL"},
    {"ora_trunc_date(v, 'SS') FROM d", "error: ORA-01899: bad precision specifier"},
    {"ora_trunc_date(v, 'XX') FROM d", "error: ORA-01821: date format not recognized"},
    // The day runs on a straight line through the epoch: -0.25 is 18:00 the day before.
    {"ora_to_char_date(-0.25, 'YYYY-MM-DD HH24:MI')", "'1899-12-29 18:00'", kDayCount},
    {"ora_trunc_date(-0.25)", "-1r", kDayCount},
    {"ora_trunc_date(ora_to_date('1899-12-29 18:00', 'YYYY-MM-DD HH24:MI'))", "-1r"},
};

inline const Case kMonthArithmetic[] = {
    {SHOW_DATE("ora_add_months(ora_to_date('31/01/2023', 'DD/MM/YYYY'), 1)"),
     "'2023-02-28 00:00:00'"},
    // The last day of a month goes to the last day of the other month.
    {SHOW_DATE("ora_add_months(ora_to_date('28/02/2023', 'DD/MM/YYYY'), 1)"),
     "'2023-03-31 00:00:00'"},
    {SHOW_DATE("ora_add_months(ora_to_date('15/01/2023', 'DD/MM/YYYY'), -1)"),
     "'2022-12-15 00:00:00'"},
    {SHOW_DATE("ora_add_months(ora_to_date('29/02/2024', 'DD/MM/YYYY'), 12)"),
     "'2025-02-28 00:00:00'"},
    {SHOW_DATE("ora_add_months(v, 1.7)"), "'2023-04-09 14:05:07'"}, // months truncated, time kept
    {SHOW_DATE("ora_last_day(v)"), "'2023-03-31 14:05:07'"},
    {SHOW_DATE("ora_last_day(ora_to_date('15/02/2024', 'DD/MM/YYYY'))"), "'2024-02-29 00:00:00'"},
    {"ora_months_between(ora_to_date('31/03/2023', 'DD/MM/YYYY'), "
     "ora_to_date('28/02/2023', 'DD/MM/YYYY'))",
     "1"},
    {"ora_months_between(ora_to_date('15/01/2023', 'DD/MM/YYYY'), "
     "ora_to_date('15/03/2023', 'DD/MM/YYYY'))",
     "-2"},
    // Otherwise the days count as 31ths of a month: 1 - 14/31.
    {"ora_months_between(ora_to_date('01/03/2023', 'DD/MM/YYYY'), "
     "ora_to_date('15/02/2023', 'DD/MM/YYYY'))",
     "0.548387096774194r"},
    {"ora_add_months(NULL, 1)", "NULL"},
    {"ora_add_months(ora_to_date('31/01/2023', 'DD/MM/YYYY'), column1) FROM (VALUES (1)) AS v",
     "44985r"},
    {"ora_add_months(v, 200000) FROM d",
     "error: ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
};

inline const Case kSysdateAndRaise[] = {
    {SHOW_DATE("ora_sysdate()"), "'2024-05-15 10:30:00'"},
    {"ora_raise('ORA-20001: falhou')", "error: ORA-20001: falhou"},
    {"ora_raise('')", "error: erro levantado sem mensagem"},
};

// NUMBER functions (NumberFunctionsTest.cpp)

inline const Case kRoundAndTrunc[] = {
    {"ora_round_num(2.675, 2)", "2.68r"}, // 2.67499999... in binary, 2.675 in Oracle
    {"ora_round_num(2.5)", "3"},
    {"ora_round_num(-2.5)", "-3"}, // half away from zero
    {"ora_round_num(1234.5678, -2)", "1200"},
    {"ora_round_num(15, -1)", "20"},
    {"ora_round_num(15)", "15"},
    {"ora_round_num('2.5')", "3"},
    {"ora_round_num(1.0 / 3, 3)", "0.333r"},
    {"ora_trunc_num(1234.5678, 2)", "1234.56r"},
    {"ora_trunc_num(-2.7)", "-2"},
    {"ora_trunc_num(15, -1)", "10"},
    {"ora_round_num(NULL)", "NULL"},
    {"ora_round_num(1.5, NULL)", "NULL"},
};

inline const Case kDivisionAndModulo[] = {
    {"ora_div(7, 2)", "3.5r"}, // SQLite's 7 / 2 is 3
    {"ora_div(6, 3)", "2"},
    {"ora_div('6', '4')", "1.5r"},
    {"ora_div(1, 0)", "error: ORA-01476: divisor is equal to zero"},
    {"ora_div(1.5, 0.0)", "error: ORA-01476: divisor is equal to zero"},
    {"ora_div(NULL, 0)", "NULL"},
    // The one 64-bit quotient that leaves 64 bits is a decimal like any other; past
    // NUMBER's range is the overflow.
    {"ora_div(-9223372036854775808, -1)", "9223372036854775808r"},
    {"ora_div(1e125, 0.001)", "error: ORA-01426: numeric overflow"},
    {"ora_mod(-9223372036854775808, -1)", "0"},
    {"ora_mod(11, 4)", "3"},
    {"ora_mod(-11, 4)", "-3"},
    {"ora_mod(11, -4)", "3"},
    {"ora_mod(11, 0)", "11"},
    {"ora_mod(5.5, 2)", "1.5r"},
    {"ora_mod(5.5, 0.1)", "0"}, // on decimal digits, not binary fractions
    {"ora_mod(NULL, 1)", "NULL"},
    // A column beside a constant: the errors of branches not taken stay untaken.
    {"ora_div(column1, 7) FROM (VALUES (14)) AS v", "2"},
    {"ora_div(column1, 0) FROM (VALUES (1), (NULL)) AS v WHERE column1 IS NULL", "NULL"},
};

inline const Case kArithmeticChains[] = {
    {"ora_arith('+-*/', 1, 2, 3, 4, 2)", "0"},          // ((1 + 2 - 3) * 4) / 2
    {"ora_arith('--', 0.3, 0.1, 0.2)", "0"},            // decimal at every step
    {"ora_arith('//', 1, 3, 3)", "0.111111111111111r"}, // 1/3 rounded, then / 3
    {"ora_arith('/+', 1, 0, NULL)", "error: ORA-01476: divisor is equal to zero"},
    {"ora_arith('+/', 1, NULL, 0)", "NULL"}, // NULL first: no division by zero
    {"ora_arith('+', '2', '3')", "5"},
    {"ora_arith('*', 1e125, 10)", "error: ORA-01426: numeric overflow"},
    {"ora_arith('+', 1, 2, 3)", "error: ora_arith: one operator per operand after the first"},
    {"ora_arith('%', 1, 2)", "error: ora_arith: unknown operator"},
};

inline const Case kSumAndAverage[] = {
    {"ora_sum(column1) FROM (VALUES (0.1), (0.2), (NULL)) AS v", "0.3r"},
    {"ora_avg(column1) FROM (VALUES (0.1), (0.2), (NULL)) AS v", "0.15r"},
    {"ora_avg(column1) FROM (VALUES (1), (2), (2)) AS v", "1.66666666666667r"},
    {"ora_avg(column1) FROM (VALUES (1), (3)) AS v", "2"},
    {"ora_sum(column1) FROM (VALUES (1), (NULL)) AS v WHERE column1 IS NULL", "NULL"},
    {"ora_avg(column1) FROM (VALUES (1), (NULL)) AS v WHERE column1 IS NULL", "NULL"},
};

// Character functions (TextFunctionsTest.cpp)

inline const Case kConcatenation[] = {
    {"ora_concat('a', 'b')", "'ab'"},
    {"ora_concat(NULL, 'b')", "'b'"},
    {"ora_concat('a', NULL)", "'a'"},
    {"ora_concat('a', NULL, '', 'b', 7)", "'ab7'", kNumberAsText}, // a chain in one call
    {"ora_concat(NULL, '', NULL)", "NULL"},
    {"ora_concat(NULL, NULL)", "NULL"},
    {"ora_concat('', '')", "NULL"},
    {"ora_concat(ora_concat('(', 1), ') ')", "'(1) '", kNumberAsText}, // a number reads as its text
    {"ora_concat('x', 0.5)", "'x.5'", kNumberAsText},
    {"ora_concat('x', ora_num_to_text(0.5))", "'x.5'"}, // as the writers convert it
};

inline const Case kLike[] = {
    {"ora_like('abc', 'a%')", "1"},
    {"ora_like('abc', 'A%')", "0"}, // case-sensitive, unlike SQLite's LIKE
    {"ora_like('abc', 'a_c')", "1"},
    {"ora_like('ac', 'a_c')", "0"},
    {"ora_like('ação', 'a_ão')", "1"}, // '_' is one character, not one byte
    {"ora_like('ação', 'a__o')", "1"},
    {"ora_like('abcabc', '%bc')", "1"},
    {"ora_like('mississippi', '%iss%ipp%')", "1"},
    {"ora_like('aXbXc', 'a%b%d')", "0"},
    {"ora_like('abc', '%%')", "1"},
    {"ora_like('a%c', 'a\\%c', '\\')", "1"},
    {"ora_like('abc', 'a\\%c', '\\')", "0"},
    {"ora_like('a_\\', 'a\\_\\\\', '\\')", "1"},
    {"ora_like('abc', NULL)", "NULL"},
    {"ora_like(NULL, '%')", "NULL"},
    {"ora_like('', '%')", "NULL"}, // '' is NULL
    {"ora_like('abc', 'a%', 'ab')",
     "error: ORA-01425: escape character must be character string of length 1"},
    {"ora_like('abc', 'a\\b', '\\')",
     "error: ORA-01424: missing or illegal character following the escape character"},
    {"ora_like('abc', 'a\\', '\\')",
     "error: ORA-01424: missing or illegal character following the escape character"},
};

inline const Case kUpperAndLower[] = {
    {"ora_upper('ação e Região')", "'AÇÃO E REGIÃO'"},
    {"ora_lower('ÁÉÍÕÜ Abc')", "'áéíõü abc'"},
    {"ora_upper(12.5)", "'12.5'", kNumberAsText},
    {"ora_upper(NULL)", "NULL"},
};

inline const Case kSubstrAndLength[] = {
    {"ora_substr('abcdef', 3)", "'cdef'"},
    {"ora_substr('abcdef', 3, 2)", "'cd'"},
    {"ora_substr('abcdef', 0, 2)", "'ab'"}, // position 0 is 1
    {"ora_substr('abcdef', -2)", "'ef'"},   // negative: from the end
    {"ora_substr('abcdef', -3, 2)", "'de'"},
    {"ora_substr('abc', 2, 100)", "'bc'"},
    {"ora_substr('abcdef', 2.9, 1.9)", "'b'"}, // truncated
    {"ora_substr('ação', 2, 2)", "'çã'"},
    {"ora_substr('abcdef', 7)", "NULL"},
    {"ora_substr('abcdef', -7)", "NULL"},
    {"ora_substr('abcdef', 2, 0)", "NULL"},
    {"ora_substr('abcdef', 2, -1)", "NULL"},
    {"ora_substr(NULL, 1)", "NULL"},
    {"ora_substr('abc', NULL)", "NULL"},
    {"ora_length('ação')", "4"},
    {"ora_length(12.5)", "4", kNumberAsText},
    {"ora_length('')", "NULL"},
    {"ora_length(NULL)", "NULL"},
};

inline const Case kInstr[] = {
    {"ora_instr('banana', 'an')", "2"},
    {"ora_instr('banana', 'an', 3)", "4"},
    {"ora_instr('banana', 'an', 1, 2)", "4"},
    {"ora_instr('banana', 'ana', 1, 2)", "4"}, // occurrences overlap
    {"ora_instr('banana', 'an', -1)", "4"},    // backwards from the end
    {"ora_instr('banana', 'an', -1, 2)", "2"},
    {"ora_instr('banana', 'an', -1, 3)", "0"},
    {"ora_instr('banana', 'x')", "0"},
    {"ora_instr('banana', 'an', 0)", "0"},
    {"ora_instr('banana', 'an', 7)", "0"},
    {"ora_instr('ação', 'ão')", "3"},
    {"ora_instr(NULL, 'a')", "NULL"},
    {"ora_instr('banana', 'an', 1, 0)", "error: ORA-01428: argument '0' is out of range"},
};

inline const Case kTrimAndPad[] = {
    {"ora_trim('  ab  ')", "'ab'"},
    {"ora_trim('   ')", "NULL"},
    {"ora_ltrim('  ab')", "'ab'"},
    {"ora_rtrim('ab  ')", "'ab'"},
    {"ora_ltrim('xxabxx', 'x')", "'abxx'"},
    {"ora_rtrim('xxabxx', 'x')", "'xxab'"},
    {"ora_ltrim('ação', 'aç')", "'ão'"},
    {"ora_rtrim('abc', NULL)", "NULL"},
    {"ora_lpad('5', 3, '0')", "'005'"},
    {"ora_lpad(7, 3, '0')", "'007'", kNumberAsText},
    {"ora_lpad('ab', 4)", "'  ab'"},
    {"ora_lpad('abc', 2)", "'ab'"}, // longer than wanted: cut
    {"ora_lpad('ab', 5, 'xy')", "'xyxab'"},
    {"ora_rpad('ab', 5, 'xy')", "'abxyx'"},
    {"ora_lpad('ação', 6, 'é')", "'ééação'"},
    {"ora_lpad('ab', 0)", "NULL"},
    {"ora_lpad(NULL, 3)", "NULL"},
    {"ora_lpad('ab', 3, NULL)", "NULL"},
};

inline const Case kReplace[] = {
    {"ora_replace('banana', 'an', 'AN')", "'bANANa'"},
    {"ora_replace('banana', 'an')", "'ba'"},
    {"ora_replace('banana', NULL)", "'banana'"},
    {"ora_replace('banana', 'x', 'y')", "'banana'"},
    {"ora_replace('aaa', 'a')", "NULL"},
    {"ora_replace(NULL, 'a', 'b')", "NULL"},
};

} // namespace zdb::oracle::test
