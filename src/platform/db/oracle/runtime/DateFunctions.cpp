// Oracle's DATE functions: SYSDATE (one value per statement execution), TRUNC to a unit,
// ADD_MONTHS and LAST_DAY with their end-of-month rule, MONTHS_BETWEEN on 31-day months.
#include "platform/db/oracle/runtime/DateFormat.h"
#include "platform/db/oracle/runtime/OraError.h"
#include "platform/db/oracle/runtime/RuntimeFunctions.h"
#include "platform/db/oracle/runtime/SqlFunction.h"

#include <algorithm>
#include <cmath>

namespace zdb::oracle {

namespace {

using namespace sql;

enum class Unit {
    Day,
    Month,
    Year,
    Quarter,
    Hour,
    Minute,
    Week,
    IsoWeek,
    WeekOfYear,
    WeekOfMonth,
    Century,
    IsoYear
};

struct UnitName {
    std::string_view name; // upper case
    Unit unit;
};

constexpr UnitName kUnits[] = {
    {"DD", Unit::Day},        {"DDD", Unit::Day},     {"J", Unit::Day},
    {"MM", Unit::Month},      {"MON", Unit::Month},   {"MONTH", Unit::Month},
    {"RM", Unit::Month},      {"YYYY", Unit::Year},   {"SYYYY", Unit::Year},
    {"YEAR", Unit::Year},     {"SYEAR", Unit::Year},  {"YYY", Unit::Year},
    {"YY", Unit::Year},       {"Y", Unit::Year},      {"Q", Unit::Quarter},
    {"HH", Unit::Hour},       {"HH12", Unit::Hour},   {"HH24", Unit::Hour},
    {"MI", Unit::Minute},     {"DAY", Unit::Week},    {"DY", Unit::Week},
    {"D", Unit::Week},        {"IW", Unit::IsoWeek},  {"WW", Unit::WeekOfYear},
    {"W", Unit::WeekOfMonth}, {"CC", Unit::Century},  {"SCC", Unit::Century},
    {"IYYY", Unit::IsoYear},  {"IYY", Unit::IsoYear}, {"IY", Unit::IsoYear},
    {"I", Unit::IsoYear},
};

Unit unitOf(std::string_view format) {
    char upper[8];
    if (format.size() <= sizeof upper) {
        for (std::size_t i = 0; i < format.size(); ++i) {
            const char c = format[i];
            upper[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        }
        const std::string_view name(upper, format.size());
        for (const auto &u : kUnits) {
            if (u.name == name) {
                return u.unit;
            }
        }
    }
    // A date format element that is no unit is a bad precision; anything else is no format.
    DateFormat::compile(format);
    throw OraError("ORA-01899: bad precision specifier");
}

std::int64_t mondayOfIsoYear(int year) {
    // Week 1 holds 4 January.
    const std::int64_t jan4 = DateParts::daysFromCivil(year, 1, 4);
    DateParts d;
    d.year = year;
    d.month = 1;
    d.day = 4;
    return jan4 - (d.dayOfWeek() + 6) % 7;
}

DateParts truncate(DateParts d, Unit unit) {
    const std::int64_t dayNumber = d.dayNumber();
    auto fromDay = [](std::int64_t days) {
        DateParts p;
        DateParts::civilFromDays(days, p.year, p.month, p.day);
        return p;
    };
    switch (unit) {
    case Unit::Minute:
        return DateParts{d.year, d.month, d.day, d.hour, d.minute, 0};
    case Unit::Hour:
        return DateParts{d.year, d.month, d.day, d.hour, 0, 0};
    case Unit::Day:
        return DateParts{d.year, d.month, d.day, 0, 0, 0};
    case Unit::Month:
        return DateParts{d.year, d.month, 1, 0, 0, 0};
    case Unit::Quarter:
        return DateParts{d.year, (d.month - 1) / 3 * 3 + 1, 1, 0, 0, 0};
    case Unit::Year:
        return DateParts{d.year, 1, 1, 0, 0, 0};
    case Unit::Century:
        return DateParts{(d.year - 1) / 100 * 100 + 1, 1, 1, 0, 0, 0};
    case Unit::Week: // territory AMERICA: weeks start on Sunday
        return fromDay(dayNumber - d.dayOfWeek());
    case Unit::IsoWeek:
        return fromDay(dayNumber - (d.dayOfWeek() + 6) % 7);
    case Unit::WeekOfYear:
        return fromDay(dayNumber - (d.dayOfYear() - 1) % 7);
    case Unit::WeekOfMonth:
        return fromDay(dayNumber - (d.day - 1) % 7);
    case Unit::IsoYear: {
        std::int64_t start = mondayOfIsoYear(d.year + 1);
        if (dayNumber < start) {
            start = mondayOfIsoYear(d.year);
        }
        if (dayNumber < start) {
            start = mondayOfIsoYear(d.year - 1);
        }
        return fromDay(start);
    }
    }
    return d;
}

void sysdate(sqlite3_context *ctx, int, sqlite3_value **) {
    sqlite3_result_double(ctx, statementNow(ctx));
}

void truncDate(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    if (anyNull(argc, argv)) {
        return sqlite3_result_null(ctx);
    }
    const double days = date(ctx, argv[0]);
    if (argc == 1) {
        // To the second first, as DateParts reads a value, then to the day.
        sqlite3_result_double(ctx, std::floor(std::round(days * 86400.0) / 86400.0));
        return;
    }
    const Unit unit = unitOf(rawText(argv[1]));
    sqlite3_result_double(ctx, truncate(DateParts::fromDays(days), unit).toDays());
}

void addMonths(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    if (anyNull(argc, argv)) {
        return sqlite3_result_null(ctx);
    }
    const DateParts d = DateParts::fromDays(date(ctx, argv[0]));
    const std::int64_t months = wholeNumber(argv[1], session(ctx));
    const std::int64_t total = static_cast<std::int64_t>(d.year) * 12 + (d.month - 1) + months;
    if (total < 12 || total >= 10000 * 12) {
        throw OraError(ora::kYearRange);
    }
    DateParts r = d;
    r.year = static_cast<int>(total / 12);
    r.month = static_cast<int>(total % 12) + 1;
    // The last day of a month goes to the last day of the other month.
    const int last = DateParts::daysInMonth(r.year, r.month);
    r.day = d.day == DateParts::daysInMonth(d.year, d.month) ? last : std::min(d.day, last);
    sqlite3_result_double(ctx, r.toDays());
}

void monthsBetween(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    if (anyNull(argc, argv)) {
        return sqlite3_result_null(ctx);
    }
    const DateParts a = DateParts::fromDays(date(ctx, argv[0]));
    const DateParts b = DateParts::fromDays(date(ctx, argv[1]));
    const double whole = (a.year - b.year) * 12.0 + (a.month - b.month);
    const bool aLast = a.day == DateParts::daysInMonth(a.year, a.month);
    const bool bLast = b.day == DateParts::daysInMonth(b.year, b.month);
    if (a.day == b.day || (aLast && bLast)) {
        return resultDecimal(ctx, Decimal::fromDouble(whole));
    }
    const double dayDiff = (a.day - b.day) + (a.secondOfDay() - b.secondOfDay()) / 86400.0;
    resultDecimal(ctx, Decimal::fromDouble(whole + dayDiff / 31.0));
}

void lastDay(sqlite3_context *ctx, int, sqlite3_value **argv) {
    if (isNull(argv[0])) {
        return sqlite3_result_null(ctx);
    }
    DateParts d = DateParts::fromDays(date(ctx, argv[0]));
    d.day = DateParts::daysInMonth(d.year, d.month);
    sqlite3_result_double(ctx, d.toDays());
}

constexpr Implementation kImplementations[] = {
    {RuntimeFunction::Sysdate, 0, false, guarded<sysdate>},
    {RuntimeFunction::TruncDate, 1, true, guarded<truncDate>},
    {RuntimeFunction::TruncDate, 2, true, guarded<truncDate>},
    {RuntimeFunction::AddMonths, 2, true, guarded<addMonths>},
    {RuntimeFunction::MonthsBetween, 2, true, guarded<monthsBetween>},
    {RuntimeFunction::LastDay, 1, true, guarded<lastDay>},
};

static_assert(inRuntimeTable(kImplementations));

} // namespace

std::span<const sql::Implementation> dateFunctions() {
    return kImplementations;
}

} // namespace zdb::oracle
