// Fixed text forms of numbers and dates, and reading typed numbers and dates.
#include "platform/db/ValueText.h"

#include "platform/core/FormatSettings.h"

#include <QDate>
#include <QTime>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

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

QByteArray plainNumber(double value) {
    constexpr qsizetype kMaxPlain = 64;
    if (!std::isfinite(value)) {
        return shortestNumber(value);
    }
    // The shortest digits, then placed by hand: "d.ddde±x" -> digits and exponent.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t e = sci.find('e');
    const bool negative = sci.front() == '-';
    std::string digits;
    for (char c : sci.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
        if (c != '.') {
            digits += c;
        }
    }
    int exponent = 0;
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(),
                    exponent);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    if (digits == "0") {
        return QByteArrayLiteral("0");
    }
    // value = 0.d1d2... x 10^(exponent + 1)
    const int point = exponent + 1; // digits before the decimal point
    QByteArray out;
    if (negative) {
        out += '-';
    }
    if (point <= 0) {
        out += "0.";
        out += QByteArray(-point, '0');
        out += digits.c_str();
    } else if (point >= static_cast<int>(digits.size())) {
        out += digits.c_str();
        out += QByteArray(point - static_cast<int>(digits.size()), '0');
    } else {
        out += QByteArray(digits.data(), point);
        out += '.';
        out += digits.c_str() + point;
    }
    return out.size() <= kMaxPlain ? out : shortestNumber(value);
}

QByteArray integerText(qint64 value) {
    return QByteArray::number(value);
}

QByteArray isoDateTime(zelta::DateTime value) {
    // Days before the epoch still count the fraction forward within the day.
    double whole = std::trunc(value);
    qint64 seconds = std::llround(std::fabs(value - whole) * 86400.0);
    if (seconds >= 86400) {
        seconds = 0;
        whole += value >= 0 ? 1 : -1;
    }
    const QDate date = zelta::dateOfDay(static_cast<std::int64_t>(whole));
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", date.year(), date.month(),
                  date.day(), int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60));
    return QByteArray(buf);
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
