// Reading a double back into its decimal tries the scales 10^0..10^15 with exact steps (for a
// mantissa below 2^53 and a power of ten below 10^23 both the product and the quotient are
// correctly rounded), so the common case costs a few multiplications; only doubles that are
// no short decimal (results of outside arithmetic) go through the digit conversion.
#include "platform/db/oracle/runtime/DecimalArithmetic.h"

#include "platform/db/oracle/runtime/Decimal.h"
#include "platform/db/oracle/runtime/OraError.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace zdb::oracle::decimal {
namespace {

constexpr int kMaxScale = 36;
constexpr double kExactDouble = 9007199254740992.0;    // 2^53
constexpr double kLargest = 1e18;                      // doubles from here on are not scaled
constexpr std::int64_t kMaxWhole = 999999999999999999; // 18 digits
const Int128 kInt128Guard = static_cast<Int128>(1) << 120;
// 15 digits of a value from here up fit the scale limit; smaller values are worked in doubles
// (still 15 digits, and no 10^n beyond what 128 bits hold).
constexpr double kSmallest = 1e-21;
constexpr double kUnderflow = 1e-130; // Oracle's NUMBER rounds anything smaller to zero

constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

Int128 power10(int n) { // n <= 38
    Int128 p = 1;
    for (int i = 0; i < n; ++i) {
        p *= 10;
    }
    return p;
}

Int128 abs128(Int128 v) {
    return v < 0 ? -v : v;
}

// Through the digits: the 15-digit decimal of a double, scaled; whole numbers beyond 2^53
// keep their magnitude (they are exact doubles).
ScaledDecimal fromDigits(double v) {
    const Decimal d = Decimal::fromDouble(v);
    ScaledDecimal s;
    if (d.isZero()) {
        return s;
    }
    int scale = d.count - d.exponent;
    Int128 m = 0;
    for (int i = 0; i < d.count; ++i) {
        m = m * 10 + (d.digits[i] - '0');
    }
    if (scale < 0) { // below 10^18 (the callers' bound): at most 17 places
        m *= power10(-scale);
        scale = 0;
    }
    if (scale > kMaxScale) { // below 10^-36: beyond what the sums keep
        const int drop = scale - kMaxScale;
        m = drop > 38 ? 0 : m / power10(drop); // m has at most 20 digits
        scale = kMaxScale;
    }
    s.mantissa = d.negative ? -m : m;
    s.scale = scale;
    return s;
}

void normalize(ScaledDecimal &d) {
    // 128-bit division is a library call: the common mantissa fits 64 bits.
    if (d.mantissa >= INT64_MIN && d.mantissa <= INT64_MAX) {
        auto m = static_cast<std::int64_t>(d.mantissa);
        while (d.scale > 0 && m % 10 == 0) {
            m /= 10;
            --d.scale;
        }
        d.mantissa = m;
        return;
    }
    while (d.scale > 0 && d.mantissa % 10 == 0) {
        d.mantissa /= 10;
        --d.scale;
    }
}

// Both to the larger scale; false when that does not fit.
bool align(ScaledDecimal &a, ScaledDecimal &b) {
    ScaledDecimal &low = a.scale < b.scale ? a : b;
    const int target = a.scale < b.scale ? b.scale : a.scale;
    const int by = target - low.scale;
    if (by == 0) {
        return true;
    }
    const Int128 factor = power10(by);
    if (abs128(low.mantissa) >= kInt128Guard / factor) {
        return false;
    }
    low.mantissa *= factor;
    low.scale = target;
    return true;
}

double toDouble(const NumberValue &v) {
    return v.isInteger ? static_cast<double>(v.integer) : v.real;
}

// A result computed in doubles, rounded to the digits a stored NUMBER keeps.
NumberValue fromDouble(double v) {
    if (!std::isfinite(v) || std::fabs(v) >= kOverflowLimit) {
        throw OraError(ora::kNumericOverflow);
    }
    // Compared at the 15 digits kept: 1E-65 * 1E-65 is a hair below 1E-130 in binary.
    if (std::fabs(Decimal::fromDouble(v).toDouble()) < kUnderflow) {
        return {true, 0, 0};
    }
    if (std::fabs(v) >= kSmallest && std::fabs(v) < kLargest) {
        return toValue(fromDigits(v));
    }
    return {false, 0, Decimal::fromDouble(v).toDouble()};
}

// The exact scaled form, unless the value is too large or too small for it (then doubles
// serve: only 15 digits are kept anyway, and at the large end every double is whole).
bool scaled(const NumberValue &v, ScaledDecimal &out) {
    if (!v.isInteger &&
        (std::fabs(v.real) >= kLargest || (v.real != 0 && std::fabs(v.real) < kSmallest))) {
        return false;
    }
    out = fromValue(v);
    return true;
}

} // namespace

