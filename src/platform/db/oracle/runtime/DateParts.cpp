// Civil-calendar arithmetic on whole days, with era arithmetic of 400-year cycles, so that no
// date library (and no allocation) is needed per row.
#include "platform/db/oracle/runtime/DateParts.h"

#include "platform/db/oracle/runtime/OraError.h"

#include <cmath>

namespace zdb::oracle {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// Days from 0000-03-01 (start of the computational era) to 30/12/1899.
constexpr std::int64_t kEpochShift = 693899;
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
    // Years start in March, so the leap day is the last day of its year.
    const std::int64_t y = month <= 2 ? year - 1 : year;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - kEpochShift;
}

void DateParts::civilFromDays(std::int64_t days, int &year, int &month, int &day) {
    const std::int64_t z = days + kEpochShift;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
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
