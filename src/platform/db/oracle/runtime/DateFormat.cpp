// Compiling a date format model into elements, and TO_CHAR of a date through them. The
// element names live in one table, longest spelling first where names share a prefix.
#include "platform/db/oracle/runtime/DateFormat.h"

#include "platform/db/oracle/runtime/DateNames.h"
#include "platform/db/oracle/runtime/DateParser.h"
#include "platform/db/oracle/runtime/OraError.h"

#include <charconv>

namespace zdb::oracle {

namespace {

using Kind = DateFormat::Kind;

// A spelling in a model and the element it stands for. The name must be upper case because
// matchesAt folds only the model's side.
struct Keyword {
    std::string_view name; // upper case
    Kind kind;
};

// Order matters: a name comes before every shorter name it starts with.
constexpr Keyword kKeywords[] = {
    {"A.M.", Kind::MeridianDots}, {"P.M.", Kind::MeridianDots},
    {"AM", Kind::Meridian},       {"PM", Kind::Meridian},
    {"CC", Kind::Century},        {"DAY", Kind::DayName},
    {"DDD", Kind::DayOfYear},     {"DD", Kind::Day},
    {"DY", Kind::DayAbbr},        {"D", Kind::DayOfWeek},
    {"HH24", Kind::Hour24},       {"HH12", Kind::Hour12},
    {"HH", Kind::Hour12},         {"IYYY", Kind::IsoYear},
    {"IW", Kind::IsoWeek},        {"J", Kind::Julian},
    {"MI", Kind::Minute},         {"MM", Kind::Month},
    {"MONTH", Kind::MonthName},   {"MON", Kind::MonthAbbr},
    {"Q", Kind::Quarter},         {"RRRR", Kind::RoundYear4},
    {"RR", Kind::RoundYear2},     {"SSSSS", Kind::SecondOfDay},
    {"SS", Kind::Second},         {"WW", Kind::WeekOfYear},
    {"W", Kind::WeekOfMonth},     {"YYYY", Kind::Year4},
    {"YYY", Kind::Year3},         {"YY", Kind::Year2},
    {"Y", Kind::Year1},
};

// Folds ASCII letters only, so the result does not depend on the process locale.
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}

// Compares without regard to case, provided word is already upper case. pos must not exceed
// text.size(), or the unsigned subtraction wraps and the length test passes wrongly.
bool matchesAt(std::string_view text, std::size_t pos, std::string_view word) {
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

// Oracle's rule: "MON" -> MAR, "Mon" -> Mar, "mon" -> mar (the first two letters decide).
DateFormat::LetterCase caseOf(std::string_view spelled) {
    // spelled must not be empty; compile passes the text of a matched keyword. A second character
    // that is not a lower-case letter leaves the result at Upper, so "A.m." gives upper case.
    if (isLower(spelled[0])) {
        return DateFormat::LetterCase::Lower;
    }
    if (spelled.size() > 1 && isLower(spelled[1])) {
        return DateFormat::LetterCase::Capitalized;
    }
    return DateFormat::LetterCase::Upper;
}

bool isPunctuation(char c) {
    return c == '-' || c == '/' || c == ',' || c == '.' || c == ';' || c == ':' || c == ' ';
}

// The category of an element for TO_DATE's "specified only once" checks.
enum class Slot {
    // For elements that have no slot of their own. inputFormatError skips or rejects those kinds
    // before it asks for a slot.
    None,
    Year,
    Month,
    Day,
    Hour,
    Minute,
    Second,
    Meridian,
    WeekDay,
    DayOfYear,
    Julian
};

// Elements that would set the same part of a date share a slot: YYYY and RR both give the year, SS
// and SSSSS both claim the seconds.
Slot slotOf(Kind kind) {
    switch (kind) {
    case Kind::Year4:
    case Kind::Year3:
    case Kind::Year2:
    case Kind::Year1:
    case Kind::RoundYear4:
    case Kind::RoundYear2:
        return Slot::Year;
    case Kind::Month:
    case Kind::MonthAbbr:
    case Kind::MonthName:
        return Slot::Month;
    case Kind::Day:
        return Slot::Day;
    case Kind::Hour24:
    case Kind::Hour12:
        return Slot::Hour;
    case Kind::Minute:
        return Slot::Minute;
    case Kind::Second:
    case Kind::SecondOfDay:
        return Slot::Second;
    case Kind::Meridian:
    case Kind::MeridianDots:
        return Slot::Meridian;
    case Kind::DayAbbr:
    case Kind::DayName:
    case Kind::DayOfWeek:
        return Slot::WeekDay;
    case Kind::DayOfYear:
        return Slot::DayOfYear;
    case Kind::Julian:
        return Slot::Julian;
    default:
        return Slot::None;
    }
}

// Why TO_DATE cannot use these elements, or nullptr.
const char *inputFormatError(const std::vector<DateFormat::Element> &elements) {
    // Takes the elements in order and returns the first conflict found. seen holds the exact kinds
    // and slots the parts of the date already claimed; both are needed to tell a repeated element
    // from two different ones for the same part.
    Kind seen[8];
    int seenCount = 0;
    bool slots[16] = {};
    bool hour24 = false;
    bool meridian = false;
    for (const auto &e : elements) {
        switch (e.kind) {
        case Kind::Literal:
            continue;
        // These can be written from a date but cannot be used to read one.
        case Kind::Quarter:
        case Kind::WeekOfYear:
        case Kind::WeekOfMonth:
        case Kind::Century:
        case Kind::IsoWeek:
        case Kind::IsoYear:
            return ora::kNotInInputFormat;
        default:
            break;
        }
        const Slot slot = slotOf(e.kind);
        const auto index = static_cast<int>(slot);
        if (slots[index]) {
            // The same element twice is reported differently from two elements for one part: "YYYY
            // YYYY" gives kFormatCodeTwice, while "YYYY RR" gives kYearOnce.
            for (int i = 0; i < seenCount; ++i) {
                if (seen[i] == e.kind) {
                    return ora::kFormatCodeTwice;
                }
            }
            switch (slot) {
            case Slot::Year:
                return ora::kYearOnce;
            case Slot::Month:
                return ora::kMonthOnce;
            case Slot::Hour:
                return ora::kHourOnce;
            case Slot::WeekDay:
                return ora::kDayOfWeekOnce;
            // Slots without a message of their own end here, so "SS SSSSS" also gives
            // kFormatCodeTwice.
            default:
                return ora::kFormatCodeTwice;
            }
        }
        slots[index] = true;
        if (seenCount < 8) {
            seen[seenCount++] = e.kind;
        }
        hour24 = hour24 || e.kind == Kind::Hour24;
        meridian = meridian || slot == Slot::Meridian;
    }
    // Tested after the loop because the two may come in either order, as in "HH24 AM" or "AM
    // HH24".
    if (hour24 && meridian) {
        return ora::kHh24NoMeridian;
    }
    return nullptr;
}

// Writes the sign first, then zeros up to width, then the digits. The sign does not count towards
// width: -5 with width 4 gives "-0005". Fill mode drops the zeros, and a value with more digits
// than width is written in full.
void appendNumber(TextBuffer &out, std::int64_t value, int width, bool fillMode) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value < 0 ? -value : value);
    const int digits = static_cast<int>(res.ptr - buf);
    if (value < 0) {
        out.append('-');
    }
    if (!fillMode && digits < width) {
        out.append(static_cast<std::size_t>(width - digits), '0');
    }
    out.append(std::string_view(buf, static_cast<std::size_t>(digits)));
}

