// Display formats of numbers and date-times, in the notation the system's forms and reports
// write them ("#,##0.000", "##,###,##0.00", "DD/MM/YYYY", "dd/mm/yyyy hh:nn"). Separators come
// from the process's FormatSettings at the moment of formatting.
#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"

#include <QString>

namespace zelta {

// Number format: up to three sections "positive;negative;zero". In a section, '0' is a digit
// always shown, '#' a digit shown when significant, the first '.' the decimal separator, any ','
// in the integer part turns on thousand grouping, text in quotes and other characters before or
// after the digits are copied. Rounds half away from zero. An empty format gives the shortest
// general form.
QString formatFloat(const QString &format, double value,
                    const FormatSettings &settings = FormatSettings::current());

// Date-time format, letters in any case: d dd (day), m mm (month; minutes right after h/hh),
// yy yyyy, h hh, n nn (minutes), s ss, z zzz (milliseconds); '/' is the date separator, ':' the
// time separator, quoted text is literal. An empty format gives the short date format, with the
// time when the value has one.
QString formatDateTime(const QString &format, DateTime value,
                       const FormatSettings &settings = FormatSettings::current());

} // namespace zelta
