// A compiled TO_CHAR number format model: 0 and 9 digits, '.' / D decimal character, ',' / G
// group separators, S (leading or trailing), MI, PR, FM, and TM / TM9 (the text of the number).
// Compiled once per statement (the format is nearly always a literal) and applied per row
// into a caller's buffer.
#pragma once

#include "platform/db/oracle/runtime/Decimal.h"
#include "platform/db/oracle/runtime/RuntimeExport.h"

#include <string_view>

namespace zdb::oracle {

class ZDB_ORACLE_EXPORT NumberFormat {
public:
    static constexpr int kMaxFormatLength = 63; // longer models are refused (ORA-01481)
    static constexpr int kOutputCapacity = 80;  // bytes `format` may write

    // Throws OraError: ORA-01481 for a malformed model, a clear message for an element that
    // Oracle knows but this run-time does not ($, B, EEEE, V, X, RN, currency symbols).
    static NumberFormat compile(std::string_view model);

    // Writes the formatted number into `out` and returns its length. A number with more
    // integer digits than the model has comes out as '#' over the model's whole width.
    int format(const Decimal &value, char decimalChar, char groupChar, char *out) const;

private:
    enum class Sign : unsigned char {
        Floating, // no sign element: blank or '-' just before the first digit
        LeadingS, // '+' or '-' just before the first digit
        TrailingS,
        TrailingMI, // ' ' or '-' at the end
        Brackets,   // PR: '<' ... '>' around a negative number
    };

    char integer_[kMaxFormatLength + 1] = {};  // '9', '0', ',' (literal) or 'G' (session's)
    int integerLength_ = 0;                    // chars in integer_
    int firstZero_ = 0;                        // index in integer_ from which zeros are shown
    char fraction_[kMaxFormatLength + 1] = {}; // '9' or '0'
    int fractionDigits_ = 0;                   // chars in fraction_
    int lastFractionZero_ = -1;                // last '0' in fraction_ (FM keeps up to it)
    char decimal_ = 0;                         // 0 = none, '.' (literal) or 'D' (session's)
    Sign sign_ = Sign::Floating;
    bool fillMode_ = false;    // FM: no padding blanks, trailing 9-zeros dropped
    bool textMinimum_ = false; // TM / TM9

    int width() const;
};

} // namespace zdb::oracle
