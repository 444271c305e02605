// Operation values to JSON and back.
#include "ValueJson.h"

#include "platform/soap/Envelope.h"
#include "platform/soap/SimpleValue.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zsoapcli {

using zsoap::Builtin;
using zsoap::SoapValue;
using zsoap::TypeKind;
using zsoap::TypeRef;

namespace {

// Converts operation values to and from JSON, driven by the type registry. paramsToJson and
// paramsFromJson walk an operation's parameters and hand each value, with its type and element
// flags, to toJson or fromJson. These two peel off lists one level at a time, then branch to the
// simple, Variant, XML or object converters, and the object converters call back into them for
// each element. On the way in, a path grows with each key and index, and the first value that does
// not fit ends the conversion with a ValueJsonError that starts with that path.
[[noreturn]] void bad(const QString &path, const QString &what) {
    // The two-argument arg() fills both places in one pass, so a "%1" inside a key or a message is
    // left as it is.
    throw ValueJsonError(QStringLiteral("%1: %2").arg(path, what).toStdString());
}

QJsonValue variantToJson(const QVariant &v) {
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return QJsonValue::Null;
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return v.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    default:
        return v.toString();
    }
}

// fromJson deals with null before calling this, so a null never reaches the text fallback.
QVariant variantFromJson(const QJsonValue &j) {
    if (j.isBool()) {
        return j.toBool();
    }
    if (j.isDouble()) {
        const double d = j.toDouble();
        // A whole number within int range becomes an int and the rest stay doubles: 3.0 gives int
        // 3, while 2.5 and 3000000000 remain doubles. The range test must come before the cast,
        // which is undefined for a value that int cannot hold.
        if (d == std::floor(d) && std::abs(d) <= std::numeric_limits<int>::max()) {
            return static_cast<int>(d);
        }
        return d;
    }
    return j.toString();
}

QJsonValue simpleToJson(const TypeRef &type, const SoapValue &v) {
    switch (type.builtin) {
    case Builtin::Int:
    case Builtin::Long:
    case Builtin::Short:
    case Builtin::UnsignedByte:
        return v.integer;
    case Builtin::Boolean:
        return v.boolean;
    case Builtin::Double:
        // JSON has no infinities or NaN, so these go out as text; simpleFromJson takes them back
        // through its text branch.
        return std::isfinite(v.number) ? QJsonValue(v.number)
                                       : QJsonValue(zsoap::formatDouble(v.number));
    case Builtin::Decimal:
        return v.decimal ? QJsonValue(v.decimal->decimalString()) : QJsonValue::Null;
    case Builtin::DateTime:
        return v.dateTime ? QJsonValue(v.dateTime->nativeToXs()) : QJsonValue::Null;
    default:
        return v.text;
    }
}

SoapValue simpleFromJson(const TypeRef &type, const QJsonValue &j, const QString &path) {
    const QString typeName = QString::fromStdString(type.xmlName());
    switch (type.builtin) {
    case Builtin::Int:
    case Builtin::Long:
    case Builtin::Short:
    case Builtin::UnsignedByte: {
        // toInteger() gives 0 for a value that is not a whole number, so comparing it with the
        // double catches the fraction: 2.5 gives 0, and 0 differs from 2.5. The isDouble() test is
        // still needed, because a string also gives 0 from both calls.
        const qint64 n = j.toInteger();
        if (!j.isDouble() || static_cast<double>(n) != j.toDouble()) {
            bad(path, QStringLiteral("esperado um número inteiro (%1)").arg(typeName));
        }
        // JSON numbers are doubles: past 2^53 the one written need not be the one read.
        constexpr qint64 kExact = qint64(1) << 53;
        const zsoap::IntegerRange range = zsoap::integerRange(type.builtin);
        // Two limits apply, the type's own range and 2^53 either side of zero, both inclusive. The
        // message shows the tighter one at each end, which is the interval that is really
        // accepted.
        if (n < range.min || n > range.max || n > kExact || n < -kExact) {
            bad(path, QStringLiteral("%1 está fora do intervalo de %2 (%3 a %4)")
                          .arg(QString::number(j.toDouble(), 'g', 17), typeName)
                          .arg(std::max(range.min, -kExact))
                          .arg(std::min(range.max, kExact)));
        }
        return SoapValue::ofInteger(n);
    }
    case Builtin::Boolean:
        if (!j.isBool()) {
            bad(path, QStringLiteral("esperado true ou false"));
        }
        return SoapValue::ofBoolean(j.toBool());
    case Builtin::Double:
        if (j.isDouble()) {
            return SoapValue::ofDouble(j.toDouble());
        }
        break; // "INF", "-INF", "NaN" as text
    default:
        break;
    }
    // What gets here travels as text: a decimal or date-time given as a JSON number is refused,
    // not converted, so its digits never pass through a double.
    if (!j.isString()) {
        bad(path, QStringLiteral("esperado um texto (%1)").arg(typeName));
    }
    try {
        // The library's parser reports bad text with std::invalid_argument, which is turned into a
        // ValueJsonError here so that the caller also learns the path.
        return zsoap::simpleFromText(type, j.toString());
    } catch (const std::invalid_argument &e) {
        bad(path, QString::fromStdString(e.what()));
    }
}

