// NUMBER arithmetic where SQLite's differs from Oracle's: division is never integer division
// and a zero divisor is an error, ROUND and TRUNC work on decimal digits, MOD keeps the sign
// of the dividend and MOD(m, 0) is m.
#include "platform/db/oracle/runtime/OraError.h"
#include "platform/db/oracle/runtime/RuntimeFunctions.h"
#include "platform/db/oracle/runtime/SqlFunction.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

void divide(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    if (anyNull(argc, argv)) {
        return sqlite3_result_null(ctx);
    }
    const Session &s = session(ctx);
    const Number a = number(argv[0], s);
    const Number b = number(argv[1], s);
    if (b.toDouble() == 0.0) {
        throw OraError(ora::kDivisorIsZero);
    }
    if (a.isInteger && b.isInteger) {
        // The one quotient that leaves 64 bits; checked before the remainder, which traps too.
        if (a.integer == std::numeric_limits<std::int64_t>::min() && b.integer == -1) {
            throw OraError(ora::kNumericOverflow);
        }
        if (a.integer % b.integer == 0) {
            return sqlite3_result_int64(ctx, a.integer / b.integer);
        }
    }
    sqlite3_result_double(ctx, a.toDouble() / b.toDouble());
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

constexpr FunctionSpec kFunctions[] = {
    {"ora_round_num", 1, true, guarded<roundNumber<true>>},
    {"ora_round_num", 2, true, guarded<roundNumber<true>>},
    {"ora_trunc_num", 1, true, guarded<roundNumber<false>>},
    {"ora_trunc_num", 2, true, guarded<roundNumber<false>>},
    {"ora_div", 2, true, guarded<divide>},
    {"ora_mod", 2, true, guarded<modulo>},
};

} // namespace

void registerNumberFunctions(sqlite3 *db, Session *session) {
    registerFunctions(db, session, kFunctions);
}

} // namespace zdb::oracle
