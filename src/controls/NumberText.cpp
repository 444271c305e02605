// Conversions between a number and the texts the numeric edit shows and accepts.
#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace zelta {

namespace {

// More significant digits than a field ever writes; the rest are zeros.
constexpr int kMaxSignificant = 18;

// A non-negative decimal number 0.d1d2d3... x 10^point.
struct Decimal {
    std::string digits; // significant digits, no leading or trailing zeros; empty means zero
    int point = 0;      // how many digits stand before the decimal point (may be <= 0)
};

Decimal shortestDecimal(double magnitude) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    Decimal d;
    const char *p = buf;
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            d.digits += *p;
        }
    }
    int exponent = 0;
    if (p < res.ptr) {
        const char *e = p + 1;
        if (*e == '+') {
            ++e;
        }
        std::from_chars(e, res.ptr, exponent);
    }
    d.point = exponent + 1;
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    return d; // the only leading zero to_chars writes is that of 0, now gone
}

// Keeps at most `keep` significant digits, rounding half away from zero.
void roundTo(Decimal &d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) {
        return;
    }
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i--)] = '0';
        }
        if (i >= 0) {
            ++d.digits[static_cast<size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
    }
}

QString numberText(double value, int decimals, bool grouped, const FormatSettings &s) {
    if (std::isnan(value)) {
        return QStringLiteral("NAN");
    }
    if (std::isinf(value)) {
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    }
    Decimal d = shortestDecimal(std::fabs(value));
    roundTo(d, std::min(kMaxSignificant, d.point + decimals));
    QString out;
    if (value < 0 && !d.digits.empty()) {
        out += u'-';
    }
    if (d.point > kMaxSignificant) {
        out += QChar::fromLatin1(d.digits[0]);
        if (d.digits.size() > 1) {
            out += s.decimalSeparator + QString::fromLatin1(d.digits.substr(1));
        }
        return out + u'E' + QString::number(d.point - 1);
    }
    const auto digitAt = [&d](int i) {
        return i >= 0 && i < static_cast<int>(d.digits.size())
                   ? QChar::fromLatin1(d.digits[static_cast<size_t>(i)])
                   : QChar(u'0');
    };
    if (d.point <= 0) {
        out += u'0';
    } else {
        for (int i = 0; i < d.point; ++i) {
            if (grouped && i > 0 && (d.point - i) % 3 == 0) {
                out += s.thousandSeparator;
            }
            out += digitAt(i);
        }
    }
    if (decimals > 0) {
        out += s.decimalSeparator;
        for (int k = 0; k < decimals; ++k) {
            out += digitAt(d.point + k);
        }
    }
    return out;
}

// "[+-]digits" up to the end of the text, from `from` on.
bool exponentSuffix(const QString &text, qsizetype from, std::string &out) {
    qsizetype i = from;
    std::string exponent;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        exponent += static_cast<char>(text[i++].unicode());
    }
    const qsizetype firstDigit = i;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9') {
            return false;
        }
        exponent += static_cast<char>(text[i].unicode());
    }
    if (i == firstDigit) {
        return false;
    }
    out = exponent;
    return true;
}

// Whether a number the double cannot hold is too large (rather than too small).
bool overflows(const std::string &mantissa, const std::string &exponent) {
    const size_t first = mantissa.find_first_not_of("0.");
    if (first == std::string::npos) {
        return false;
    }
    size_t dot = mantissa.find('.');
    if (dot == std::string::npos) {
        dot = mantissa.size();
    }
    const long lead =
        first < dot ? static_cast<long>(dot - first) - 1 : -static_cast<long>(first - dot);
    long e = 0;
    bool negative = false;
    for (char c : exponent) {
        if (c == '-') {
            negative = true;
        } else if (c >= '0' && c <= '9' && e < 1000000) {
            e = e * 10 + (c - '0');
        }
    }
    return lead + (negative ? -e : e) > 0;
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

QString fixedNumberText(double value, int decimals, const FormatSettings &settings) {
    return numberText(value, decimals, false, settings);
}

QString groupedNumberText(double value, int decimals, const FormatSettings &settings) {
    return numberText(value, decimals, true, settings);
}

double numberFromText(const QString &text, const FormatSettings &settings) {
    std::string mantissa = "0";
    std::string exponent;
    bool hasSeparator = false;
    bool hasDigit = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == settings.decimalSeparator && !hasSeparator) {
            mantissa += '.';
            hasSeparator = true;
        } else if (c >= u'0' && c <= u'9') {
            mantissa += static_cast<char>(c.unicode());
            hasDigit = true;
        } else if ((c == u'E' || c == u'e') && hasDigit && exponentSuffix(text, i + 1, exponent)) {
            break;
        }
    }
    const std::string number = exponent.empty() ? mantissa : mantissa + 'e' + exponent;
    double result = 0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), result);
    if (res.ec == std::errc::result_out_of_range) {
        result = overflows(mantissa, exponent) ? HUGE_VAL : 0.0;
    }
    if (mantissa != "0" && text.startsWith(u'-')) {
        result = -result;
    }
    return result == 0 ? 0.0 : result; // no negative zero out of "-0"
}

QString pastedNumberText(const QString &text, const FormatSettings &settings) {
    QString out;
    bool separator = false;
    bool digit = false;
    bool first = true;
    for (QChar c : text) {
        if (c.isSpace()) {
            continue;
        }
        if (first && c == u'-') {
            out += c;
        } else if (isDigit(c)) {
            out += c;
            digit = true;
        } else if (c == settings.decimalSeparator && !separator) {
            out += c;
            separator = true;
        } else if (c != settings.thousandSeparator || separator) {
            return {};
        }
        first = false;
    }
    return digit ? out : QString();
}

bool isTypableNumber(const QString &text, int decimals, const FormatSettings &settings) {
    int afterSeparator = -1; // digits after the separator, -1 before it
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'-' && i == 0) {
            continue;
        }
        if (c == settings.decimalSeparator && afterSeparator < 0 && decimals > 0) {
            afterSeparator = 0;
        } else if (isDigit(c)) {
            if (afterSeparator >= 0 && ++afterSeparator > decimals) {
                return false;
            }
        } else {
            return false;
        }
    }
    return true;
}

} // namespace zelta