// The names are stored in upper case, so only lowering is needed: all letters for Lower, all but
// the first for Capitalized. Without fill mode, blanks are added on the right up to padTo.
void appendName(TextBuffer &out, std::string_view upperName, DateFormat::LetterCase letterCase,
                int padTo, bool fillMode) {
    for (std::size_t i = 0; i < upperName.size(); ++i) {
        char c = upperName[i];
        if (letterCase == DateFormat::LetterCase::Lower ||
            (letterCase == DateFormat::LetterCase::Capitalized && i > 0)) {
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
        out.append(c);
    }
    if (!fillMode && static_cast<int>(upperName.size()) < padTo) {
        out.append(static_cast<std::size_t>(padTo - static_cast<int>(upperName.size())), ' ');
    }
}

// ISO 8601 week and its year: weeks start on Monday, week 1 holds the year's first Thursday.
void isoWeek(const DateParts &d, int &week, int &year) {
    // dayOfWeek() counts from Sunday as 0; adding 6 modulo 7 makes Monday 0 and Sunday 6.
    const int weekday = (d.dayOfWeek() + 6) % 7; // 0 = Monday
    // The Thursday of the date's own week decides the year. Friday 2021-01-01 has weekday 4, so
    // its Thursday is 2020-12-31; that lies 365 days after 1 January 2020, and 365 / 7 + 1 gives
    // week 53 of 2020.
    const std::int64_t thursday = d.dayNumber() - weekday + 3;
    DateParts t;
    DateParts::civilFromDays(thursday, t.year, t.month, t.day);
    year = t.year;
    week = static_cast<int>((thursday - DateParts::daysFromCivil(t.year, 1, 1)) / 7) + 1;
}

} // namespace

