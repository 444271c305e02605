// NUMBER arithmetic where SQLite's differs from Oracle's: + - * / SUM and AVG are decimal
// (DecimalArithmetic), division is never integer division and a zero divisor is an error,
// ROUND and TRUNC work on decimal digits, MOD keeps the sign of the dividend and MOD(m, 0) is m.
#include "platform/db/oracle/runtime/DecimalArithmetic.h"
#include "platform/db/oracle/runtime/OraError.h"
#include "platform/db/oracle/runtime/RuntimeFunctions.h"
#include "platform/db/oracle/runtime/SqlFunction.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace zdb::oracle {

namespace {

using namespace sql;

template <bool Round>
void roundNumber(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    if (anyNull(argc, argv)) {
        return sqlite3_result_null(ctx);
    }
    const Session &s = session(ctx);
    const Number n = number(argv[0], s);
    const std::int64_t places = argc == 2 ? wholeNumber(argv[1], s) : 0;
    if (n.isInteger && places >= 0) {
        return sqlite3_result_int64(ctx, n.integer);
    }
    Decimal d = n.toDecimal();
    // Beyond the digits a double holds, rounding changes nothing.
    const int bounded = static_cast<int>(places > 100 ? 100 : places < -100 ? -100 : places);
    if (Round) {
        d.round(bounded);
    } else {
        d.truncate(bounded);
    }
    resultDecimal(ctx, d);
}

NumberValue numberValue(sqlite3_value *v, const Session &s) {
    // The common cases without the general reader.
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return {true, sqlite3_value_int64(v), 0};
    case SQLITE_FLOAT:
        return {false, 0, sqlite3_value_double(v)};
    default: {
        const Number n = number(v, s);
        return {n.isInteger, n.integer, n.real};
    }
    }
}

void resultNumber(sqlite3_context *ctx, const NumberValue &v) {
    if (v.isInteger) {
        sqlite3_result_int64(ctx, v.integer);
    } else {
        sqlite3_result_double(ctx, v.real);
    }
}

template <NumberValue (*Op)(const NumberValue &, const NumberValue &)>
void arithmetic(sqlite3_context *ctx, int, sqlite3_value **argv) {
    if (isNull(argv[0]) || isNull(argv[1])) {
        return sqlite3_result_null(ctx);
    }
    const Session &s = session(ctx);
    resultNumber(ctx, Op(numberValue(argv[0], s), numberValue(argv[1], s)));
}

// ora_arith(ops, a, b, c, ...): a chain of + - * / folded left to right as the pairwise calls
// would fold it; ops holds the operator before each operand but the first. A NULL operand
// makes the rest NULL, so a zero divisor after it is no error, as in the pairwise form.
void arithmeticChain(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    const Session &s = session(ctx);
    const auto *ops = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int opCount = sqlite3_value_bytes(argv[0]);
    if (ops == nullptr || argc < 3 || opCount != argc - 2) {
        throw std::invalid_argument("ora_arith: one operator per operand after the first");
    }
    if (isNull(argv[1])) {
        return sqlite3_result_null(ctx);
    }
    NumberValue result = numberValue(argv[1], s);
    for (int i = 2; i < argc; ++i) {
        if (isNull(argv[i])) {
            return sqlite3_result_null(ctx);
        }
        const NumberValue next = numberValue(argv[i], s);
        switch (ops[i - 2]) {
        case '+':
            result = decimal::add(result, next);
            break;
        case '-':
            result = decimal::subtract(result, next);
            break;
        case '*':
            result = decimal::multiply(result, next);
            break;
        case '/':
            result = decimal::divide(result, next);
            break;
        default:
            throw std::invalid_argument("ora_arith: unknown operator");
        }
    }
    resultNumber(ctx, result);
}

// SUM and AVG: the running sum lives in SQLite's aggregate context (zeroed memory, which is
// an empty Sum).
decimal::Sum *sumOf(sqlite3_context *ctx, bool create) {
    // The context is only 8-byte aligned; the sum's 128-bit integer needs 16.
    constexpr std::size_t kAlign = alignof(decimal::Sum);
    void *raw = sqlite3_aggregate_context(
        ctx, create ? static_cast<int>(sizeof(decimal::Sum) + kAlign) : 0);
    if (!raw) {
        return nullptr;
    }
    const auto at = (reinterpret_cast<std::uintptr_t>(raw) + kAlign - 1) & ~(kAlign - 1);
    return reinterpret_cast<decimal::Sum *>(at);
}

