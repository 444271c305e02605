// Layout of a formatted number: [lead slot][integer part][decimal][fraction][trail slot].
// The lead slot exists for the floating sign, S and PR and is where the sign lands when the
// integer part is full; a shorter number's sign moves right, next to its first digit.
#include "platform/db/oracle/runtime/NumberFormat.h"

#include "platform/db/oracle/runtime/OraError.h"

#include <cstring>
#include <string>

namespace zdb::oracle {

namespace {

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool startsWith(std::string_view text, std::size_t pos, std::string_view word) {
    if (text.size() - pos < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (upper(text[pos + i]) != word[i]) {
            return false;
        }
    }
    return true;
}

[[noreturn]] void invalid() {
    throw OraError(ora::kInvalidNumberFormat);
}

[[noreturn]] void unsupported(std::string_view element) {
    throw OraError("Elemento de formato numérico não suportado pelo banco embutido: " +
                   std::string(element));
}

} // namespace

NumberFormat NumberFormat::compile(std::string_view model) {
    if (model.size() > static_cast<std::size_t>(kMaxFormatLength)) {
        invalid();
    }
    NumberFormat f;
    f.firstZero_ = -1;
    bool signSeen = false;
    std::size_t i = 0;
    if (startsWith(model, 0, "FM")) {
        f.fillMode_ = true;
        i = 2;
    }
    if (startsWith(model, i, "TM")) {
        const std::string_view rest = model.substr(i + 2);
        if (rest.empty() || rest == "9") {
            f.textMinimum_ = true;
            return f;
        }
        if (rest == "E" || rest == "e") {
            unsupported("TME");
        }
        invalid();
    }
    if (i < model.size() && upper(model[i]) == 'S') {
        f.sign_ = Sign::LeadingS;
        signSeen = true;
        ++i;
    }
    bool digitSeen = false;
    while (i < model.size()) {
        const char c = upper(model[i]);
        if (c == '9' || c == '0') {
            digitSeen = true;
            if (f.decimal_ != 0) {
                if (c == '0') {
                    f.lastFractionZero_ = f.fractionDigits_;
                }
                f.fraction_[f.fractionDigits_++] = c;
            } else {
                if (c == '0' && f.firstZero_ < 0) {
                    f.firstZero_ = f.integerLength_;
                }
                f.integer_[f.integerLength_++] = c;
            }
            ++i;
        } else if (c == ',' || c == 'G') {
            // A separator needs a digit before it and cannot follow the decimal character.
            if (f.decimal_ != 0 || f.integerLength_ == 0) {
                invalid();
            }
            f.integer_[f.integerLength_++] = c;
            ++i;
        } else if (c == '.' || c == 'D') {
            if (f.decimal_ != 0) {
                invalid();
            }
            f.decimal_ = c;
            ++i;
        } else if (c == 'S' || startsWith(model, i, "MI") || startsWith(model, i, "PR")) {
            // A trailing sign element ends the model.
            const std::size_t len = c == 'S' ? 1 : 2;
            if (signSeen || i + len != model.size()) {
                invalid();
            }
            f.sign_ = c == 'S' ? Sign::TrailingS : c == 'M' ? Sign::TrailingMI : Sign::Brackets;
            signSeen = true;
            i += len;
        } else if (startsWith(model, i, "EEEE")) {
            unsupported("EEEE");
        } else if (startsWith(model, i, "RN")) {
            unsupported("RN");
        } else if (c == '$' || c == 'B' || c == 'C' || c == 'L' || c == 'U' || c == 'V' ||
                   c == 'X') {
            unsupported(model.substr(i, 1));
        } else {
            invalid();
        }
    }
    if (!digitSeen) {
        invalid();
    }
    if (f.firstZero_ < 0) {
        f.firstZero_ = f.integerLength_;
    }
    return f;
}

int NumberFormat::width() const {
    int w = integerLength_ + (decimal_ != 0 ? 1 : 0) + fractionDigits_;
    if (sign_ != Sign::TrailingS && sign_ != Sign::TrailingMI) {
        ++w; // lead slot
    }
    if (sign_ == Sign::TrailingS || sign_ == Sign::TrailingMI || sign_ == Sign::Brackets) {
        ++w; // trail slot
    }
    return w;
}

int NumberFormat::format(const Decimal &input, char decimalChar, char groupChar, char *out) const {
    if (textMinimum_) {
        return input.toText(out, decimalChar);
    }

    Decimal value = input;
    value.round(fractionDigits_);
    int digitSlots = 0;
    for (int i = 0; i < integerLength_; ++i) {
        digitSlots += integer_[i] == '9' || integer_[i] == '0' ? 1 : 0;
    }
    if (value.integerDigits() > digitSlots) {
        const int w = width();
        std::memset(out, '#', static_cast<std::size_t>(w));
        return w;
    }
    const bool negative = value.negative && !value.isZero();

    // Everything is laid out at full width first; FM trims afterwards.
    char buf[kOutputCapacity];
    int n = 0;
    const bool hasLeadSlot = sign_ != Sign::TrailingS && sign_ != Sign::TrailingMI;
    if (hasLeadSlot) {
        buf[n++] = ' ';
    }
    const int integerStart = n;
    // Integer part, right to left: slot at power p shows a digit of the value or a
    // required zero; a separator shows when the digit slot left of it shows.
    int power = 0;
    bool anyShown = false;
    for (int i = integerLength_ - 1; i >= 0; --i) {
        const char e = integer_[i];
        char &slot = buf[integerStart + i];
        if (e == '9' || e == '0') {
            const bool shown = power < value.integerDigits() || i >= firstZero_;
            slot = shown ? value.digitAt(power) : ' ';
            anyShown = anyShown || shown;
            ++power;
        } else {
            slot = e == 'G' ? groupChar : ',';
        }
    }
    for (int i = 0; i < integerLength_; ++i) {
        char &slot = buf[integerStart + i];
        const char e = integer_[i];
        if (e == '9' || e == '0') {
            if (slot != ' ') {
                break;
            }
        } else {
            slot = ' '; // separator before the first shown digit
        }
    }
    n += integerLength_;
    if (decimal_ != 0) {
        buf[n++] = decimal_ == 'D' ? decimalChar : '.';
    }
    const int fractionStart = n;
    for (int i = 0; i < fractionDigits_; ++i) {
        buf[n++] = value.digitAt(-1 - i);
    }
    if (fillMode_) {
        // Trailing zeros under 9s go; zeros under 0s stay ('1.' for 1 in FM999.99).
        while (n - fractionStart > lastFractionZero_ + 1 && buf[n - 1] == '0') {
            --n;
        }
    }

    // Zero (after rounding) shows a zero integer part: ' 0.00' for 0 in 9.99, '0.' in FM9.99.
    if (!anyShown && value.isZero() && digitSlots > 0) {
        for (int i = integerLength_ - 1; i >= 0; --i) {
            if (integer_[i] == '9' || integer_[i] == '0') {
                buf[integerStart + i] = '0';
                break;
            }
        }
    }

    // The floating sign (or '<') goes just left of the first non-blank character.
    if (hasLeadSlot) {
        int first = 0;
        while (first < n && buf[first] == ' ') {
            ++first;
        }
        char mark = ' ';
        if (sign_ == Sign::LeadingS) {
            mark = negative ? '-' : '+';
        } else if (negative) {
            mark = sign_ == Sign::Brackets ? '<' : '-';
        }
        buf[first - 1] = mark;
    }
    if (sign_ == Sign::TrailingS) {
        buf[n++] = negative ? '-' : '+';
    } else if (sign_ == Sign::TrailingMI) {
        buf[n++] = negative ? '-' : ' ';
    } else if (sign_ == Sign::Brackets) {
        buf[n++] = negative ? '>' : ' ';
    }

    int begin = 0;
    int end = n;
    if (fillMode_) {
        while (begin < end && buf[begin] == ' ') {
            ++begin;
        }
        if (end > begin && buf[end - 1] == ' ') {
            --end; // the blank of MI or PR for a positive number
        }
    }
    std::memcpy(out, buf + begin, static_cast<std::size_t>(end - begin));
    return end - begin;
}

} // namespace zdb::oracle
