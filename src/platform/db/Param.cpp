// One parameter's typed value.
#include "platform/db/Param.h"

#include "platform/core/DisplayFormat.h"
#include "platform/db/ValueText.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace zdb {

// Keeps a parameter as a type, a null flag and three stores: text, a double for floats and dates,
// and an integer for integers and booleans. The typed setters clear everything first, then fill
// one store and drop the null flag, so no earlier value lingers in another store. The getters pick
// the store by type_ and convert from it, giving an empty or zero result for a null. Changing the
// type discards the value, while clearing keeps the type.
void Param::setDataType(FieldType type) {
    type_ = type;
    clear();
}

void Param::clear() {
    null_ = true;
    text_.clear();
    number_ = 0;
    integer_ = 0;
}

void Param::setAsString(const QString &value) {
    clear();
    type_ = FieldType::String;
    text_ = value;
    null_ = false;
}

void Param::setAsFloat(double value) {
    clear();
    type_ = FieldType::Float;
    number_ = value;
    null_ = false;
}

void Param::setAsInteger(qint64 value) {
    clear();
    type_ = FieldType::Integer;
    integer_ = value;
    null_ = false;
}

void Param::setAsDate(zelta::DateTime value) {
    clear();
    type_ = FieldType::Date;
    number_ = std::floor(value);
    null_ = false;
}

void Param::setAsDateTime(zelta::DateTime value) {
    clear();
    type_ = FieldType::DateTime;
    number_ = value;
    null_ = false;
}

void Param::setAsBoolean(bool value) {
    clear();
    type_ = FieldType::Boolean;
    integer_ = value ? 1 : 0;
    null_ = false;
}

void Param::setValue(const QVariant &value) {
    // A null keeps the type already declared. An Unknown parameter becomes a String, so it has a
    // definite type even without a value.
    if (value.isNull()) {
        if (type_ == FieldType::Unknown) {
            type_ = FieldType::String;
        }
        clear();
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        setAsInteger(value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        setAsFloat(value.toDouble());
        break;
    case QMetaType::Bool:
        setAsBoolean(value.toBool());
        break;
    case QMetaType::QDate:
        setAsDate(zelta::toDateTime(value.toDate()));
        break;
    case QMetaType::QDateTime:
        setAsDateTime(zelta::toDateTime(value.toDateTime()));
        break;
    // Types not listed are kept as text, so a ULongLong of 42 turns the parameter into a String
    // holding "42".
    default:
        setAsString(value.toString());
        break;
    }
}

QVariant Param::value() const {
    if (null_) {
        return {};
    }
    switch (type_) {
    case FieldType::Integer:
        return QVariant(integer_);
    case FieldType::Boolean:
        return QVariant(integer_ != 0);
    case FieldType::Float:
        return QVariant(number_);
    case FieldType::Date:
    case FieldType::DateTime:
        return QVariant(zelta::fromDateTime(number_));
    default:
        return QVariant(text_);
    }
}

QString Param::asString() const {
    if (null_) {
        return {};
    }
    switch (type_) {
    case FieldType::Integer:
        return QString::number(integer_);
    case FieldType::Boolean:
        return integer_ ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Float:
        return zelta::formatFloat(QString(), number_);
    case FieldType::Date:
    case FieldType::DateTime:
        return zelta::formatDateTime(QString(), number_);
    default:
        return text_;
    }
}

double Param::asFloat() const {
    if (null_) {
        return 0;
    }
    switch (type_) {
    case FieldType::Integer:
    case FieldType::Boolean:
        return static_cast<double>(integer_);
    case FieldType::Float:
    case FieldType::Date:
    case FieldType::DateTime:
        return number_;
    default:
        // Text that textToFloat can't read counts as 0, the same answer as for a null.
        return textToFloat(text_).value_or(0);
    }
}

qint64 Param::asInteger() const {
    if (null_) {
        return 0;
    }
    // Returned directly because a trip through double would lose digits above 2^53:
    // 9007199254740993 would come back as 9007199254740992.
    if (type_ == FieldType::Integer || type_ == FieldType::Boolean) {
        return integer_;
    }
    // Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4.
    return static_cast<qint64>(std::nearbyint(asFloat()));
}

// Dates are held as day numbers, so no conversion is needed; a String parameter goes through
// textToFloat like any other number.
zelta::DateTime Param::asDateTime() const {
    return asFloat();
}

} // namespace zdb
