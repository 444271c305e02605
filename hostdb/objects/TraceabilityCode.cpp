// Formatting the traceability code from a company, a sequence and a date.
#include "hostdb/objects/TraceabilityCode.h"

#include <QDate>

#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace hostdb {

std::optional<std::string> formatTraceabilityCode(std::optional<double> company,
                                                  std::optional<double> sif,
                                                  std::optional<zelta::DateTime> date) {
    if (!company || !sif || !date) {
        return std::nullopt;
    }
    // The day of a date-time is its whole part, whatever the sign (see DateTime.h).
    const QDate day = zelta::dateOfDay(static_cast<std::int64_t>(std::trunc(*date)));
    char text[96];
    const int n = std::snprintf(text, sizeof text, "%03" PRId64 ".%04" PRId64 ".%02d%02d%04d",
                                static_cast<std::int64_t>(std::trunc(*company)),
                                static_cast<std::int64_t>(std::trunc(*sif)), day.day(), day.month(),
                                day.year());
    return std::string(text, static_cast<std::size_t>(n));
}

} // namespace hostdb
