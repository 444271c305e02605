// An Oracle DATE taken apart: the stored value is days since 30/12/1899 with the time of day
// as fraction (zelta::DateTime), read to the second as Oracle's DATE keeps it. Days are
// counted on a straight line through the epoch (the value -0.25 is 29/12/1899 18:00), so
// that date arithmetic, comparison and TRUNC agree for every value.
#pragma once

#include "platform/db/oracle/runtime/RuntimeExport.h"

#include <cstdint>

namespace zdb::oracle {

struct ZDB_ORACLE_EXPORT DateParts {
    int year = 1;   // 1..9999 (Oracle's BC years are out of reach here)
    int month = 1;  // 1..12
    int day = 1;    // 1..days of the month
    int hour = 0;   // 0..23
    int minute = 0; // 0..59
    int second = 0; // 0..59

    // Throws OraError (ORA-01841) for a value outside years 1..9999 or not a number.
    static DateParts fromDays(double days);
    // The DATE value; the parts must be valid.
    double toDays() const;

    std::int64_t dayNumber() const; // whole days since 30/12/1899
    int secondOfDay() const { return hour * 3600 + minute * 60 + second; }
    int dayOfWeek() const; // 0 = Sunday .. 6 = Saturday
    int dayOfYear() const; // 1..366

    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);
    // Whole days since 30/12/1899 of a civil date (proleptic Gregorian calendar).
    static std::int64_t daysFromCivil(int year, int month, int day);
    static void civilFromDays(std::int64_t days, int &year, int &month, int &day);
};

} // namespace zdb::oracle