// Scans the model from left to right, testing for quoted text, punctuation, the FM and FX
// modifiers and then keywords; anything else throws. "DD/MM/YYYY" becomes five elements: day,
// literal, month, literal, year, with "//" in literals_.
DateFormat DateFormat::compile(std::string_view model) {
    DateFormat f;
    f.model_.assign(model);
    // The current state of the FM switch, copied into each element as it is made, so that format
    // needs no state of its own.
    bool fillMode = false;
    std::size_t i = 0;
    while (i < model.size()) {
        const char c = model[i];
        if (c == '"') {
            const std::size_t close = model.find('"', i + 1);
            // An opening quote without a closing one makes the whole model invalid.
            if (close == std::string_view::npos) {
                throw OraError(ora::kDateFormatNotRecognized);
            }
            // The element keeps an offset and a length into literals_ rather than the text itself,
            // so the offset must be taken before the append.
            Element e{Kind::Literal,
                      LetterCase::Upper,
                      fillMode,
                      true,
                      static_cast<std::uint16_t>(f.literals_.size()),
                      static_cast<std::uint16_t>(close - i - 1)};
            f.literals_.append(model.substr(i + 1, close - i - 1));
            f.elements_.push_back(e);
            i = close + 1;
            continue;
        }
        if (isPunctuation(c) && !matchesAt(model, i, "A.M.") && !matchesAt(model, i, "P.M.")) {
            // Consecutive punctuation is one literal element.
            if (!f.elements_.empty() && f.elements_.back().kind == Kind::Literal &&
                !f.elements_.back().quoted &&
                f.elements_.back().offset + f.elements_.back().length == f.literals_.size()) {
                // Growing the length is enough, because the character is appended right behind the
                // element's text below. In "DD, MM" the comma and the blank form one literal of
                // length 2.
                ++f.elements_.back().length;
            } else {
                f.elements_.push_back(Element{Kind::Literal, LetterCase::Upper, fillMode, false,
                                              static_cast<std::uint16_t>(f.literals_.size()), 1});
            }
            f.literals_.push_back(c);
            ++i;
            continue;
        }
        if (matchesAt(model, i, "FM")) {
            // FM is a toggle: in "FMDD/FMMM" the day loses its leading zero and the month keeps
            // it.
            fillMode = !fillMode;
            i += 2;
            continue;
        }
        if (matchesAt(model, i, "FX")) {
            // Holds for the whole model, wherever FX stands in it.
            f.exact_ = true;
            i += 2;
            continue;
        }
        const Keyword *found = nullptr;
        // The first match wins, so "DDD" is read as the day of the year and not as DD followed by
        // D.
        for (const auto &k : kKeywords) {
            if (matchesAt(model, i, k.name)) {
                found = &k;
                break;
            }
        }
        if (found == nullptr) {
            throw OraError(ora::kDateFormatNotRecognized);
        }
        // The letter case comes from the model's own spelling, not from the table: "Month" gives
        // Capitalized.
        f.elements_.push_back(Element{found->kind, caseOf(model.substr(i, found->name.size())),
                                      fillMode, false, 0, 0});
        i += found->name.size();
    }
    // Offsets and lengths are 16 bits wide. A model with more literal text is refused here, so
    // values cut short by the casts above do not leave this function.
    if (f.literals_.size() > 0xFFFF) {
        throw OraError(ora::kDateFormatNotRecognized);
    }
    // Stored rather than thrown, because such a model can still be used for output: "Q" works in
    // format and is refused in parse.
    f.inputFormatError_ = inputFormatError(f.elements_);
    return f;
}

