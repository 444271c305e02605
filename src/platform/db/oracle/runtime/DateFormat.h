// A compiled Oracle date format model, for TO_CHAR of a date, TO_DATE and the implicit
// conversions through the session's NLS_DATE_FORMAT. Elements: DD MM MON MONTH YYYY YYY YY Y
// RRRR RR HH24 HH HH12 MI SS SSSSS AM PM A.M. P.M. DY DAY D DDD J Q WW W CC IW IYYY, the
// modifiers FM and FX, punctuation (- / , . ; : and blank) and "quoted text". Month and day
// names are American English, as with Oracle's default NLS_DATE_LANGUAGE.
#pragma once

#include "platform/db/oracle/runtime/DateParts.h"
#include "platform/db/oracle/runtime/RuntimeExport.h"
#include "platform/db/oracle/runtime/TextBuffer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zdb::oracle {

class ZDB_ORACLE_EXPORT DateFormat {
public:
    // Throws OraError ORA-01821 for text that is not a date format model.
    static DateFormat compile(std::string_view model);

    // TO_CHAR(date, model).
    void format(const DateParts &date, TextBuffer &out) const;

    // TO_DATE(text, model) as a DATE value (days). Oracle's lenient matching: any run of
    // punctuation matches the model's punctuation, numbers may be shorter than their element,
    // month numbers may be names, trailing time elements may be left out. Missing parts
    // default to the first day of the current month at midnight; `today` is asked for the
    // current year and month only when the model needs them (YY, RR, a missing year or month).
    using TodayFn = DateParts (*)(void *context);
    double parse(std::string_view text, TodayFn today, void *context) const;

    const std::string &model() const { return model_; }

    enum class Kind : std::uint8_t {
        Literal, // punctuation or quoted text: literals_[offset, offset+length)
        Day,     // DD
        Month,   // MM
        MonthAbbr,
        MonthName,
        Year4, // YYYY
        Year3,
        Year2,
        Year1,
        RoundYear4, // RRRR
        RoundYear2, // RR
        Hour24,
        Hour12, // HH, HH12
        Minute,
        Second,
        SecondOfDay,  // SSSSS
        Meridian,     // AM or PM
        MeridianDots, // A.M. or P.M.
        DayAbbr,      // DY
        DayName,      // DAY
        DayOfWeek,    // D
        DayOfYear,    // DDD
        Julian,       // J
        Quarter,      // Q
        WeekOfYear,   // WW
        WeekOfMonth,  // W
        Century,      // CC
        IsoWeek,      // IW
        IsoYear,      // IYYY
    };
    enum class LetterCase : std::uint8_t { Upper, Capitalized, Lower };

    struct Element {
        Kind kind;
        LetterCase letterCase; // of names and AM/PM, from how the model writes the element
        bool fillMode;         // FM in force: no padding
        bool quoted;           // a quoted literal (must match exactly when parsing)
        std::uint16_t offset;  // Literal: start in literals_
        std::uint16_t length;  // Literal: bytes
    };

private:
    std::string model_;
    std::vector<Element> elements_;
    std::string literals_;
    bool exact_ = false;                     // FX
    const char *inputFormatError_ = nullptr; // why TO_DATE refuses the model, if it does

    friend class DateParser;
};

} // namespace zdb::oracle
