// The text of a simple value (a built-in scalar, an enumeration or a text type) as messages
// carry it, and back. One home for these forms, so that an envelope, a form body and the
// command-line's JSON agree on every digit.
#pragma once

#include "platform/soap/TRemotable.h"

#include <QString>

namespace zsoap {

// Scalars, enumerations and text types; not arrays, classes, Variants or embedded XML.
bool isSimple(const TypeRef &type);

// The value's lexical form. A decimal, date-time or enumeration without a value gives what a
// new one holds (zero, the zero date-time, the first value).
QString simpleText(const TypeRef &type, const SoapValue &v);

// The value of a lexical form. Throws std::invalid_argument naming the type when the text is
// not one (enumerations: when the type has no such value).
SoapValue simpleFromText(const TypeRef &type, const QString &text);

// The values an integer type (int, long, short, unsignedByte) holds, by XML Schema.
struct IntegerRange {
    qint64 min;
    qint64 max;
};
IntegerRange integerRange(Builtin b);

// A double as XML Schema writes it: shortest exact digits, INF, -INF, NaN.
QString formatDouble(double v);

} // namespace zsoap
