// Conversions between binary doubles and decimal digits go through std::to_chars and
// std::from_chars, which are exact; rounding is done on the digits.
#include "platform/db/oracle/runtime/Decimal.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace zdb::oracle {

namespace {

constexpr int kReliableDigits = 15;
constexpr double kExactIntegerLimit = 9007199254740992.0; // 2^53

// Reads to_chars' scientific form "d.ddde[+-]xx" into `out`.
void readScientific(const char *begin, const char *end, Decimal &out) {
    const char *p = begin;
    if (*p == '-') {
        out.negative = true;
        ++p;
    }
    out.count = 0;
    int exp = 0;
    for (; p < end && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9' && out.count < Decimal::kMaxDigits) {
            out.digits[out.count++] = *p;
        }
    }
    if (p < end) {
        ++p;
        std::from_chars(*p == '+' ? p + 1 : p, end, exp);
    }
    out.exponent = exp + 1;
}

} // namespace

void Decimal::normalize() {
    int lead = 0;
    while (lead < count && digits[lead] == '0') {
        ++lead;
    }
    if (lead > 0) {
        std::memmove(digits, digits + lead, static_cast<std::size_t>(count - lead));
        count -= lead;
        exponent -= lead;
    }
    while (count > 0 && digits[count - 1] == '0') {
        --count;
    }
    if (count == 0) {
        exponent = 0;
        negative = false;
    }
}

Decimal Decimal::fromInt(std::int64_t value) {
    Decimal d;
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    const char *p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    d.count = static_cast<int>(end - p);
    std::memcpy(d.digits, p, static_cast<std::size_t>(d.count));
    d.exponent = d.count;
    d.normalize();
    return d;
}

Decimal Decimal::fromDouble(double value) {
    if (value == std::trunc(value) && std::fabs(value) < kExactIntegerLimit) {
        return fromInt(static_cast<std::int64_t>(value));
    }
    Decimal d;
    if (!std::isfinite(value)) {
        return d;
    }
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    readScientific(buf, res.ptr, d);
    if (d.count > kReliableDigits) {
        d = Decimal();
        res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                            kReliableDigits - 1);
        readScientific(buf, res.ptr, d);
    }
    d.normalize();
    return d;
}

char Decimal::digitAt(int power) const {
    const int index = exponent - 1 - power;
    return index >= 0 && index < count ? digits[index] : '0';
}

void Decimal::truncate(int places) {
    const int keep = exponent + places; // digits that stay
    if (keep >= count) {
        return;
    }
    if (keep <= 0) {
        *this = Decimal();
        return;
    }
    count = keep;
    normalize();
}

void Decimal::round(int places) {
    const int keep = exponent + places;
    if (keep >= count) {
        return;
    }
    if (keep < 0) {
        *this = Decimal();
        return;
    }
    const bool up = digits[keep] >= '5';
    count = keep;
    if (up) {
        int i = count - 1;
        while (i >= 0 && digits[i] == '9') {
            digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++digits[i];
        } else {
            // All nines carried over: one more digit in front.
            if (count >= kMaxDigits) {
                count = kMaxDigits - 1;
            }
            std::memmove(digits + 1, digits, static_cast<std::size_t>(count));
            digits[0] = '1';
            ++count;
            ++exponent;
        }
    }
    normalize();
}

std::optional<std::int64_t> Decimal::toInt() const {
    if (count > exponent || exponent > 18) {
        return std::nullopt;
    }
    std::int64_t v = 0;
    for (int i = 0; i < exponent; ++i) {
        v = v * 10 + (i < count ? digits[i] - '0' : 0);
    }
    return negative ? -v : v;
}

double Decimal::toDouble() const {
    if (count == 0) {
        return 0.0;
    }
    char buf[kMaxDigits + 16];
    int n = 0;
    if (negative) {
        buf[n++] = '-';
    }
    std::memcpy(buf + n, digits, static_cast<std::size_t>(count));
    n += count;
    buf[n++] = 'e';
    auto res = std::to_chars(buf + n, buf + sizeof buf, exponent - count);
    double v = 0;
    std::from_chars(buf, res.ptr, v);
    return v;
}

