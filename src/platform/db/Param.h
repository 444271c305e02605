// One named parameter of a query: a data type and a value that may be null. All
// occurrences of one name in a statement share this one value.
#pragma once

#include "platform/core/DateTime.h"
#include "platform/db/Export.h"
#include "platform/db/FieldType.h"

#include <QString>
#include <QVariant>

namespace zdb {

class ZDB_EXPORT Param {
public:
    explicit Param(const QString &name)
        : name_(name) {}

    const QString &name() const { return name_; } // as first written in the statement
    FieldType dataType() const { return type_; }
    // Sets the type and makes the value null; a typed null binds as SQL NULL.
    void setDataType(FieldType type);
    bool isNull() const { return null_; }
    // Unknown type = never assigned: opening the statement then fails, naming the parameter.
    bool hasValue() const { return type_ != FieldType::Unknown; }

    void clear(); // null, keeps the type
    void setAsString(const QString &value);
    void setAsFloat(double value);
    void setAsInteger(qint64 value);
    void setAsDate(zelta::DateTime value);
    void setAsDateTime(zelta::DateTime value);
    void setAsBoolean(bool value);
    // Type from the variant: QString, int/qint64, double, bool, QDate, QDateTime; a null
    // variant clears. Other types are taken as text.
    void setValue(const QVariant &value);

    QVariant value() const; // null = invalid QVariant; dates as QDateTime
    QString asString() const;
    double asFloat() const;
    qint64 asInteger() const;
    zelta::DateTime asDateTime() const;

private:
    QString name_;
    FieldType type_ = FieldType::Unknown;
    bool null_ = true;
    QString text_;       // String, Memo
    double number_ = 0;  // Float, Date, DateTime
    qint64 integer_ = 0; // Integer, Boolean
};

} // namespace zdb
