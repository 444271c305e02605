// One run of TO_DATE: walks the elements of a compiled DateFormat over the input text,
// collecting the parts, then checks them and builds the DATE value. Internal to DateFormat.
#pragma once

#include "platform/db/oracle/runtime/DateFormat.h"

#include <string_view>

namespace zdb::oracle {

class DateParser {
public:
    DateParser(const DateFormat &format, std::string_view text, DateFormat::TodayFn today,
               void *context)
        : format_(format)
        , text_(text)
        , today_(today)
        , context_(context) {}

    double run();

private:
    using Element = DateFormat::Element;
    using Kind = DateFormat::Kind;

    void skipBlanks();
    bool atEnd();
    bool onlyTimeLeft(std::size_t fromElement) const;
    int readNumber(int maxDigits, bool fillMode, int &digits);
    int readName(const std::string_view *full, const std::string_view *abbr, int count);
    void matchLiteral(const Element &e);
    void readElement(const Element &e, std::size_t index);
    const DateParts &today();
    double build();

    const DateFormat &format_;
    std::string_view text_;
    std::size_t pos_ = 0;
    DateFormat::TodayFn today_;
    void *context_;
    DateParts todayParts_;
    bool haveToday_ = false;

    // Parts read so far; -1 = not given.
    int year_ = -1;
    int month_ = -1;
    int day_ = -1;
    int hour_ = -1;
    int minute_ = -1;
    int second_ = -1;
    int secondOfDay_ = -1;
    int dayOfYear_ = -1;
    long julian_ = -1;
    int meridian_ = -1; // 0 = AM, 1 = PM
    bool hour12_ = false;
};

} // namespace zdb::oracle
