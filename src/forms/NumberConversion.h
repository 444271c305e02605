// The number-to-text and text-to-integer conversions the forms use where the user's number
// becomes a count or an index: a float in the general format (plain digits for a whole number),
// and a text read as a 32-bit integer, with a conversion error the user can read when it is not
// one.
#pragma once

#include <QString>

#include <stdexcept>

namespace zelta {

class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(const QString &message)
        : std::runtime_error(message.toStdString()) {}
};

// General format, 15 significant digits: a whole number below 10^15 gives its plain digits,
// larger or smaller magnitudes the exponent form ("1E20"); the decimal separator is the
// process's.
QString floatToStr(double value);

// Optional blanks, an optional sign and decimal digits that fit in 32 bits; ConvertError
// otherwise.
int strToInt(const QString &text);

} // namespace zelta
