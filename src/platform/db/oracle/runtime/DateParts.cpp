// An Oracle DATE's parts from its day number and back, on the library's one day-number
// conversion (DayNumber.h), so that no date library (and no allocation) is needed per row.
#include "platform/db/oracle/runtime/DateParts.h"

#include "platform/core/DayNumber.h"
#include "platform/db/oracle/runtime/OraError.h"

#include <cmath>

namespace zdb::oracle {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr double kFirstDay = -693593.0;   // 01/01/0001
constexpr double kAfterLastDay = 2958466; // 01/01/10000

} // namespace

bool DateParts::isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateParts::daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

std::int64_t DateParts::daysFromCivil(int year, int month, int day) {
    return zelta::dayNumber(year, month, day);
}

void DateParts::civilFromDays(std::int64_t days, int &year, int &month, int &day) {
    const zelta::CivilDate d = zelta::civilDate(days);
    year = d.year;
    month = d.month;
    day = d.day;
}

DateParts DateParts::fromDays(double days) {
    if (!(days >= kFirstDay && days < kAfterLastDay)) {
        throw OraError(ora::kYearRange);
    }
    // To the nearest second: a time computed in floating point (0.1 + 0.2 days) must not
    // fall one second short of the time it stands for.
    const auto seconds = static_cast<std::int64_t>(std::llround(days * kSecondsPerDay));
    std::int64_t whole = seconds / kSecondsPerDay;
    std::int64_t rest = seconds % kSecondsPerDay;
    if (rest < 0) {
        rest += kSecondsPerDay;
        --whole;
    }
    DateParts parts;
    civilFromDays(whole, parts.year, parts.month, parts.day);
    if (parts.year < 1 || parts.year > 9999) {
        throw OraError(ora::kYearRange);
    }
    parts.hour = static_cast<int>(rest / 3600);
    parts.minute = static_cast<int>(rest / 60 % 60);
    parts.second = static_cast<int>(rest % 60);
    return parts;
}

std::int64_t DateParts::dayNumber() const {
    return daysFromCivil(year, month, day);
}

double DateParts::toDays() const {
    return static_cast<double>(dayNumber()) +
           static_cast<double>(secondOfDay()) / static_cast<double>(kSecondsPerDay);
}

int DateParts::dayOfWeek() const {
    // 30/12/1899 was a Saturday.
    const std::int64_t w = (dayNumber() + 6) % 7;
    return static_cast<int>(w < 0 ? w + 7 : w);
}

int DateParts::dayOfYear() const {
    return static_cast<int>(dayNumber() - daysFromCivil(year, 1, 1)) + 1;
}

} // namespace zdb::oracle
