// A number read from its decimal text, digit for digit, so that a server's exact decimal (a
// NUMERIC of 30 digits, say) prints with every digit it has and none it has not: the scale's
// trailing zeros go ("2.5000" is 2.5), leading zeros and a '+' too, and nothing passes
// through a double.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zsql {

class DecimalText {
public:
    // Blanks around it, a sign, digits with one optional '.', an optional exponent ("e-5");
    // nullopt for anything else (NaN, Infinity, a word).
    static std::optional<DecimalText> parse(std::string_view text);

    // As programs read it: '.', a leading zero, no exponent ("0.5", "-12.25", "100"); the
    // shortest scientific form ("1.5e-70") only past 64 characters.
    std::string plain() const;
    // As Oracle's TO_CHAR gives it by default: no leading zero before the decimal character
    // (".5", "-,25"), and "1.5E-70" past 64 characters.
    std::string oracle(char decimalChar) const;

    bool isZero() const { return digits_.empty(); }

private:
    // Fixed notation, with or without the zero before a leading decimal character.
    std::string fixed(char decimalChar, bool leadingZero) const;
    std::string scientific(char decimalChar, char exponentChar) const;

    bool negative_ = false;
    std::string digits_; // significant digits, no leading or trailing zeros; empty for zero
    int exponent_ = 0;   // value = 0.d1d2... x 10^exponent_
};

} // namespace zsql