ScaledDecimal fromValue(const NumberValue &v) {
    if (v.isInteger) {
        return {v.integer, 0};
    }
    const double x = v.real;
    if (std::fabs(x) >= kLargest) {
        throw OraError(ora::kNumericOverflow); // callers check with scaled() first
    }
    if (std::fabs(x) < 1e15) {
        for (int k = 0; k <= kExactDigits; ++k) {
            const double scaled = x * kPowers[k];
            const double whole = std::nearbyint(scaled);
            if (std::fabs(whole) >= 1e15) {
                break; // more than 15 digits: the digit conversion rounds it
            }
            if (whole / kPowers[k] == x) {
                ScaledDecimal d{static_cast<Int128>(static_cast<std::int64_t>(whole)), k};
                normalize(d);
                return d;
            }
        }
    }
    return fromDigits(x);
}

NumberValue toValue(ScaledDecimal d) {
    normalize(d);
    NumberValue v;
    if (d.scale == 0 && abs128(d.mantissa) <= kMaxWhole) {
        v.integer = static_cast<std::int64_t>(d.mantissa);
        return v;
    }
    v.isInteger = false;
    const Int128 m = abs128(d.mantissa);
    if (m < static_cast<Int128>(kExactDouble) && d.scale <= 22) {
        const double x = static_cast<double>(static_cast<std::int64_t>(m)) / kPowers[d.scale];
        v.real = d.mantissa < 0 ? -x : x;
        return v;
    }
    // Correctly rounded through the digits.
    char buf[64];
    char *p = buf;
    if (d.mantissa < 0) {
        *p++ = '-';
    }
    char digits[48];
    int n = 0;
    for (Int128 r = m; r > 0; r /= 10) {
        digits[n++] = static_cast<char>('0' + static_cast<int>(r % 10));
    }
    while (n > 0) {
        *p++ = digits[--n];
    }
    *p++ = 'e';
    p = std::to_chars(p, buf + sizeof buf, -d.scale).ptr;
    std::from_chars(buf, p, v.real);
    if (std::fabs(v.real) >= kOverflowLimit) {
        throw OraError(ora::kNumericOverflow);
    }
    return v;
}

NumberValue add(const NumberValue &a, const NumberValue &b) {
    if (a.isInteger && b.isInteger) {
        std::int64_t r;
        if (!__builtin_add_overflow(a.integer, b.integer, &r) && r <= kMaxWhole &&
            r >= -kMaxWhole) {
            return {true, r, 0};
        }
    }
    ScaledDecimal x;
    ScaledDecimal y;
    if (!scaled(a, x) || !scaled(b, y) || !align(x, y)) {
        return fromDouble(toDouble(a) + toDouble(b)); // digits far apart: beyond 15 anyway
    }
    x.mantissa += y.mantissa;
    return toValue(x);
}

NumberValue subtract(const NumberValue &a, const NumberValue &b) {
    NumberValue negated = b;
    if (b.isInteger) {
        if (b.integer == INT64_MIN) {
            return fromDouble(toDouble(a) - toDouble(b));
        }
        negated.integer = -b.integer;
    } else {
        negated.real = -b.real;
    }
    return add(a, negated);
}

NumberValue multiply(const NumberValue &a, const NumberValue &b) {
    if (a.isInteger && b.isInteger) {
        std::int64_t r;
        if (!__builtin_mul_overflow(a.integer, b.integer, &r) && r <= kMaxWhole &&
            r >= -kMaxWhole) {
            return {true, r, 0};
        }
    }
    ScaledDecimal x;
    ScaledDecimal y;
    if (!scaled(a, x) || !scaled(b, y) || x.scale + y.scale > kMaxScale ||
        (x.mantissa != 0 && abs128(y.mantissa) >= kInt128Guard / abs128(x.mantissa))) {
        return fromDouble(toDouble(a) * toDouble(b));
    }
    x.mantissa *= y.mantissa;
    x.scale += y.scale;
    return toValue(x);
}

NumberValue divide(const NumberValue &a, const NumberValue &b) {
    if (toDouble(b) == 0.0) {
        throw OraError(ora::kDivisorIsZero);
    }
    ScaledDecimal x;
    ScaledDecimal y;
    if (scaled(a, x) && scaled(b, y) && align(x, y) && x.mantissa % y.mantissa == 0) {
        return toValue({x.mantissa / y.mantissa, 0}); // an exact quotient: 0.3 / 0.1 = 3
    }
    return fromDouble(toDouble(a) / toDouble(b));
}

void Sum::add(const NumberValue &v) {
    ++count_;
    approximate_ += toDouble(v);
    if (inexact_) {
        return;
    }
    ScaledDecimal d;
    if (!scaled(v, d) || !align(sum_, d) || abs128(sum_.mantissa) >= kInt128Guard / 2) {
        inexact_ = true;
        return;
    }
    sum_.mantissa += d.mantissa;
}

void Sum::remove(const NumberValue &v) {
    --count_;
    approximate_ -= toDouble(v);
    if (inexact_) {
        return;
    }
    ScaledDecimal d;
    if (!scaled(v, d) || !align(sum_, d)) {
        inexact_ = true;
        return;
    }
    sum_.mantissa -= d.mantissa;
}

NumberValue Sum::total() const {
    return inexact_ ? fromDouble(approximate_) : toValue(sum_);
}

NumberValue Sum::average() const {
    const NumberValue t = total();
    return divide(t, {true, count_, 0});
}

} // namespace zdb::oracle::decimal
