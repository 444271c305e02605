// Fixed text forms of numbers and dates, and reading typed numbers and dates.
#include "platform/db/ValueText.h"

#include "platform/core/FormatSettings.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace zdb {

namespace {

std::optional<QTime> parseTime(const QString &text) {
    for (const char *format : {"h:m:s", "h:m"}) {
        const QTime t = QTime::fromString(text, QString::fromLatin1(format));
        if (t.isValid()) {
            return t;
        }
    }
    return std::nullopt;
}

} // namespace

QByteArray shortestNumber(double value) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return QByteArray(buf, static_cast<qsizetype>(r.ptr - buf));
}

size_t writePlainNumber(double value, char *out) {
    constexpr size_t kMaxPlain = 64;
    if (!std::isfinite(value)) {
        const auto r = std::to_chars(out, out + kValueTextRoom - 1, value);
        *r.ptr = '\0';
        return size_t(r.ptr - out);
    }
    // The shortest digits, then placed by hand: "d.ddde±x" -> digits and exponent.
    char sci[40];
    const auto r = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
    const char *e = std::find(sci, r.ptr, 'e');
    const bool negative = sci[0] == '-';
    char digits[24];
    size_t count = 0;
    for (const char *p = sci + (negative ? 1 : 0); p != e; ++p) {
        if (*p != '.') {
            digits[count++] = *p;
        }
    }
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), r.ptr, exponent);
    while (count > 1 && digits[count - 1] == '0') {
        --count;
    }
    if (count == 1 && digits[0] == '0') {
        out[0] = '0';
        out[1] = '\0';
        return 1;
    }
    // value = 0.d1d2... x 10^(exponent + 1)
    const int point = exponent + 1; // digits before the decimal point
    const size_t length = (negative ? 1 : 0) + (point <= 0            ? 2 + size_t(-point) + count
                                                : point >= int(count) ? size_t(point)
                                                                      : count + 1);
    if (length > kMaxPlain) {
        const auto s = std::to_chars(out, out + kValueTextRoom - 1, value);
        *s.ptr = '\0';
        return size_t(s.ptr - out);
    }
    char *o = out;
    if (negative) {
        *o++ = '-';
    }
    if (point <= 0) {
        *o++ = '0';
        *o++ = '.';
        o = std::fill_n(o, -point, '0');
        o = std::copy_n(digits, count, o);
    } else if (point >= int(count)) {
        o = std::copy_n(digits, count, o);
        o = std::fill_n(o, point - int(count), '0');
    } else {
        o = std::copy_n(digits, point, o);
        *o++ = '.';
        o = std::copy(digits + point, digits + count, o);
    }
    *o = '\0';
    return size_t(o - out);
}

QByteArray plainNumber(double value) {
    char buf[kValueTextRoom];
    return QByteArray(buf, qsizetype(writePlainNumber(value, buf)));
}

size_t writeInteger(qint64 value, char *out) {
    const auto r = std::to_chars(out, out + kValueTextRoom - 1, value);
    *r.ptr = '\0';
    return size_t(r.ptr - out);
}

QByteArray integerText(qint64 value) {
    return QByteArray::number(value);
}

size_t writeIsoDateTime(zelta::DateTime value, char *out) {
    // Days before the epoch still count the fraction forward within the day.
    double whole = std::trunc(value);
    qint64 seconds = std::llround(std::fabs(value - whole) * 86400.0);
    if (seconds >= 86400) {
        seconds = 0;
        whole += value >= 0 ? 1 : -1;
    }
    const zelta::CivilDate civil = zelta::civilDate(static_cast<std::int64_t>(whole));
    const int year = civil.year;
    const int month = civil.month;
    const int day = civil.day;
    if (year < 0 || year > 9999) {
        return size_t(std::snprintf(out, kValueTextRoom, "%04d-%02d-%02d %02d:%02d:%02d", year,
                                    month, day, int(seconds / 3600), int(seconds / 60 % 60),
                                    int(seconds % 60)));
    }
    const auto two = [](char *p, int v) {
        p[0] = char('0' + v / 10);
        p[1] = char('0' + v % 10);
    };
    two(out, year / 100);
    two(out + 2, year % 100);
    out[4] = '-';
    two(out + 5, month);
    out[7] = '-';
    two(out + 8, day);
    out[10] = ' ';
    two(out + 11, int(seconds / 3600));
    out[13] = ':';
    two(out + 14, int(seconds / 60 % 60));
    out[16] = ':';
    two(out + 17, int(seconds % 60));
    out[19] = '\0';
    return 19;
}

QByteArray isoDateTime(zelta::DateTime value) {
    char buf[kValueTextRoom];
    return QByteArray(buf, qsizetype(writeIsoDateTime(value, buf)));
}

std::optional<double> textToFloat(const QString &text) {
    QString t = text.trimmed();
    if (t.isEmpty()) {
        return std::nullopt;
    }
    const QChar decimal = zelta::FormatSettings::current().decimalSeparator;
    if (decimal != u'.') {
        if (t.contains(u'.') && t.contains(decimal)) {
            return std::nullopt;
        }
        t.replace(decimal, u'.');
    }
    const QByteArray latin = t.toLatin1();
    double value = 0;
    const auto r = std::from_chars(latin.constData(), latin.constData() + latin.size(), value);
    if (r.ec != std::errc() || r.ptr != latin.constData() + latin.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<zelta::DateTime> textToDateTime(const QString &text) {
    const QString t = text.trimmed();
    const qsizetype blank = t.indexOf(u' ');
    const QString datePart = blank < 0 ? t : t.left(blank);
    const QString timePart = blank < 0 ? QString() : t.mid(blank + 1).trimmed();
    std::optional<QDate> date =
        zelta::parseDate(datePart, zelta::FormatSettings::current().shortDateFormat);
    if (!date) {
        const QDate iso = QDate::fromString(datePart, Qt::ISODate);
        if (!iso.isValid()) {
            return std::nullopt;
        }
        date = iso;
    }
    QTime time(0, 0);
    if (!timePart.isEmpty()) {
        const auto parsed = parseTime(timePart);
        if (!parsed) {
            return std::nullopt;
        }
        time = *parsed;
    }
    return zelta::toDateTime(*date, time);
}

} // namespace zdb