int Decimal::toText(char *out, char decimalChar) const {
    if (count == 0) {
        out[0] = '0';
        return 1;
    }
    int n = 0;
    if (negative) {
        out[n++] = '-';
    }
    const int fixedLength =
        (exponent >= count ? exponent : count + 1 + (exponent < 0 ? -exponent : 0));
    if (fixedLength + n <= 64) {
        if (exponent <= 0) {
            out[n++] = decimalChar;
            for (int i = 0; i < -exponent; ++i) {
                out[n++] = '0';
            }
            std::memcpy(out + n, digits, static_cast<std::size_t>(count));
            return n + count;
        }
        for (int i = 0; i < exponent; ++i) {
            out[n++] = i < count ? digits[i] : '0';
        }
        if (count > exponent) {
            out[n++] = decimalChar;
            std::memcpy(out + n, digits + exponent, static_cast<std::size_t>(count - exponent));
            n += count - exponent;
        }
        return n;
    }
    // Too long for fixed notation: d.dddE+xx.
    out[n++] = digits[0];
    if (count > 1) {
        out[n++] = decimalChar;
        std::memcpy(out + n, digits + 1, static_cast<std::size_t>(count - 1));
        n += count - 1;
    }
    const int e = exponent - 1;
    out[n++] = 'E';
    out[n++] = e < 0 ? '-' : '+';
    const int ae = e < 0 ? -e : e;
    if (ae < 10) {
        out[n++] = '0';
    }
    auto res = std::to_chars(out + n, out + kTextCapacity, ae);
    return static_cast<int>(res.ptr - out);
}

std::optional<ParsedNumber> parseNumber(std::string_view text, char decimalChar) {
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && text[b] == ' ') {
        ++b;
    }
    while (e > b && text[e - 1] == ' ') {
        --e;
    }
    // Normalised copy for from_chars: sign, digits, '.', exponent.
    char buf[96];
    int n = 0;
    std::size_t i = b;
    bool negative = false;
    if (i < e && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (negative) {
        buf[n++] = '-';
    }
    int digitCount = 0;
    bool point = false;
    bool exp = false;
    for (; i < e; ++i) {
        const char c = text[i];
        if (n >= static_cast<int>(sizeof buf) - 2) {
            return std::nullopt;
        }
        if (c >= '0' && c <= '9') {
            buf[n++] = c;
            ++digitCount;
        } else if (c == decimalChar && !point) {
            point = true;
            buf[n++] = '.';
        } else {
            break;
        }
    }
    if (digitCount == 0) {
        return std::nullopt;
    }
    if (i < e && (text[i] == 'e' || text[i] == 'E')) {
        exp = true;
        buf[n++] = 'e';
        ++i;
        if (i < e && (text[i] == '+' || text[i] == '-')) {
            buf[n++] = text[i++];
        }
        int expDigits = 0;
        for (; i < e && text[i] >= '0' && text[i] <= '9' && n < static_cast<int>(sizeof buf);
             ++i, ++expDigits) {
            buf[n++] = text[i];
        }
        if (expDigits == 0) {
            return std::nullopt;
        }
    }
    if (i != e) {
        return std::nullopt;
    }
    ParsedNumber result;
    {
        int first = -1;
        int last = -1;
        int index = 0;
        for (int k = 0; k < n && buf[k] != 'e'; ++k) {
            if (buf[k] >= '0' && buf[k] <= '9') {
                if (buf[k] != '0') {
                    first = first < 0 ? index : first;
                    last = index;
                }
                ++index;
            }
        }
        result.significantDigits = first < 0 ? 0 : last - first + 1;
    }
    if (!point && !exp && digitCount <= 18) {
        result.isInteger = true;
        std::from_chars(buf, buf + n, result.integer);
        return result;
    }
    auto res = std::from_chars(buf, buf + n, result.real);
    if (res.ec != std::errc()) {
        return std::nullopt;
    }
    return result;
}

} // namespace zdb::oracle
