#include "hostdb/objects/TraceabilityCode.h"

#include <QDate>

#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace hostdb {

namespace {

// Julian day of 30/12/1899, day 0 of the date type.
constexpr qint64 kEpochJulianDay = 2415019;

} // namespace

std::optional<std::string> formatTraceabilityCode(std::optional<double> company,
                                                  std::optional<double> sif,
                                                  std::optional<zelta::DateTime> date) {
    if (!company || !sif || !date) {
        return std::nullopt;
    }
    // The day of a date-time is its whole part, whatever the sign (see DateTime.h).
    const QDate day =
        QDate::fromJulianDay(kEpochJulianDay + static_cast<qint64>(std::trunc(*date)));
    char text[96];
    const int n = std::snprintf(text, sizeof text, "%03" PRId64 ".%04" PRId64 ".%02d%02d%04d",
                                static_cast<std::int64_t>(std::trunc(*company)),
                                static_cast<std::int64_t>(std::trunc(*sif)), day.day(), day.month(),
                                day.year());
    return std::string(text, static_cast<std::size_t>(n));
}

} // namespace hostdb
