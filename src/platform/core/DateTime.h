// The one date-time value of the library: days since 30/12/1899 as a double, the fraction
// being the time of day, so date arithmetic in days is plain arithmetic. Wall-clock values:
// no time zone is attached or converted.
#pragma once

#include "platform/core/DayNumber.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <cstdint>
#include <optional>

namespace zelta {

using DateTime = double; // days since 30/12/1899; fraction = time of day

DateTime toDateTime(QDate date, QTime time = QTime(0, 0));
DateTime toDateTime(const QDateTime &dateTime);
QDateTime fromDateTime(DateTime value); // nearest millisecond, as a UTC clock reading
QDate dateOf(DateTime value);
// The date of a day number (DayNumber.h) and back.
QDate dateOfDay(std::int64_t dayNumber);
std::int64_t dayNumberOf(QDate date);
DateTime now();   // local clock
DateTime today(); // local date, no time part

// Date-only format with letters d, m, y (any case) and literal separators, e.g. "dd/mm/yyyy".
// Formatting is formatDateTime of DisplayFormat.h.
std::optional<QDate> parseDate(const QString &text, const QString &format);

// Through the process's short date format.
QString dateToStr(DateTime value);
std::optional<DateTime> strToDate(const QString &text);

} // namespace zelta
