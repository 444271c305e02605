// The runtime's value classes for decimal and dateTime elements: objects owned by the
// remotable object that holds them, absent value = no object. Both keep the lexical form
// they were given, so a value travels unchanged.
#pragma once

#include <QDateTime>
#include <QString>

namespace zsoap {

// What a new value holds, for a required element that was given none: zero, and the zero
// date-time of the day count (30/12/1899 at midnight).
inline constexpr const char *kZeroDecimal = "0";
inline constexpr const char *kZeroDateTime = "1899-12-30T00:00:00";

class TXSDecimal {
public:
    // Throws std::invalid_argument when `text` is not an xs:decimal ("-12.50", "3").
    explicit TXSDecimal(const QString &text);
    const QString &decimalString() const { return text_; }

private:
    QString text_;
};

class TXSDateTime {
public:
    // Throws std::invalid_argument when `text` is not an xs:dateTime.
    explicit TXSDateTime(const QString &text);
    explicit TXSDateTime(const QDateTime &value);
    const QString &nativeToXs() const { return text_; }
    QDateTime asDateTime() const;

private:
    QString text_;
};

} // namespace zsoap
