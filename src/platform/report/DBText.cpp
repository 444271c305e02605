// Text of pipeline fields.
#include "platform/report/DBText.h"

#include "platform/core/DisplayFormat.h"
#include "platform/report/PrintContext.h"

namespace zreport {

// Null gives an empty text before the format is looked at, so it never prints as a formatted zero.
QString formatFieldValue(const FieldValue &value, const QString &format) {
    if (value.isNull) {
        return {};
    }
    if (format.isEmpty()) {
        return value.text;
    }
    switch (value.type) {
    case FieldType::Float:
    case FieldType::Integer:
        return zelta::formatFloat(format, value.value.toDouble());
    case FieldType::DateTime:
        return zelta::formatDateTime(format, value.value.toDouble());
    // A format on the remaining types has no effect; Generator::bindFields() counts them as
    // unformatted, so their text is in the snapshot.
    default:
        return value.text;
    }
}

QString DBText::text(const PrintContext &context) const {
    return formatFieldValue(context.field(slot_), format_);
}

} // namespace zreport
