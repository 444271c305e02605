// TO_DATE's matching rules without FX: blanks are skipped, any run of punctuation in the text
// stands for the model's punctuation (or none, when numbers are written in full), YY and RR
// take a four-digit year when one is written, MM takes a month name, and the text may end
// before trailing time elements. With FX, literals must match and numbers be written in full.
#include "platform/db/oracle/runtime/DateParser.h"

#include "platform/db/oracle/runtime/DateNames.h"
#include "platform/db/oracle/runtime/OraError.h"

namespace zdb::oracle {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isAlnum(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           static_cast<unsigned char>(c) >= 0x80;
}
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isTimeKind(DateFormat::Kind kind) {
    using Kind = DateFormat::Kind;
    return kind == Kind::Hour24 || kind == Kind::Hour12 || kind == Kind::Minute ||
           kind == Kind::Second || kind == Kind::SecondOfDay || kind == Kind::Meridian ||
           kind == Kind::MeridianDots || kind == Kind::Literal;
}

bool isNumericKind(DateFormat::Kind kind) {
    using Kind = DateFormat::Kind;
    switch (kind) {
    case Kind::Literal:
    case Kind::MonthAbbr:
    case Kind::MonthName:
    case Kind::Meridian:
    case Kind::MeridianDots:
    case Kind::DayAbbr:
    case Kind::DayName:
        return false;
    default:
        return true;
    }
}

// RR: a two-digit year lands in the century that keeps it nearest to the current year.
int roundYear(int twoDigits, int currentYear) {
    const int century = currentYear / 100 * 100;
    const int current = currentYear % 100;
    if (twoDigits < 50) {
        return current < 50 ? century + twoDigits : century + 100 + twoDigits;
    }
    return current < 50 ? century - 100 + twoDigits : century + twoDigits;
}

} // namespace

const DateParts &DateParser::today() {
    if (!haveToday_) {
        todayParts_ = today_(context_);
        haveToday_ = true;
    }
    return todayParts_;
}

void DateParser::skipBlanks() {
    if (format_.exact_) {
        return;
    }
    while (pos_ < text_.size() && text_[pos_] == ' ') {
        ++pos_;
    }
}

bool DateParser::atEnd() {
    skipBlanks();
    return pos_ >= text_.size();
}

bool DateParser::onlyTimeLeft(std::size_t fromElement) const {
    for (std::size_t i = fromElement; i < format_.elements_.size(); ++i) {
        if (!isTimeKind(format_.elements_[i].kind)) {
            return false;
        }
    }
    return true;
}

int DateParser::readNumber(int maxDigits, bool fillMode, int &digits) {
    skipBlanks();
    int value = 0;
    digits = 0;
    while (digits < maxDigits && pos_ < text_.size() && isDigit(text_[pos_])) {
        value = value * 10 + (text_[pos_] - '0');
        ++pos_;
        ++digits;
    }
    if (digits == 0) {
        throw OraError(ora::kNonNumeric);
    }
    if (format_.exact_ && !fillMode && digits < maxDigits) {
        throw OraError(ora::kNumericLength);
    }
    return value;
}

// Index of the name the text starts with (full names before abbreviations), or -1.
int DateParser::readName(const std::string_view *full, const std::string_view *abbr, int count) {
    skipBlanks();
    for (const std::string_view *names : {full, abbr}) {
        for (int i = 0; i < count; ++i) {
            const std::string_view name = names[i];
            if (text_.size() - pos_ < name.size()) {
                continue;
            }
            bool same = true;
            for (std::size_t k = 0; k < name.size() && same; ++k) {
                same = upper(text_[pos_ + k]) == name[k];
            }
            if (same) {
                pos_ += name.size();
                return i;
            }
        }
    }
    return -1;
}

void DateParser::matchLiteral(const Element &e) {
    const std::string_view literal = std::string_view(format_.literals_).substr(e.offset, e.length);
    if (format_.exact_ || e.quoted) {
        if (!format_.exact_) {
            skipBlanks();
        }
        for (char c : literal) {
            if (pos_ >= text_.size() || upper(text_[pos_]) != upper(c)) {
                throw OraError(ora::kLiteralMismatch);
            }
            ++pos_;
        }
        return;
    }
    // Any run of punctuation and blanks, including none.
    while (pos_ < text_.size() && !isAlnum(text_[pos_])) {
        ++pos_;
    }
}

