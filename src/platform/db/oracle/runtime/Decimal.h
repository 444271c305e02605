// A NUMBER as decimal digits, the way Oracle keeps it: the text forms, TO_CHAR's format models
// and ROUND/TRUNC work on decimal digits, so that 2.675 rounds to 2.68 and 0.1 + 0.2 prints as
// .3 although SQLite holds both as binary doubles. Fixed-size, no allocation.
#pragma once

#include "platform/db/oracle/runtime/RuntimeExport.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace zdb::oracle {

struct ZDB_ORACLE_EXPORT Decimal {
    static constexpr int kMaxDigits = 20;

    bool negative = false;
    char digits[kMaxDigits] = {}; // significant digits '0'..'9', no leading or trailing zeros
    int count = 0;                // digits in use; 0 = the value zero
    int exponent = 0;             // value = 0.d1d2...dn x 10^exponent

    // Doubles carry 15 decimal digits reliably: a value whose shortest exact form needs
    // more is the binary residue of decimal arithmetic and is read to 15 digits, except
    // whole numbers, which are exact up to 2^53.
    static Decimal fromDouble(double value);
    static Decimal fromInt(std::int64_t value);

    bool isZero() const { return count == 0; }
    int integerDigits() const { return exponent > 0 ? exponent : 0; }
    // Digit at decimal position `power` (0 = units, -1 = tenths, 1 = tens).
    char digitAt(int power) const;

    // Half away from zero / toward zero, keeping `places` digits after the point (negative:
    // to tens, hundreds...).
    void round(int places);
    void truncate(int places);

    std::optional<std::int64_t> toInt() const; // when whole and in range
    double toDouble() const;

    // Oracle's text of the number (TO_CHAR without format, implicit conversion): no point
    // for whole numbers, no leading zero before the point ('.5', '-.5'), scientific beyond
    // 64 characters. Returns the length written into `out` (room for kTextCapacity bytes).
    static constexpr int kTextCapacity = 72;
    int toText(char *out, char decimalChar) const;

private:
    void normalize();
};

// TO_NUMBER of a text without format: blanks around it, an optional sign, digits with one
// optional `decimalChar`, an optional exponent. Whole numbers in range come back as integers.
struct ZDB_ORACLE_EXPORT ParsedNumber {
    bool isInteger = false;
    std::int64_t integer = 0;
    double real = 0;
    int significantDigits = 0; // without leading and trailing zeros
};
ZDB_ORACLE_EXPORT std::optional<ParsedNumber> parseNumber(std::string_view text, char decimalChar);

} // namespace zdb::oracle
