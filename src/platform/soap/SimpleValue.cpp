// Simple values to message text and back.
#include "SimpleValue.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace zsoap {

// Turns a SoapValue into message text and back by switching on the type's builtin. For
// Builtin::None the registered TypeInfo decides, so its type pointer must be set. The integer
// types share the one integer member, and integerRange supplies the limits that reading enforces.
// Reading reports unusable text by exception, so a caller doesn't get a half-filled value.
bool isSimple(const TypeRef &type) {
    switch (type.builtin) {
    case Builtin::AnyType:
    case Builtin::Xml:
        return false;
    case Builtin::None:
        return type.type->kind == TypeKind::Enum || type.type->kind == TypeKind::Text;
    default:
        return true;
    }
}

QString formatDouble(double v) {
    // NaN and the infinities are handled first because QString::number spells them in lower case,
    // which XML Schema doesn't accept.
    if (std::isnan(v)) {
        return QStringLiteral("NaN");
    }
    if (std::isinf(v)) {
        return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    }
    // Seventeen significant digits are enough for a finite double to read back unchanged. 0.5
    // stays "0.5", while 0.1 becomes "0.10000000000000001".
    return QString::number(v, 'g', std::numeric_limits<double>::max_digits10);
}

QString simpleText(const TypeRef &type, const SoapValue &v) {
    switch (type.builtin) {
    case Builtin::Int:
    case Builtin::Long:
    case Builtin::Short:
    case Builtin::UnsignedByte:
        return QString::number(v.integer);
    case Builtin::Boolean:
        return v.boolean ? QStringLiteral("true") : QStringLiteral("false");
    case Builtin::Double:
        return formatDouble(v.number);
    case Builtin::Decimal:
        return v.decimal ? v.decimal->decimalString() : QLatin1String(kZeroDecimal);
    case Builtin::DateTime:
        return v.dateTime ? v.dateTime->nativeToXs() : QLatin1String(kZeroDateTime);
    case Builtin::None:
        // An enumeration never assigned holds its first value, as a new one does.
        if (type.type->kind == TypeKind::Enum && v.text.isEmpty() &&
            !type.type->enumValues.empty()) {
            return QString::fromStdString(type.type->enumValues.front());
        }
        return v.text;
    default:
        return v.text;
    }
}

IntegerRange integerRange(Builtin b) {
    switch (b) {
    case Builtin::Int:
        return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    case Builtin::Short:
        return {std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()};
    case Builtin::UnsignedByte:
        return {0, std::numeric_limits<quint8>::max()};
    // Long lands here with the full qint64 range, so its range test can't fail; toLongLong itself
    // rejects anything larger.
    default:
        return {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    }
}

namespace {

[[noreturn]] void invalid(const TypeRef &type, const QString &text) {
    throw std::invalid_argument("not a valid " + type.xmlName() + ": '" + text.toStdString() + "'");
}

double parseDouble(const TypeRef &type, const QString &text) {
    const QString t = text.trimmed();
    if (t == QLatin1String("INF")) {
        return std::numeric_limits<double>::infinity();
    }
    if (t == QLatin1String("-INF")) {
        return -std::numeric_limits<double>::infinity();
    }
    if (t == QLatin1String("NaN")) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    bool ok = false;
    // The special names above are matched case-sensitively after trimming. An overflowing number
    // such as "1e999" leaves ok false and is refused.
    const double d = t.toDouble(&ok);
    if (!ok) {
        invalid(type, text);
    }
    return d;
}

} // namespace

SoapValue simpleFromText(const TypeRef &type, const QString &text) {
    bool ok = true;
    SoapValue v;
    switch (type.builtin) {
    case Builtin::Int:
    case Builtin::Long:
    case Builtin::Short:
    case Builtin::UnsignedByte:
        v.integer = text.trimmed().toLongLong(&ok);
        // ok is tested first because a failed parse yields 0, which is within each range. For
        // Short, "40000" parses but exceeds 32767 and throws here; "abc" skips this and reaches
        // invalid() below.
        if (ok && (v.integer < integerRange(type.builtin).min ||
                   v.integer > integerRange(type.builtin).max)) {
            throw std::invalid_argument(text.toStdString() + " is out of the range of " +
                                        type.xmlName());
        }
        break;
    case Builtin::Boolean: {
        const QString t = text.trimmed();
        ok = t == QLatin1String("true") || t == QLatin1String("false") || t == QLatin1String("1") ||
             t == QLatin1String("0");
        v.boolean = t == QLatin1String("true") || t == QLatin1String("1");
        break;
    }
    case Builtin::Double:
        v.number = parseDouble(type, text);
        break;
    case Builtin::Decimal:
        // ok stays true here, so a refusal of the text can only come from the TXSDecimal
        // constructor; the date-time case works the same way.
        v.decimal = std::make_unique<TXSDecimal>(text);
        break;
    case Builtin::DateTime:
        v.dateTime = std::make_unique<TXSDateTime>(text);
        break;
    case Builtin::AnyType:
        v.variant = text;
        break;
    case Builtin::None:
        if (type.type->kind == TypeKind::Enum) {
            const auto &values = type.type->enumValues;
            // The match is exact: unlike numbers and booleans, the text isn't trimmed, so " A"
            // doesn't match the value "A". Empty text passes only if the list holds an empty
            // value.
            ok = std::find(values.begin(), values.end(), text.toStdString()) != values.end();
            if (!ok) {
                throw std::invalid_argument(type.type->xmlName + " has no value '" +
                                            text.toStdString() + "'");
            }
        }
        v.text = text;
        break;
    default:
        v.text = text;
        break;
    }
    // Integers that don't parse and unknown boolean words end here; doubles and enumerations have
    // already thrown by now.
    if (!ok) {
        invalid(type, text);
    }
    return v;
}

} // namespace zsoap
