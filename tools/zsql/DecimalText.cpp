// The 64-character bound and both scientific forms are those of the shell's numbers that come
// as doubles (zdb::plainNumber, and the dialect's TO_CHAR), so a column prints alike whichever
// way its values arrive.
#include "DecimalText.h"

#include <charconv>
#include <cstdlib>

namespace zsql {

namespace {

// Reads decimal text into a sign, a string of significant digits and a power of ten, and writes it
// back without any floating-point step. parse does the normalising, so the writers can rely on
// digits that neither start nor end with zero, and on an empty string meaning zero. Both public
// forms build the fixed notation first and fall back to the scientific one when the result, sign
// and decimal character included, is longer than this limit.
constexpr std::size_t kMaxFixed = 64;
// Far beyond any server's decimal type; keeps the exponent arithmetic in range.
constexpr int kMaxExponent = 100000;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<DecimalText> DecimalText::parse(std::string_view text) {
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) {
        ++b;
    }
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) {
        --e;
    }
    DecimalText d;
    std::size_t i = b;
    if (i < e && (text[i] == '-' || text[i] == '+')) {
        d.negative_ = text[i] == '-';
        ++i;
    }
    std::string all;
    while (i < e && isDigit(text[i])) {
        all += text[i++];
    }
    // Position of the decimal point within all, counted before the fraction digits are added.
    int point = static_cast<int>(all.size());
    if (i < e && text[i] == '.') {
        ++i;
        while (i < e && isDigit(text[i])) {
            all += text[i++];
        }
    }
    if (all.empty()) {
        return std::nullopt;
    }
    int power = 0;
    if (i < e && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        // from_chars accepts a minus sign but not a plus, so the plus is skipped by hand.
        if (i < e && text[i] == '+') {
            ++i;
        }
        const auto r = std::from_chars(text.data() + i, text.data() + e, power);
        if (r.ec != std::errc() || r.ptr == text.data() + i || std::abs(power) > kMaxExponent) {
            return std::nullopt;
        }
        i = static_cast<std::size_t>(r.ptr - text.data());
    }
    // Anything left over refuses the whole text, as in "12abc". The length cap keeps the later int
    // conversions in range.
    if (i != e || all.size() > static_cast<std::size_t>(kMaxExponent)) {
        return std::nullopt;
    }
    const std::size_t lead = all.find_first_not_of('0');
    if (lead == std::string::npos) {
        d.negative_ = false; // "-0.00" is 0
        return d;
    }
    const std::size_t last = all.find_last_not_of('0');
    d.digits_ = all.substr(lead, last - lead + 1);
    // Dropping leading zeros moves the point: "0012.500" has point 4 and two leading zeros, giving
    // digits "125" and exponent 2, that is 0.125 x 10^2. "0.05" gives "5" and -1.
    point -= static_cast<int>(lead);
    d.exponent_ = point + power;
    return d;
}

std::string DecimalText::plain() const {
    // Zero has to leave early: it has no digits, and scientific() reads the first one.
    if (isZero()) {
        return "0";
    }
    const std::string out = fixed('.', true);
    return out.size() <= kMaxFixed ? out : scientific('.', 'e');
}

std::string DecimalText::oracle(char decimalChar) const {
    if (isZero()) {
        return "0";
    }
    const std::string out = fixed(decimalChar, false);
    return out.size() <= kMaxFixed ? out : scientific(decimalChar, 'E');
}

std::string DecimalText::fixed(char decimalChar, bool leadingZero) const {
    const int count = static_cast<int>(digits_.size());
    std::string out = negative_ ? "-" : "";
    // Three cases by where the point falls: before the digits ("5", -1 gives 0.05), after them
    // ("5", 3 gives 500) or among them ("125", 2 gives 12.5).
    if (exponent_ <= 0) {
        if (leadingZero) {
            out += '0';
        }
        out += decimalChar;
        out.append(static_cast<std::size_t>(-exponent_), '0');
        out += digits_;
    } else if (exponent_ >= count) {
        out += digits_;
        out.append(static_cast<std::size_t>(exponent_ - count), '0');
    } else {
        out.append(digits_, 0, static_cast<std::size_t>(exponent_));
        out += decimalChar;
        out.append(digits_, static_cast<std::size_t>(exponent_));
    }
    return out;
}

std::string DecimalText::scientific(char decimalChar, char exponentChar) const {
    std::string out = negative_ ? "-" : "";
    out += digits_.front();
    if (digits_.size() > 1) {
        out += decimalChar;
        out.append(digits_, 1);
    }
    // The stored form is 0.d1d2..., the printed one d1.d2..., so the power is one less: "15" with
    // -69 prints as 1.5e-70.
    const int power = exponent_ - 1;
    out += exponentChar;
    out += power < 0 ? '-' : '+';
    const std::string magnitude = std::to_string(std::abs(power));
    if (magnitude.size() < 2) {
        out += '0';
    }
    return out + magnitude;
}

} // namespace zsql