// Writes the elements in order; each carries its own fill mode and letter case. The date's parts
// must be in range, since the month and the weekday index the name tables.
void DateFormat::format(const DateParts &d, TextBuffer &out) const {
    for (const Element &e : elements_) {
        const bool fm = e.fillMode;
        switch (e.kind) {
        case Kind::Literal:
            out.append(std::string_view(literals_).substr(e.offset, e.length));
            break;
        case Kind::Day:
            appendNumber(out, d.day, 2, fm);
            break;
        case Kind::Month:
            appendNumber(out, d.month, 2, fm);
            break;
        case Kind::MonthAbbr:
            // Months count from 1 and the table from 0.
            appendName(out, dates::kMonthAbbr[d.month - 1], e.letterCase, 3, fm);
            break;
        case Kind::MonthName:
            appendName(out, dates::kMonthNames[d.month - 1], e.letterCase, dates::kMonthNameWidth,
                       fm);
            break;
        case Kind::Year4:
        // The rounding years are written just like the plain ones, here and for RR below.
        case Kind::RoundYear4:
            appendNumber(out, d.year, 4, fm);
            break;
        case Kind::Year3:
            // The padding restores zeros lost by the remainder: 2024 % 1000 is 24, written as
            // "024", or as "24" in fill mode.
            appendNumber(out, d.year % 1000, 3, fm);
            break;
        case Kind::Year2:
        case Kind::RoundYear2:
            appendNumber(out, d.year % 100, 2, fm);
            break;
        case Kind::Year1:
            appendNumber(out, d.year % 10, 1, fm);
            break;
        case Kind::Hour24:
            appendNumber(out, d.hour, 2, fm);
            break;
        case Kind::Hour12:
            // Midnight and noon both give 12; hour 13 gives 01.
            appendNumber(out, d.hour % 12 == 0 ? 12 : d.hour % 12, 2, fm);
            break;
        case Kind::Minute:
            appendNumber(out, d.minute, 2, fm);
            break;
        case Kind::Second:
            appendNumber(out, d.second, 2, fm);
            break;
        case Kind::SecondOfDay:
            appendNumber(out, d.secondOfDay(), 5, fm);
            break;
        case Kind::Meridian:
            // The hour decides between AM and PM, whichever of the two the model spells. The fixed
            // arguments switch padding off.
            appendName(out, d.hour < 12 ? "AM" : "PM", e.letterCase, 0, true);
            break;
        case Kind::MeridianDots:
            appendName(out, d.hour < 12 ? "A.M." : "P.M.", e.letterCase, 0, true);
            break;
        case Kind::DayAbbr:
            appendName(out, dates::kDayAbbr[d.dayOfWeek()], e.letterCase, 3, fm);
            break;
        case Kind::DayName:
            appendName(out, dates::kDayNames[d.dayOfWeek()], e.letterCase, dates::kDayNameWidth,
                       fm);
            break;
        case Kind::DayOfWeek:
            // Numbers the days from 1 for Sunday to 7 for Saturday.
            appendNumber(out, d.dayOfWeek() + 1, 1, fm);
            break;
        case Kind::DayOfYear:
            appendNumber(out, d.dayOfYear(), 3, fm);
            break;
        case Kind::Julian:
            // Moves the day number from its own epoch to the Julian day count.
            appendNumber(out, d.dayNumber() + dates::kJulianOfEpoch, 7, fm);
            break;
        case Kind::Quarter:
            // Integer division groups the months by three: May gives (5 - 1) / 3 + 1 = 2.
            appendNumber(out, (d.month - 1) / 3 + 1, 1, fm);
            break;
        case Kind::WeekOfYear:
            // Week 1 starts on 1 January whatever its weekday, so day 7 is in week 1 and day 8 in
            // week 2; the ISO week can differ.
            appendNumber(out, (d.dayOfYear() - 1) / 7 + 1, 2, fm);
            break;
        case Kind::WeekOfMonth:
            // Counts in sevens from the first of the month: day 7 gives 1, day 8 gives 2.
            appendNumber(out, (d.day - 1) / 7 + 1, 1, fm);
            break;
        case Kind::Century:
            // A century ends with its hundredth year: 2000 gives 20 and 2001 gives 21.
            appendNumber(out, (d.year + 99) / 100, 2, fm);
            break;
        case Kind::IsoWeek:
        case Kind::IsoYear: {
            int week = 0;
            int year = 0;
            // The ISO year can differ from the calendar year around New Year, so it is taken from
            // here and not from d.year.
            isoWeek(d, week, year);
            if (e.kind == Kind::IsoWeek) {
                appendNumber(out, week, 2, fm);
            } else {
                appendNumber(out, year, 4, fm);
            }
            break;
        }
        }
    }
}

// A model unfit for input is refused before any text is read, with the message compile stored. The
// today callback is handed on with its context, not called here.
double DateFormat::parse(std::string_view text, TodayFn today, void *context) const {
    if (inputFormatError_ != nullptr) {
        throw OraError(inputFormatError_);
    }
    return DateParser(*this, text, today, context).run();
}

} // namespace zdb::oracle
