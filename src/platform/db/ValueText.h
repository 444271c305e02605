// Conversions between stored values and text that do not follow the process's display
// settings: the C interface's fixed forms, and the reading of numbers and dates typed as text.
#pragma once

#include "platform/core/DateTime.h"
#include "platform/db/Export.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace zdb {

// Shortest text that reads back as the same double, C locale ("1.5", "3", "1e+20").
QByteArray shortestNumber(double value);
// A stored number as programs read it: plain decimal notation with '.', a leading zero
// ("0.5", "-100000", "1000000000000000"), exactly the digits the double holds (its shortest
// round trip); the shortest scientific form only past 64 characters (1e-70).
ZDB_EXPORT QByteArray plainNumber(double value);
QByteArray integerText(qint64 value);
// "YYYY-MM-DD HH:MM:SS", to the nearest second.
QByteArray isoDateTime(zelta::DateTime value);

// The same texts written into a buffer of at least kValueTextRoom bytes, NUL-terminated,
// without allocating; each returns the text's length.
constexpr size_t kValueTextRoom = 80;
size_t writePlainNumber(double value, char *out);
size_t writeInteger(qint64 value, char *out);
size_t writeIsoDateTime(zelta::DateTime value, char *out);

// A number typed as text: blanks around it ignored, the process's decimal separator or '.'.
std::optional<double> textToFloat(const QString &text);
// A date-time typed as text: the short date format with an optional "hh:mm[:ss]", or ISO
// "yyyy-mm-dd[ hh:mm[:ss]]".
std::optional<zelta::DateTime> textToDateTime(const QString &text);

} // namespace zdb
