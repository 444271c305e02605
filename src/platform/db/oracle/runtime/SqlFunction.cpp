// Argument reading and result setting shared by the SQL functions, and the statement clock.
#include "platform/db/oracle/runtime/SqlFunction.h"

#include "platform/db/oracle/runtime/OraError.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace zdb::oracle::sql {

namespace {

// Key of the statement-wide auxiliary data that holds SYSDATE. SQLite keeps data under a
// negative key for every function of one statement until the statement is reset, which is
// exactly Oracle's "one SYSDATE per statement execution".
constexpr int kStatementClockKey = -0x5D47E;

} // namespace

void registerFunction(sqlite3 *db, Session *session, std::string_view name,
                      const Implementation &implementation) {
    const std::string text(name);
    if ((implementation.scalar == nullptr) ==
        (implementation.step == nullptr || implementation.final == nullptr)) {
        throw std::logic_error("a função SQL " + text +
                               " não é nem escalar nem agregada (ou é as duas)");
    }
    const int flags = SQLITE_UTF8 | (implementation.deterministic ? SQLITE_DETERMINISTIC : 0);
    const int rc =
        implementation.scalar != nullptr
            ? sqlite3_create_function_v2(db, text.c_str(), implementation.arity, flags, session,
                                         implementation.scalar, nullptr, nullptr, nullptr)
            : sqlite3_create_window_function(db, text.c_str(), implementation.arity, flags, session,
                                             implementation.step, implementation.final,
                                             implementation.final, implementation.inverse, nullptr);
    if (rc != SQLITE_OK) {
        throw std::runtime_error("não foi possível registrar a função SQL " + text + ": " +
                                 sqlite3_errmsg(db));
    }
}

Number number(sqlite3_value *v, const Session &session) {
    Number n;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        n.isInteger = true;
        n.integer = sqlite3_value_int64(v);
        return n;
    case SQLITE_FLOAT:
        n.real = sqlite3_value_double(v);
        return n;
    default: {
        const auto parsed = parseNumber(rawText(v), session.decimalChar());
        if (!parsed) {
            throw OraError(ora::kInvalidNumber);
        }
        if (!parsed->isInteger && parsed->significantDigits > 15) {
            throw OraError("the number '" + std::string(rawText(v)) +
                           "' has more significant digits than the embedded database keeps "
                           "exactly (15; 18 for whole numbers)");
        }
        n.isInteger = parsed->isInteger;
        n.integer = parsed->integer;
        n.real = parsed->real;
        return n;
    }
    }
}

std::int64_t wholeNumber(sqlite3_value *v, const Session &session) {
    const Number n = number(v, session);
    if (n.isInteger) {
        return n.integer;
    }
    const double t = std::trunc(n.real);
    // Beyond any text length: clamp rather than overflow the conversion.
    if (t > 1e15) {
        return static_cast<std::int64_t>(1e15);
    }
    if (t < -1e15) {
        return static_cast<std::int64_t>(-1e15);
    }
    return static_cast<std::int64_t>(t);
}

double date(sqlite3_context *ctx, sqlite3_value *v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    default:
        return session(ctx).nlsDateFormat().parse(rawText(v), statementToday, ctx);
    }
}

Text::Text(sqlite3_value *v, const Session &session) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: {
        const Decimal d = Decimal::fromInt(sqlite3_value_int64(v));
        view_ = std::string_view(
            buffer_, static_cast<std::size_t>(d.toText(buffer_, session.decimalChar())));
        break;
    }
    case SQLITE_FLOAT: {
        const Decimal d = Decimal::fromDouble(sqlite3_value_double(v));
        view_ = std::string_view(
            buffer_, static_cast<std::size_t>(d.toText(buffer_, session.decimalChar())));
        break;
    }
    default:
        view_ = rawText(v);
        break;
    }
}

void resultDecimal(sqlite3_context *ctx, const Decimal &value) {
    if (const auto whole = value.toInt()) {
        sqlite3_result_int64(ctx, *whole);
    } else {
        sqlite3_result_double(ctx, value.toDouble());
    }
}

double statementNow(sqlite3_context *ctx) {
    if (const auto *kept =
            static_cast<const double *>(sqlite3_get_auxdata(ctx, kStatementClockKey))) {
        return *kept;
    }
    // Oracle's DATE has no fraction of a second.
    const double now = std::floor(session(ctx).now() * 86400.0 + 1e-6) / 86400.0;
    sqlite3_set_auxdata(ctx, kStatementClockKey, new double(now),
                        [](void *p) { delete static_cast<double *>(p); });
    return now;
}

DateParts statementToday(void *ctx) {
    return DateParts::fromDays(statementNow(static_cast<sqlite3_context *>(ctx)));
}

} // namespace zdb::oracle::sql
