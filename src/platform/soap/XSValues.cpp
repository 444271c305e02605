// Decimal and dateTime values that keep their lexical form.
#include "XSValues.h"

#include <QRegularExpression>

#include <stdexcept>

namespace zsoap {

// Checks text when a value is built and then keeps the trimmed text itself rather than a parsed
// number or date. The decimal pattern takes "+5", "3." and ".5" but refuses "1e3" and a lone ".".
TXSDecimal::TXSDecimal(const QString &text)
    : text_(text.trimmed()) {
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!decimal.match(text_).hasMatch()) {
        throw std::invalid_argument("not a decimal: " + text.toStdString());
    }
}

TXSDateTime::TXSDateTime(const QString &text)
    : text_(text.trimmed()) {
    // asDateTime() parses text_, which the initialiser has already set; the parsed result serves
    // only as the check.
    if (!asDateTime().isValid()) {
        throw std::invalid_argument("not a dateTime: " + text.toStdString());
    }
}

TXSDateTime::TXSDateTime(const QDateTime &value)
    : text_(value.toString(Qt::ISODateWithMs)) {}

QDateTime TXSDateTime::asDateTime() const {
    return QDateTime::fromString(text_, Qt::ISODateWithMs);
}

} // namespace zsoap
