// Month and day names of Oracle's default date language (American), upper case, and the
// constants that tie the DATE value to Oracle's Julian day numbers.
#pragma once

#include "platform/core/DayNumber.h"

#include <cstdint>
#include <string_view>

namespace zdb::oracle::dates {

inline constexpr std::string_view kMonthNames[12] = {
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
inline constexpr std::string_view kMonthAbbr[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
inline constexpr int kMonthNameWidth = 9; // SEPTEMBER: MONTH pads to it without FM

// Indexed by DateParts::dayOfWeek() (0 = Sunday).
inline constexpr std::string_view kDayNames[7] = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                                  "THURSDAY", "FRIDAY", "SATURDAY"};
inline constexpr std::string_view kDayAbbr[7] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
inline constexpr int kDayNameWidth = 9; // WEDNESDAY

// Oracle's J (J 1 is 01/01/4712 BC) is the Julian day number.
inline constexpr std::int64_t kJulianOfEpoch = zelta::kEpochJulianDay;

} // namespace zdb::oracle::dates