QJsonValue objectToJson(const zsoap::TRemotable &o) {
    QJsonObject out;
    for (const zsoap::ElementInfo *e : o.elements()) {
        // Unassigned elements are left out altogether, which keeps "absent" apart from an assigned
        // nil, written as null. QJsonObject sorts its keys, so the output does not follow the
        // order of the elements.
        if (o.isAssigned(e->name)) {
            out.insert(QString::fromStdString(e->name),
                       toJson(e->type, e->flags, o.value(e->name)));
        }
    }
    return out;
}

std::unique_ptr<zsoap::TRemotable> objectFromJson(const zsoap::TypeInfo &cls, const QJsonValue &j,
                                                  const QString &path) {
    if (!j.isObject()) {
        bad(path,
            QStringLiteral("esperado um objeto (%1)").arg(QString::fromStdString(cls.xmlName)));
    }
    auto o = std::make_unique<zsoap::TRemotable>(cls);
    const QJsonObject obj = j.toObject();
    const std::vector<const zsoap::ElementInfo *> elements = o->elements();
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const std::string name = it.key().toStdString();
        const zsoap::ElementInfo *e = nullptr;
        for (const zsoap::ElementInfo *candidate : elements) {
            if (candidate->name == name) {
                e = candidate;
            }
        }
        const QString at = path + u'.' + it.key();
        // An unknown key is an error, so a misspelt element name cannot silently drop out of the
        // request.
        if (e == nullptr) {
            bad(at, QStringLiteral("%1 não tem o elemento %2")
                        .arg(QString::fromStdString(cls.xmlName), it.key()));
        }
        if (it.value().isNull()) {
            // This throws when the element cannot be null, so markSpecified is reached only for
            // one that can.
            refuseNull(e->type, e->flags, at);
            o->markSpecified(name); // nil
            continue;
        }
        SoapValue v = fromJson(e->type, e->flags, it.value(), at);
        if ((e->flags & zsoap::IS_UNBD) != 0) {
            // An unbounded element arrives from fromJson as one value holding the items, and is
            // stored by appending them one by one. An empty list would append nothing and look the
            // same as an absent key, hence the explicit mark.
            if (v.items.empty()) {
                o->markSpecified(name); // present, with no item
            }
            for (SoapValue &item : v.items) {
                o->append(name, std::move(item));
            }
        } else {
            o->set(name, std::move(v));
        }
    }
    return o;
}

} // namespace

void refuseNull(const TypeRef &type, std::uint32_t flags, const QString &path) {
    // What the writer can send for an empty value: nil for a nillable element, an empty
    // element for an object or a Variant; anything else would go out as 0, false or "".
    const bool object = type.builtin == Builtin::AnyType ||
                        (type.type != nullptr && type.type->kind == TypeKind::Class);
    // The exemption covers classes and Variants, not arrays: null for an array element passes only
    // if the element is nillable, though an empty list [] is accepted either way.
    if ((flags & zsoap::IS_NLBL) == 0 && !object) {
        bad(path, QStringLiteral("null não é aceito: o elemento (%1) não é nillable")
                      .arg(QString::fromStdString(type.xmlName())));
    }
}

// The order of the tests matters. Unbounded comes first, because such a value keeps its content in
// items; the flag is then cleared for each item, or the recursion would look for a list again
// inside every one. The builtin kinds are settled before type.type is dereferenced, as only arrays
// and classes are expected to get that far.
QJsonValue toJson(const TypeRef &type, std::uint32_t flags, const SoapValue &v) {
    if ((flags & zsoap::IS_UNBD) != 0) {
        QJsonArray items;
        for (const SoapValue &item : v.items) {
            items.append(toJson(type, flags & ~static_cast<std::uint32_t>(zsoap::IS_UNBD), item));
        }
        return items;
    }
    if (v.isNil) {
        return QJsonValue::Null;
    }
    if (zsoap::isSimple(type)) {
        return simpleToJson(type, v);
    }
    if (type.builtin == Builtin::AnyType) {
        return variantToJson(v.variant);
    }
    if (type.builtin == Builtin::Xml) {
        return v.text;
    }
    if (type.type->kind == TypeKind::Array) {
        QJsonArray items;
        for (const SoapValue &item : v.items) {
            // Items start with fresh flags: passing on the array element's own would carry over
            // settings that belong to the element and not to its items.
            items.append(toJson(type.type->itemType, zsoap::IS_NLBL, item));
        }
        return items;
    }
    return v.object ? objectToJson(*v.object) : QJsonValue(QJsonValue::Null);
}

