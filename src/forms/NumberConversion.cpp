// Conversions between numbers and text.
#include "forms/NumberConversion.h"

#include "platform/core/FormatSettings.h"

#include <cmath>
#include <limits>

namespace zelta {

QString floatToStr(double value) {
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
        return QString::number(static_cast<long long>(value));
    }
    QString text = QString::number(value, 'g', 15).toUpper();
    // "1E+20" is written "1E20", "1E-07" as "1E-7".
    const qsizetype e = text.indexOf(u'E');
    if (e >= 0) {
        QString exponent = text.mid(e + 1);
        const bool negative = exponent.startsWith(u'-');
        exponent.remove(0, exponent.startsWith(u'+') || negative ? 1 : 0);
        while (exponent.size() > 1 && exponent.startsWith(u'0')) {
            exponent.remove(0, 1);
        }
        text = text.left(e + 1) + (negative ? QStringLiteral("-") : QString()) + exponent;
    }
    text.replace(u'.', FormatSettings::current().decimalSeparator);
    return text;
}

int strToInt(const QString &text) {
    const auto fail = [&]() -> int {
        throw ConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
    };
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i++) == u'-';
    }
    if (i == text.size()) {
        return fail();
    }
    long long magnitude = 0;
    const long long limit = negative ? -static_cast<long long>(std::numeric_limits<int>::min())
                                     : std::numeric_limits<int>::max();
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < u'0' || c > u'9') {
            return fail();
        }
        magnitude = magnitude * 10 + (c.unicode() - u'0');
        if (magnitude > limit) {
            return fail();
        }
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

} // namespace zelta