void DateParser::readElement(const Element &e, std::size_t index) {
    const bool fm = e.fillMode;
    int digits = 0;
    // YY and RR take four digits when the text writes a full year and no number follows.
    auto yearWidth = [&]() {
        const bool numberFollows = index + 1 < format_.elements_.size() &&
                                   isNumericKind(format_.elements_[index + 1].kind);
        return numberFollows || format_.exact_ ? 2 : 4;
    };
    switch (e.kind) {
    case Kind::Literal:
        matchLiteral(e);
        break;
    case Kind::Day:
        day_ = readNumber(2, fm, digits);
        if (day_ < 1 || day_ > 31) {
            throw OraError(ora::kDayOfMonthRange);
        }
        break;
    case Kind::Month:
        skipBlanks();
        if (pos_ < text_.size() && !isDigit(text_[pos_]) && isAlnum(text_[pos_]) &&
            !format_.exact_) {
            const int m = readName(dates::kMonthNames, dates::kMonthAbbr, 12);
            if (m < 0) {
                throw OraError(ora::kNotValidMonth);
            }
            month_ = m + 1;
            break;
        }
        month_ = readNumber(2, fm, digits);
        if (month_ < 1 || month_ > 12) {
            throw OraError(ora::kNotValidMonth);
        }
        break;
    case Kind::MonthAbbr:
    case Kind::MonthName: {
        const int m = readName(dates::kMonthNames, dates::kMonthAbbr, 12);
        if (m < 0) {
            throw OraError(ora::kNotValidMonth);
        }
        month_ = m + 1;
        break;
    }
    case Kind::Year4:
        year_ = readNumber(4, fm, digits);
        break;
    case Kind::Year3:
        year_ = today().year / 1000 * 1000 + readNumber(3, fm, digits);
        break;
    case Kind::Year2: {
        const int y = readNumber(yearWidth(), fm, digits);
        year_ = digits > 2 ? y : today().year / 100 * 100 + y;
        break;
    }
    case Kind::Year1:
        year_ = today().year / 10 * 10 + readNumber(1, fm, digits);
        break;
    case Kind::RoundYear4:
    case Kind::RoundYear2: {
        const int y = readNumber(e.kind == Kind::RoundYear4 ? 4 : yearWidth(), fm, digits);
        year_ = digits > 2 ? y : roundYear(y, today().year);
        break;
    }
    case Kind::Hour24:
        hour_ = readNumber(2, fm, digits);
        if (hour_ > 23) {
            throw OraError(ora::kHour24Range);
        }
        break;
    case Kind::Hour12:
        hour_ = readNumber(2, fm, digits);
        hour12_ = true;
        if (hour_ < 1 || hour_ > 12) {
            throw OraError(ora::kHour12Range);
        }
        break;
    case Kind::Minute:
        minute_ = readNumber(2, fm, digits);
        if (minute_ > 59) {
            throw OraError(ora::kMinuteRange);
        }
        break;
    case Kind::Second:
        second_ = readNumber(2, fm, digits);
        if (second_ > 59) {
            throw OraError(ora::kSecondRange);
        }
        break;
    case Kind::SecondOfDay:
        secondOfDay_ = readNumber(5, fm, digits);
        if (secondOfDay_ > 86399) {
            throw OraError(ora::kSecondsOfDayRange);
        }
        break;
    case Kind::Meridian:
    case Kind::MeridianDots: {
        static constexpr std::string_view kDots[] = {"A.M.", "P.M."};
        static constexpr std::string_view kPlain[] = {"AM", "PM"};
        const int m = readName(kDots, kPlain, 2);
        if (m < 0) {
            throw OraError(ora::kMeridianRequired);
        }
        meridian_ = m;
        break;
    }
    case Kind::DayAbbr:
    case Kind::DayName:
        // Read and checked, as Oracle does, but the date comes from the other elements.
        if (readName(dates::kDayNames, dates::kDayAbbr, 7) < 0) {
            throw OraError(ora::kNotValidDayOfWeek);
        }
        break;
    case Kind::DayOfWeek: {
        const int d = readNumber(1, fm, digits);
        if (d < 1 || d > 7) {
            throw OraError(ora::kNotValidDayOfWeek);
        }
        break;
    }
    case Kind::DayOfYear:
        dayOfYear_ = readNumber(3, fm, digits);
        break;
    case Kind::Julian: {
        skipBlanks();
        long j = 0;
        int n = 0;
        while (n < 7 && pos_ < text_.size() && isDigit(text_[pos_])) {
            j = j * 10 + (text_[pos_++] - '0');
            ++n;
        }
        if (n == 0) {
            throw OraError(ora::kNonNumeric);
        }
        if (j < 1 || j > 5373484) {
            throw OraError(ora::kJulianRange);
        }
        julian_ = j;
        break;
    }
    default:
        // Excluded when the model was compiled (ORA-01820).
        throw OraError(ora::kNotInInputFormat);
    }
}

double DateParser::run() {
    const auto &elements = format_.elements_;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Element &e = elements[i];
        // The text may stop before trailing time elements, not before date ones.
        if (atEnd()) {
            if (onlyTimeLeft(i)) {
                break;
            }
            if (e.kind != Kind::Literal) {
                throw OraError(ora::kInputNotLongEnough);
            }
        }
        readElement(e, i);
    }
    if (!atEnd()) {
        throw OraError(ora::kPictureEnds);
    }
    return build();
}

double DateParser::build() {
    DateParts d;
    if (julian_ >= 0) {
        DateParts::civilFromDays(julian_ - dates::kJulianOfEpoch, d.year, d.month, d.day);
        if (d.year < 1 || d.year > 9999) {
            throw OraError(ora::kYearRange);
        }
    } else {
        d.year = year_ >= 0 ? year_ : today().year;
        if (d.year < 1 || d.year > 9999) {
            throw OraError(ora::kYearRange);
        }
        if (dayOfYear_ >= 0) {
            const int length = DateParts::isLeapYear(d.year) ? 366 : 365;
            if (dayOfYear_ < 1 || dayOfYear_ > length) {
                throw OraError(ora::kDayOfYearRange);
            }
            DateParts::civilFromDays(DateParts::daysFromCivil(d.year, 1, 1) + dayOfYear_ - 1,
                                     d.year, d.month, d.day);
        } else {
            d.month = month_ >= 0 ? month_ : today().month;
            d.day = day_ >= 0 ? day_ : 1;
            if (d.day > DateParts::daysInMonth(d.year, d.month)) {
                throw OraError(ora::kDayNotValidForMonth);
            }
        }
    }
    if (secondOfDay_ >= 0) {
        d.hour = secondOfDay_ / 3600;
        d.minute = secondOfDay_ / 60 % 60;
        d.second = secondOfDay_ % 60;
    }
    if (hour_ >= 0) {
        d.hour = hour_;
        if (hour12_) {
            d.hour = hour_ % 12 + (meridian_ == 1 ? 12 : 0);
        }
    }
    if (minute_ >= 0) {
        d.minute = minute_;
    }
    if (second_ >= 0) {
        d.second = second_;
    }
    return d.toDays();
}

} // namespace zdb::oracle
