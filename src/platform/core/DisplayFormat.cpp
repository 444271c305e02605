// Formatting numbers and date-times by the forms' format notation.
#include "DisplayFormat.h"

#include <QStringList>

#include <cmath>
#include <cstdio>

namespace zelta {

namespace {

// Splits at ';' outside quotes.
QStringList sections(const QString &format) {
    QStringList out;
    QString current;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote) {
                quote = QChar();
            }
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            out << current;
            current.clear();
            continue;
        }
        current += c;
    }
    out << current;
    return out;
}

// Literal text of a prefix or suffix: quotes removed, their content copied.
QString literal(const QString &text) {
    QString out;
    QChar quote;
    for (QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote) {
                quote = QChar();
            } else {
                out += c;
            }
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else {
            out += c;
        }
    }
    return out;
}

struct NumberPattern {
    QString prefix;
    QString suffix;
    int minInt = 0;      // '0' placeholders before the decimal point
    int minDecimals = 0; // '0' placeholders after it
    int maxDecimals = 0; // all placeholders after it
    bool grouping = false;
};

NumberPattern parsePattern(const QString &section) {
    NumberPattern p;
    int first = -1;
    int last = -1;
    QChar quote;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (!quote.isNull()) {
            if (c == quote) {
                quote = QChar();
            }
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'0' || c == u'#') {
            if (first < 0) {
                first = i;
            }
            last = i;
        }
    }
    if (first < 0) {
        p.prefix = literal(section);
        return p;
    }
    // A separator right before the first digit belongs to the number ("#,##0", ".00").
    while (first > 0 && (section[first - 1] == u',' || section[first - 1] == u'.')) {
        --first;
    }
    p.prefix = literal(section.left(first));
    p.suffix = literal(section.mid(last + 1));
    bool afterPoint = false;
    for (int i = first; i <= last; ++i) {
        const QChar c = section[i];
        if (c == u'.' && !afterPoint) {
            afterPoint = true;
        } else if (c == u',' && !afterPoint) {
            p.grouping = true;
        } else if (c == u'0') {
            afterPoint ? (++p.minDecimals, ++p.maxDecimals) : ++p.minInt;
        } else if (c == u'#') {
            if (afterPoint) {
                ++p.maxDecimals;
            }
        }
    }
    return p;
}

QString applyPattern(const NumberPattern &p, double magnitude, const FormatSettings &s) {
    // Half away from zero at the shown number of decimals, through the decimal text of the
    // value so that 0.125 with two decimals gives 0.13 as written, not as stored.
    char buf[64];
    const double scale = std::pow(10.0, p.maxDecimals);
    const double nudged = std::round(magnitude * scale * (1.0 + 1e-15)) / scale;
    std::snprintf(buf, sizeof buf, "%.*f", p.maxDecimals, nudged);
    QString digits = QString::fromLatin1(buf);
    QString intPart = digits.section(u'.', 0, 0);
    QString decPart = digits.section(u'.', 1, 1);
    while (decPart.size() > p.minDecimals && decPart.endsWith(u'0')) {
        decPart.chop(1);
    }
    if (intPart == u"0" && p.minInt == 0) {
        intPart.clear();
    }
    while (intPart.size() < p.minInt) {
        intPart.prepend(u'0');
    }
    if (p.grouping && intPart.size() > 3) {
        QString grouped;
        const int n = static_cast<int>(intPart.size());
        for (int i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0) {
                grouped += s.thousandSeparator;
            }
            grouped += intPart[i];
        }
        intPart = grouped;
    }
    QString out = p.prefix + intPart;
    if (!decPart.isEmpty()) {
        out += s.decimalSeparator + decPart;
    }
    return out + p.suffix;
}

QString generalFormat(double value, const FormatSettings &s) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    QString out = QString::fromLatin1(buf);
    out.replace(u'.', s.decimalSeparator);
    return out;
}

} // namespace

QString formatFloat(const QString &format, double value, const FormatSettings &settings) {
    if (format.isEmpty() || std::isnan(value) || std::isinf(value)) {
        return generalFormat(value, settings);
    }
    const QStringList parts = sections(format);
    const NumberPattern positive = parsePattern(parts[0]);
    // Rounded to zero at the positive section's decimals counts as zero for the sections.
    const double shown = std::round(std::fabs(value) * std::pow(10.0, positive.maxDecimals));
    if (shown == 0 && parts.size() >= 3 && !parts[2].isEmpty()) {
        return applyPattern(parsePattern(parts[2]), 0.0, settings);
    }
    if (value < 0 && shown != 0) {
        if (parts.size() >= 2 && !parts[1].isEmpty()) {
            return applyPattern(parsePattern(parts[1]), -value, settings);
        }
        return u'-' + applyPattern(positive, -value, settings);
    }
    return applyPattern(positive, std::fabs(value), settings);
}

QString formatDateTime(const QString &format, DateTime value, const FormatSettings &settings) {
    const QDateTime dt = fromDateTime(value);
    if (format.isEmpty()) {
        QString out = formatDateTime(settings.shortDateFormat, value, settings);
        if (dt.time() != QTime(0, 0)) {
            out += u' ' + formatDateTime(QStringLiteral("hh:nn:ss"), value, settings);
        }
        return out;
    }
    const QDate d = dt.date();
    const QTime t = dt.time();
    QString out;
    bool lastWasHour = false;
    const auto pad = [](int v, int width) {
        return QString::number(v).rightJustified(width, u'0');
    };
    for (int i = 0; i < format.size();) {
        const QChar c = format[i];
        const QChar lc = c.toLower();
        int run = 1;
        while (i + run < format.size() && format[i + run].toLower() == lc) {
            ++run;
        }
        if (c == u'\'' || c == u'"') {
            const int end = format.indexOf(c, i + 1);
            const int stop = end < 0 ? static_cast<int>(format.size()) : end;
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        switch (lc.unicode()) {
        case u'd':
            out += run >= 2 ? pad(d.day(), 2) : QString::number(d.day());
            break;
        case u'm':
            if (lastWasHour) {
                out += run >= 2 ? pad(t.minute(), 2) : QString::number(t.minute());
            } else {
                out += run >= 2 ? pad(d.month(), 2) : QString::number(d.month());
            }
            break;
        case u'y':
            out += run >= 3 ? pad(d.year(), 4) : pad(d.year() % 100, 2);
            break;
        case u'h':
            out += run >= 2 ? pad(t.hour(), 2) : QString::number(t.hour());
            break;
        case u'n':
            out += run >= 2 ? pad(t.minute(), 2) : QString::number(t.minute());
            break;
        case u's':
            out += run >= 2 ? pad(t.second(), 2) : QString::number(t.second());
            break;
        case u'z':
            out += run >= 3 ? pad(t.msec(), 3) : QString::number(t.msec());
            break;
        case u'/':
            out += QString(run, settings.dateSeparator);
            break;
        case u':':
            out += QString(run, settings.timeSeparator);
            break;
        default:
            out += format.mid(i, run);
            break;
        }
        if (lc == u'h') {
            lastWasHour = true;
        } else if (lc.isLetter()) {
            lastWasHour = false;
        }
        i += run;
    }
    return out;
}

} // namespace zelta