void sumStep(sqlite3_context *ctx, int, sqlite3_value **argv) noexcept {
    if (isNull(argv[0])) {
        return;
    }
    try {
        decimal::Sum *sum = sumOf(ctx, true);
        if (!sum) {
            return sqlite3_result_error_nomem(ctx);
        }
        sum->add(numberValue(argv[0], session(ctx)));
    } catch (const std::exception &e) {
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (...) {
        sqlite3_result_error(ctx, "falha inesperada numa função SQL", -1);
    }
}

// A row leaves a window's frame.
void sumInverse(sqlite3_context *ctx, int, sqlite3_value **argv) noexcept {
    if (isNull(argv[0])) {
        return;
    }
    try {
        if (decimal::Sum *sum = sumOf(ctx, true)) {
            sum->remove(numberValue(argv[0], session(ctx)));
        }
    } catch (const std::exception &e) {
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (...) {
        sqlite3_result_error(ctx, "falha inesperada numa função SQL", -1);
    }
}

// The final result, and the current one of a window (SQLite keeps the context between).
template <bool Average>
void sumFinal(sqlite3_context *ctx) noexcept {
    const decimal::Sum *sum = sumOf(ctx, false);
    if (!sum || sum->empty()) {
        return sqlite3_result_null(ctx);
    }
    try {
        resultNumber(ctx, Average ? sum->average() : sum->total());
    } catch (const std::exception &e) {
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (...) {
        sqlite3_result_error(ctx, "falha inesperada numa função SQL", -1);
    }
}

void modulo(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    if (anyNull(argc, argv)) {
        return sqlite3_result_null(ctx);
    }
    const Session &s = session(ctx);
    const Number a = number(argv[0], s);
    const Number b = number(argv[1], s);
    if (b.toDouble() == 0.0) {
        return sqlite3_result_value(ctx, argv[0]);
    }
    if (a.isInteger && b.isInteger) {
        if (b.integer == -1) {
            return sqlite3_result_int64(ctx, 0);
        }
        return sqlite3_result_int64(ctx, a.integer % b.integer);
    }
    // On decimal digits, so that MOD(5.5, 0.1) is 0 as in Oracle: both scaled to whole
    // numbers when they fit a double exactly.
    const Decimal da = a.toDecimal();
    const Decimal db = b.toDecimal();
    const int places = std::max({0, da.count - da.exponent, db.count - db.exponent});
    const double scale = std::pow(10.0, places);
    const double sa = std::round(a.toDouble() * scale);
    const double sb = std::round(b.toDouble() * scale);
    if (places <= 15 && std::fabs(sa) < 9e15 && std::fabs(sb) < 9e15) {
        const auto ia = static_cast<std::int64_t>(sa);
        const auto ib = static_cast<std::int64_t>(sb);
        Decimal r = Decimal::fromInt(ia % ib);
        r.exponent -= places;
        if (r.isZero()) {
            r = Decimal();
        }
        return resultDecimal(ctx, r);
    }
    resultDecimal(ctx, Decimal::fromDouble(std::fmod(a.toDouble(), b.toDouble())));
}

constexpr Implementation kImplementations[] = {
    {RuntimeFunction::RoundNum, 1, true, guarded<roundNumber<true>>},
    {RuntimeFunction::RoundNum, 2, true, guarded<roundNumber<true>>},
    {RuntimeFunction::TruncNum, 1, true, guarded<roundNumber<false>>},
    {RuntimeFunction::TruncNum, 2, true, guarded<roundNumber<false>>},
    {RuntimeFunction::Div, 2, true, guarded<arithmetic<decimal::divide>>},
    {RuntimeFunction::Add, 2, true, guarded<arithmetic<decimal::add>>},
    {RuntimeFunction::Sub, 2, true, guarded<arithmetic<decimal::subtract>>},
    {RuntimeFunction::Mul, 2, true, guarded<arithmetic<decimal::multiply>>},
    {RuntimeFunction::Arithmetic, -1, true, guarded<arithmeticChain>},
    {RuntimeFunction::Mod, 2, true, guarded<modulo>},
    // Aggregates, and window functions under the same names.
    {RuntimeFunction::Sum, 1, true, nullptr, sumStep, sumFinal<false>, sumInverse},
    {RuntimeFunction::Avg, 1, true, nullptr, sumStep, sumFinal<true>, sumInverse},
};

static_assert(inRuntimeTable(kImplementations));

} // namespace

static_assert(std::is_trivially_destructible_v<decimal::Sum>,
              "SQLite frees the aggregate context without running a destructor");

std::span<const sql::Implementation> numberFunctions() {
    return kImplementations;
}

} // namespace zdb::oracle
