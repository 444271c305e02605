// The error that the dialect's run-time raises: its text is Oracle's own error text
// ("ORA-01722: invalid number"), which the SQL function hands to SQLite unchanged, so a caller
// sees the message Oracle would have given for the same statement.
#pragma once

#include "platform/db/oracle/runtime/RuntimeExport.h"

#include <stdexcept>
#include <string>

namespace zdb::oracle {

class ZDB_ORACLE_EXPORT OraError : public std::runtime_error {
public:
    explicit OraError(const std::string &message)
        : std::runtime_error(message) {}
    explicit OraError(const char *message)
        : std::runtime_error(message) {}
};

// Oracle's texts for the errors the run-time raises, in one place.
namespace ora {
inline constexpr const char *kInvalidNumber = "ORA-01722: invalid number";
inline constexpr const char *kDivisorIsZero = "ORA-01476: divisor is equal to zero";
inline constexpr const char *kNumericOverflow = "ORA-01426: numeric overflow";
inline constexpr const char *kInvalidNumberFormat = "ORA-01481: invalid number format model";
inline constexpr const char *kDateFormatNotRecognized = "ORA-01821: date format not recognized";
inline constexpr const char *kFormatCodeTwice = "ORA-01810: format code appears twice";
inline constexpr const char *kYearOnce = "ORA-01812: year may only be specified once";
inline constexpr const char *kHourOnce = "ORA-01813: hour may only be specified once";
inline constexpr const char *kMonthOnce = "ORA-01816: month may only be specified once";
inline constexpr const char *kDayOfWeekOnce = "ORA-01817: day of week may only be specified once";
inline constexpr const char *kHh24NoMeridian =
    "ORA-01818: 'HH24' precludes use of meridian indicator";
inline constexpr const char *kNotInInputFormat =
    "ORA-01820: format code cannot appear in date input format";
inline constexpr const char *kPictureEnds =
    "ORA-01830: date format picture ends before converting entire input string";
inline constexpr const char *kDayNotValidForMonth = "ORA-01839: date not valid for month specified";
inline constexpr const char *kInputNotLongEnough =
    "ORA-01840: input value not long enough for date format";
inline constexpr const char *kYearRange =
    "ORA-01841: (full) year must be between -4713 and +9999, and not be 0";
inline constexpr const char *kNotValidMonth = "ORA-01843: not a valid month";
inline constexpr const char *kNotValidDayOfWeek = "ORA-01846: not a valid day of the week";
inline constexpr const char *kDayOfMonthRange =
    "ORA-01847: day of month must be between 1 and last day of month";
inline constexpr const char *kDayOfYearRange =
    "ORA-01848: day of year must be between 1 and 365 (366 for leap year)";
inline constexpr const char *kHour12Range = "ORA-01849: hour must be between 1 and 12";
inline constexpr const char *kHour24Range = "ORA-01850: hour must be between 0 and 23";
inline constexpr const char *kMinuteRange = "ORA-01851: minutes must be between 0 and 59";
inline constexpr const char *kSecondRange = "ORA-01852: seconds must be between 0 and 59";
inline constexpr const char *kSecondsOfDayRange =
    "ORA-01853: seconds in day must be between 0 and 86399";
inline constexpr const char *kJulianRange = "ORA-01854: julian date must be between 1 and 5373484";
inline constexpr const char *kMeridianRequired = "ORA-01855: AM/A.M. or PM/P.M. required";
inline constexpr const char *kNonNumeric =
    "ORA-01858: a non-numeric character was found where a numeric was expected";
inline constexpr const char *kNumericLength =
    "ORA-01862: the numeric value does not match the length of the format item";
inline constexpr const char *kLiteralMismatch = "ORA-01861: literal does not match format string";
inline constexpr const char *kEscapeFollow =
    "ORA-01424: missing or illegal character following the escape character";
inline constexpr const char *kEscapeLength =
    "ORA-01425: escape character must be character string of length 1";
inline constexpr const char *kArgumentOutOfRange = "ORA-01428: argument '%s' is out of range";
inline constexpr const char *kInvalidAlterSessionOption =
    "ORA-02248: invalid option for ALTER SESSION";
inline constexpr const char *kInvalidNlsValue =
    "ORA-12705: Cannot access NLS data files or invalid environment specified";
} // namespace ora

} // namespace zdb::oracle