// Mirrors toJson, with null tested first so that refuseNull sees the flags of the element itself.
// For smp.Pontos[2].Codigo, the object converter adds ".Pontos", the list loop adds "[2]" and the
// object converter, called for that item, adds ".Codigo".
SoapValue fromJson(const TypeRef &type, std::uint32_t flags, const QJsonValue &j,
                   const QString &path) {
    if (j.isNull()) {
        refuseNull(type, flags, path);
        SoapValue nil;
        nil.isNil = true;
        return nil;
    }
    const bool unbounded = (flags & zsoap::IS_UNBD) != 0;
    if (unbounded || (type.type != nullptr && type.type->kind == TypeKind::Array)) {
        if (!j.isArray()) {
            bad(path, QStringLiteral("esperada uma lista"));
        }
        // An unbounded element repeats its own type, while an array type names a separate item
        // type. An unbounded element of an array type therefore takes a list of lists: this level
        // uses up the flag and the recursive call handles the array.
        const TypeRef &itemType = unbounded ? type : type.type->itemType;
        const QJsonArray list = j.toArray();
        SoapValue out;
        for (qsizetype i = 0; i < list.size(); ++i) {
            // Array items are nillable; inline items as nillable as their element.
            const std::uint32_t itemFlags =
                unbounded ? flags & ~static_cast<std::uint32_t>(zsoap::IS_UNBD) : zsoap::IS_NLBL;
            out.items.push_back(
                fromJson(itemType, itemFlags, list[i], path + QStringLiteral("[%1]").arg(i)));
        }
        return out;
    }
    if (zsoap::isSimple(type)) {
        return simpleFromJson(type, j, path);
    }
    if (type.builtin == Builtin::AnyType) {
        SoapValue v;
        v.variant = variantFromJson(j);
        return v;
    }
    if (type.builtin == Builtin::Xml) {
        if (!j.isString()) {
            bad(path, QStringLiteral("esperado um texto (XML)"));
        }
        return SoapValue::ofText(j.toString());
    }
    // Only class types are left at this point, so type.type must be set.
    return SoapValue::ofObject(objectFromJson(*type.type, j, path));
}

namespace {

std::uint32_t paramFlags(const zsoap::InterfaceRegistration &iface, const zsoap::MethodDecl &m,
                         const std::string &name) {
    const zsoap::ParamRegistration *r = iface.paramInfo(m.name, name);
    // Without a registration the flags are 0, so the parameter is neither unbounded nor nillable,
    // and a null passes only for an object or a Variant.
    return r != nullptr ? r->flags : 0;
}

} // namespace

QJsonObject paramsToJson(const zsoap::InterfaceRegistration &iface, const zsoap::MethodDecl &m,
                         const std::vector<SoapValue> &args, const SoapValue *result) {
    QJsonObject out;
    // A null result pointer is what selects the request form, so an operation's response can be
    // printed here only with a result value.
    const bool request = result == nullptr;
    if (!request) {
        const std::string name = iface.returnName(m);
        out.insert(QString::fromStdString(name),
                   toJson(m.result, paramFlags(iface, m, name), *result));
    }
    // args is matched to the parameters by position, with out parameters counted too. If it is
    // shorter than the declaration, the parameters past its end get no key.
    for (std::size_t i = 0; i < m.params.size() && i < args.size(); ++i) {
        const zsoap::ParamDecl &p = m.params[i];
        const bool carried = request ? p.direction != zsoap::ParamDirection::Out
                                     : p.direction != zsoap::ParamDirection::In;
        if (carried) {
            out.insert(QString::fromStdString(p.name),
                       toJson(p.type, paramFlags(iface, m, p.name), args[i]));
        }
    }
    return out;
}

std::vector<SoapValue> paramsFromJson(const zsoap::InterfaceRegistration &iface,
                                      const zsoap::MethodDecl &m, const QJsonObject &o) {
    // All keys are checked before any value is converted, so an unknown name is reported ahead of
    // a bad value. An out parameter counts as unknown here, since a request does not carry it.
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool known = false;
        for (const zsoap::ParamDecl &p : m.params) {
            known = known || (QString::fromStdString(p.name) == it.key() &&
                              p.direction != zsoap::ParamDirection::Out);
        }
        if (!known) {
            bad(it.key(), QStringLiteral("%1 não tem o parâmetro de entrada %2")
                              .arg(QString::fromStdString(m.name), it.key()));
        }
    }
    std::vector<SoapValue> args;
    // Out parameters get a slot as well, filled with the empty value, so that args[i] stays in
    // step with m.params[i] as paramsToJson expects. A missing key also gets the empty value and
    // skips refuseNull, unlike a key written as null.
    for (const zsoap::ParamDecl &p : m.params) {
        const QString key = QString::fromStdString(p.name);
        args.push_back(o.contains(key)
                           ? fromJson(p.type, paramFlags(iface, m, p.name), o.value(key), key)
                           : zsoap::emptyValueOf(p.type));
    }
    return args;
}

} // namespace zsoapcli
