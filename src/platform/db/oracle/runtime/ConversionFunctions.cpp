// Conversions between NUMBER, DATE and text: the implicit ones the translator inserts
// (ora_num_to_text, ora_text_to_num, ora_date_to_text, ora_text_to_date) and TO_CHAR / TO_DATE
// with a format model. A value that already has the target type passes through unchanged.
#include "platform/db/oracle/runtime/DateFormat.h"
#include "platform/db/oracle/runtime/NumberFormat.h"
#include "platform/db/oracle/runtime/OraError.h"
#include "platform/db/oracle/runtime/RuntimeFunctions.h"
#include "platform/db/oracle/runtime/SqlFunction.h"

namespace zdb::oracle {

namespace {

using namespace sql;

// Goes by the storage class, so the text '12' is not numeric here.
bool isNumeric(sqlite3_value *v) {
    const int type = sqlite3_value_type(v);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

// Integers are returned as 64-bit values because a double cannot hold all of them exactly beyond
// 2^53.
void resultNumber(sqlite3_context *ctx, const Number &n) {
    if (n.isInteger) {
        sqlite3_result_int64(ctx, n.integer);
    } else {
        sqlite3_result_double(ctx, n.real);
    }
}

void resultDateText(sqlite3_context *ctx, double days, const DateFormat &format) {
    TextBuffer out;
    format.format(DateParts::fromDays(days), out);
    resultText(ctx, out.view());
}

// Numbers are written through Text with the session's settings; other non-null values are returned
// as they came.
void numToText(sqlite3_context *ctx, int, sqlite3_value **argv) {
    if (isNull(argv[0])) {
        return sqlite3_result_null(ctx);
    }
    if (!isNumeric(argv[0])) {
        return sqlite3_result_value(ctx, argv[0]);
    }
    const Text text(argv[0], session(ctx));
    resultText(ctx, text.view());
}

void textToNum(sqlite3_context *ctx, int, sqlite3_value **argv) {
    if (isNull(argv[0]) || isNumeric(argv[0])) {
        return sqlite3_result_value(ctx, argv[0]);
    }
    // Empty text counts as NULL, as in Oracle, and must be caught before the number conversion.
    if (rawText(argv[0]).empty()) {
        return sqlite3_result_null(ctx);
    }
    resultNumber(ctx, number(argv[0], session(ctx)));
}

// Dates travel as numeric day counts, so a numeric argument is the date to format and text is
// taken as already converted.
void dateToText(sqlite3_context *ctx, int, sqlite3_value **argv) {
    if (isNull(argv[0]) || !isNumeric(argv[0])) {
        return sqlite3_result_value(ctx, argv[0]);
    }
    resultDateText(ctx, sqlite3_value_double(argv[0]), session(ctx).nlsDateFormat());
}

// The reverse of dateToText: a number is taken to be a date already, and empty text gives NULL.
void textToDate(sqlite3_context *ctx, int, sqlite3_value **argv) {
    if (isNull(argv[0]) || isNumeric(argv[0])) {
        return sqlite3_result_value(ctx, argv[0]);
    }
    if (rawText(argv[0]).empty()) {
        return sqlite3_result_null(ctx);
    }
    sqlite3_result_double(ctx, date(ctx, argv[0]));
}

// With one argument this is the same as the implicit conversion; with two, the second is the
// format model.
void toCharNum(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    if (argc == 1) {
        return numToText(ctx, argc, argv);
    }
    if (anyNull(argc, argv) || rawText(argv[1]).empty()) {
        return sqlite3_result_null(ctx);
    }
    const Session &s = session(ctx);
    const Number n = number(argv[0], s);
    NumberFormat local;
    // local is declared outside the call so that it lives as long as the reference, which may
    // point to it.
    const NumberFormat &format =
        cachedFormat(ctx, 1, rawText(argv[1]), NumberFormat::compile, local);
    char out[NumberFormat::kOutputCapacity];
    const int length = format.format(n.toDecimal(), s.decimalChar(), s.groupChar(), out);
    // The length is passed explicitly, so the buffer needs no terminator.
    resultText(ctx, std::string_view(out, static_cast<std::size_t>(length)));
}

void toCharDate(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    if (argc == 1) {
        return dateToText(ctx, argc, argv);
    }
    if (anyNull(argc, argv) || rawText(argv[1]).empty()) {
        return sqlite3_result_null(ctx);
    }
    // The value is turned into a day count first, so text and numeric dates take the same path
    // through the model.
    const double days = date(ctx, argv[0]);
    DateFormat local;
    const DateFormat &format = cachedFormat(ctx, 1, rawText(argv[1]), DateFormat::compile, local);
    resultDateText(ctx, days, format);
}

// Unlike textToDate, a number is not passed through: it is written as text and then parsed. The
// number 20240115 with the model YYYYMMDD is read as the text "20240115".
void toDate(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    if (anyNull(argc, argv)) {
        return sqlite3_result_null(ctx);
    }
    const Text text(argv[0], session(ctx));
    if (text.view().empty()) {
        return sqlite3_result_null(ctx);
    }
    // Without a model the session's date format does the parsing. statementToday goes along with
    // ctx as its context, for parts of the date that the text leaves out.
    if (argc == 1) {
        sqlite3_result_double(ctx,
                              session(ctx).nlsDateFormat().parse(text.view(), statementToday, ctx));
        return;
    }
    if (rawText(argv[1]).empty()) {
        return sqlite3_result_null(ctx);
    }
    DateFormat local;
    const DateFormat &format = cachedFormat(ctx, 1, rawText(argv[1]), DateFormat::compile, local);
    sqlite3_result_double(ctx, format.parse(text.view(), statementToday, ctx));
}

// The functions with an optional model have two rows, for one and two arguments, that share a
// handler; the handler tells them apart by argc.
constexpr Implementation kImplementations[] = {
    {RuntimeFunction::NumToText, 1, true, guarded<numToText>},
    {RuntimeFunction::TextToNum, 1, true, guarded<textToNum>},
    {RuntimeFunction::DateToText, 1, true, guarded<dateToText>},
    {RuntimeFunction::TextToDate, 1, true, guarded<textToDate>},
    {RuntimeFunction::ToCharNum, 1, true, guarded<toCharNum>},
    {RuntimeFunction::ToCharNum, 2, true, guarded<toCharNum>},
    {RuntimeFunction::ToCharDate, 1, true, guarded<toCharDate>},
    {RuntimeFunction::ToCharDate, 2, true, guarded<toCharDate>},
    {RuntimeFunction::ToDate, 1, true, guarded<toDate>},
    {RuntimeFunction::ToDate, 2, true, guarded<toDate>},
};

// Checked at compile time, so a row that fails the check stops the build.
static_assert(inRuntimeTable(kImplementations));

} // namespace

// The span points at a static array and stays valid for the whole run.
std::span<const sql::Implementation> conversionFunctions() {
    return kImplementations;
}

} // namespace zdb::oracle
