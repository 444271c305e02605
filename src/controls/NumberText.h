// The texts of a number in the numeric edit field: the fixed form the user edits ("1234567,89"),
// the grouped form shown while the field is not focused ("1.234.567,89"), and the lenient
// reading back that keeps only the digits and the first decimal separator. Separators come from
// the FormatSettings passed in, by default the process's at the moment of the call.
#pragma once

#include "platform/core/FormatSettings.h"

#include <QString>

namespace zelta {

// Optional "-", the integer digits, then the decimal separator and exactly `decimals` digits
// when `decimals` > 0. Rounds half away from zero at `decimals` places, writes at most 18
// significant digits (zeros after them) and switches to exponent notation ("1,5E20") when the
// integer part would need more than 18 digits. A value that rounds to zero has no sign.
// The value is taken as the decimal number its shortest round-trip text denotes, so 0.1 writes
// "0,1000..." and not the binary expansion of the double.
QString fixedNumberText(double value, int decimals,
                        const FormatSettings &settings = FormatSettings::current());

// The fixed form with the thousand separator between groups of three integer digits.
QString groupedNumberText(double value, int decimals,
                          const FormatSettings &settings = FormatSettings::current());

// Reads "0" followed by the text's digits and its first decimal separator; every other
// character (thousand separators, spaces, minus signs, letters) is dropped. Negative when the
// text starts with "-" and holds a non-zero digit. A trailing exponent ("E18", "E-3") after
// at least one digit is honoured, so the exponent notation written above reads back. An empty
// text reads 0; a magnitude beyond the double range reads as infinity.
double numberFromText(const QString &text,
                      const FormatSettings &settings = FormatSettings::current());

// A pasted text as the sign, digits and decimal separator the field holds ("R$ 1.234,56" is
// refused, " -1.234,56 " gives "-1234,56"): spaces and thousand separators before the decimal
// separator go; any other character, a second separator or no digit at all give a null string.
QString pastedNumberText(const QString &text,
                         const FormatSettings &settings = FormatSettings::current());

// Whether a text is one the field's keys could produce as a number: an optional leading "-",
// digits, and, when `decimals` > 0, one decimal separator followed by at most `decimals` digits.
bool isTypableNumber(const QString &text, int decimals,
                     const FormatSettings &settings = FormatSettings::current());

} // namespace zelta
