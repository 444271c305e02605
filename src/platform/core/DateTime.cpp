// Day-number conversions to and from Qt dates and short-date texts.
#include "DateTime.h"

#include "DisplayFormat.h"
#include "FormatSettings.h"

#include <cmath>

namespace zelta {

namespace {

constexpr double kMsPerDay = 86400000.0;

// "dd/mm/yyyy" -> "dd/MM/yyyy": the date letters of the library's formats in Qt's notation.
QString toQtFormat(const QString &format) {
    QString out;
    out.reserve(format.size());
    for (QChar c : format) {
        switch (c.toLower().unicode()) {
        case u'd':
            out += u'd';
            break;
        case u'm':
            out += u'M';
            break;
        case u'y':
            out += u'y';
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

} // namespace

DateTime toDateTime(QDate date, QTime time) {
    const double days = static_cast<double>(dayNumberOf(date));
    const double fraction = time.isValid() ? time.msecsSinceStartOfDay() / kMsPerDay : 0.0;
    // Before the epoch the fraction still counts forward within the day.
    return days >= 0 ? days + fraction : days - fraction;
}

DateTime toDateTime(const QDateTime &dateTime) {
    return toDateTime(dateTime.date(), dateTime.time());
}

QDateTime fromDateTime(DateTime value) {
    double whole = std::trunc(value);
    qint64 ms = std::llround(std::fabs(value - whole) * kMsPerDay);
    if (ms >= static_cast<qint64>(kMsPerDay)) {
        ms = 0;
        whole += value >= 0 ? 1 : -1;
    }
    // A clock reading, not an instant: in local time a reading inside a daylight-saving gap
    // would be invalid, and every conversion would consult the machine's zone file.
    return QDateTime(dateOfDay(static_cast<std::int64_t>(whole)),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)), Qt::UTC);
}

QDate dateOfDay(std::int64_t dayNumber) {
    return QDate::fromJulianDay(kEpochJulianDay + dayNumber);
}

std::int64_t dayNumberOf(QDate date) {
    return date.toJulianDay() - kEpochJulianDay;
}

QDate dateOf(DateTime value) {
    return fromDateTime(value).date();
}

DateTime now() {
    return toDateTime(QDateTime::currentDateTime());
}

DateTime today() {
    return toDateTime(QDate::currentDate());
}

QString formatDate(DateTime value, const QString &format) {
    return dateOf(value).toString(toQtFormat(format));
}

std::optional<QDate> parseDate(const QString &text, const QString &format) {
    const QDate date = QDate::fromString(text.trimmed(), toQtFormat(format));
    if (!date.isValid()) {
        return std::nullopt;
    }
    return date;
}

QString dateToStr(DateTime value) {
    return formatDate(value, FormatSettings::current().shortDateFormat);
}

std::optional<DateTime> strToDate(const QString &text) {
    const auto date = parseDate(text, FormatSettings::current().shortDateFormat);
    if (!date) {
        return std::nullopt;
    }
    return toDateTime(*date);
}

} // namespace zelta
