// Day numbers of the library's one date type: whole days counted from 30/12/1899 (day 0) on the
// proleptic Gregorian calendar. The epoch and the conversion between a day number and a calendar
// date live here and nowhere else. Plain C++ without Qt, so that every layer, the SQL
// translator's included, uses the same conversion; DateTime.h adds the QDate forms.
#pragma once

#include <cstdint>

namespace zelta {

// The Julian day number of day 0 (30/12/1899): 01/01/2000, day 36526, is Julian day 2451545.
inline constexpr std::int64_t kEpochJulianDay = 2415019;

struct CivilDate {
    int year;  // astronomical: 0 is 1 BC
    int month; // 1..12
    int day;   // 1..31
};

namespace detail {
// Days from 01/03/0000 to day 0: the count below starts its years in March.
inline constexpr std::int64_t kMarchZeroToEpoch = 693899;
inline constexpr std::int64_t kDaysPer400Years = 146097;

constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a >= 0 ? a / b : (a - b + 1) / b;
}
} // namespace detail

// The day number of a calendar date (any day of the month that exists in it).
constexpr std::int64_t dayNumber(int year, int month, int day) {
    // In March-based years the leap day is the last day of its year.
    const std::int64_t y = month <= 2 ? std::int64_t(year) - 1 : year;
    const std::int64_t cycle = detail::floorDiv(y, 400);
    const std::int64_t yearOfCycle = y - cycle * 400;                            // 0..399
    const std::int64_t dayOfYear = (153 * ((month + 9) % 12) + 2) / 5 + day - 1; // 0..365
    const std::int64_t dayOfCycle =
        yearOfCycle * 365 + yearOfCycle / 4 - yearOfCycle / 100 + dayOfYear;
    return cycle * detail::kDaysPer400Years + dayOfCycle - detail::kMarchZeroToEpoch;
}

// The calendar date of a day number.
constexpr CivilDate civilDate(std::int64_t dayNumber) {
    const std::int64_t z = dayNumber + detail::kMarchZeroToEpoch;
    const std::int64_t cycle = detail::floorDiv(z, detail::kDaysPer400Years);
    const std::int64_t dayOfCycle = z - cycle * detail::kDaysPer400Years; // 0..146096
    const std::int64_t yearOfCycle =
        (dayOfCycle - dayOfCycle / 1460 + dayOfCycle / 36524 - dayOfCycle / 146096) / 365;
    const std::int64_t dayOfYear =
        dayOfCycle - (365 * yearOfCycle + yearOfCycle / 4 - yearOfCycle / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153; // 0 = March
    const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const int month =
        static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    const int year = static_cast<int>(yearOfCycle + cycle * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

static_assert(dayNumber(1899, 12, 30) == 0);
static_assert(dayNumber(2000, 1, 1) == 36526);
static_assert(civilDate(36526).year == 2000 && civilDate(-1).day == 29);

} // namespace zelta
