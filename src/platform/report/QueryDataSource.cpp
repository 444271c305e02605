// Reading a query's fields and moving its cursor for a report pipeline.
#include "QueryDataSource.h"

#include "platform/core/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace zreport {

namespace {

// Maps each call of the report's data interface onto the query held by reference, keeping no state
// of its own. Field reads look the field up afresh, so they show the row the cursor stands on at
// that moment, and first() or next() changes what they return. Both value() and displayText() test
// for null first and treat dates apart from the other types.
bool isDateType(zdb::FieldType type) {
    return type == zdb::FieldType::Date || type == zdb::FieldType::DateTime;
}

} // namespace

int QueryDataSource::fieldCount() const {
    return query_.fieldCount();
}

QString QueryDataSource::fieldName(int field) const {
    return query_.field(field).fieldName();
}

FieldType QueryDataSource::fieldType(int field) const {
    switch (query_.field(field).dataType()) {
    case zdb::FieldType::String:
    case zdb::FieldType::Memo:
        return FieldType::String;
    case zdb::FieldType::Integer:
        return FieldType::Integer;
    case zdb::FieldType::Float:
        return FieldType::Float;
    case zdb::FieldType::Date:
    case zdb::FieldType::DateTime:
        return FieldType::DateTime;
    case zdb::FieldType::Boolean:
        return FieldType::Boolean;
    // Such fields still give text: displayText() falls back on asString() for them.
    default:
        return FieldType::Other;
    }
}

void QueryDataSource::first() {
    query_.first();
}

void QueryDataSource::next() {
    query_.next();
}

bool QueryDataSource::eof() const {
    return query_.eof();
}

bool QueryDataSource::isNull(int field) const {
    return query_.field(field).isNull();
}

QVariant QueryDataSource::value(int field) const {
    const zdb::Field &f = query_.field(field);
    // Tested before any conversion, so a null of whatever type comes out as an invalid QVariant.
    if (f.isNull()) {
        return {};
    }
    // The engine's dates are day numbers, not QDateTime.
    if (isDateType(f.dataType())) {
        return f.asDateTime();
    }
    return f.value();
}

QString QueryDataSource::displayText(int field) const {
    const zdb::Field &f = query_.field(field);
    if (f.isNull()) {
        return {};
    }
    // Floats and dates go through the display formatter; for the rest asString() is enough.
    switch (f.dataType()) {
    case zdb::FieldType::Float:
        return zelta::formatFloat(QString(), f.asFloat());
    case zdb::FieldType::Date:
    case zdb::FieldType::DateTime:
        return zelta::formatDateTime(QString(), f.asDateTime());
    default:
        return f.asString();
    }
}

} // namespace zreport
