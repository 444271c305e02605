// Writing and reading SOAP envelopes of registered operations.
#include "Envelope.h"

#include "platform/soap/EnvelopeParts.h"
#include "platform/soap/SimpleValue.h"
#include "platform/soap/TRemotableTypeRegistry.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace zsoap {

using namespace envelope;

namespace {

// Turns the argument and result values of one operation into the bytes of an envelope.
// EnvelopeWriter looks up the operation's registration, and writeEnvelope opens Envelope, Body and
// the wrapper element, then runs a callback that drives a Writer over the parameters.
// Writer::element recurses through single and content for arrays and objects, writing straight
// into the shared stream writer, so the order of calls is the order of the text. The rpc flag runs
// through all of it: RPC messages carry types and unqualified names, document messages carry
// namespaces instead. Encoding comes last, on the finished text.
std::vector<std::pair<const ElementInfo *, const TypeInfo *>> elementsOf(const TypeInfo &cls) {
    std::vector<const TypeInfo *> chain;
    for (const TypeInfo *t = &cls; t != nullptr; t = t->base) {
        chain.push_back(t);
    }
    std::vector<std::pair<const ElementInfo *, const TypeInfo *>> out;
    // The chain was collected from the class up to its root, so walking it backwards yields
    // inherited elements before a class's own. With B derived from A, A's elements come first,
    // each paired with A as the level whose namespace it takes.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const ElementInfo &e : (*it)->elements) {
            out.emplace_back(&e, *it);
        }
    }
    return out;
}

QString itemElementName(const TypeInfo &array, const std::string &explicitName) {
    return q(explicitName.empty() ? array.itemType.xmlName() : explicitName);
}

// The XML Schema type a Variant's value travels as.
const char *variantTypeName(const QVariant &v) {
    // The name has to fit the text that single writes with toString(). A kind without a case, such
    // as a date, is therefore announced as a string.
    switch (v.typeId()) {
    case QMetaType::Bool:
        return "boolean";
    case QMetaType::Int:
    case QMetaType::UInt:
        return "int";
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return "long";
    case QMetaType::Double:
    case QMetaType::Float:
        return "double";
    default:
        return "string";
    }
}

// Writes values into a document that is already open. It keeps references to the stream writer and
// the interface namespace, so both must outlive it, and it relies on writeEnvelope having bound
// the prefixes xsd, xsi, ns1 and, for RPC, SOAP-ENC.
class Writer {
public:
    Writer(QXmlStreamWriter &w, const TRemotableTypeRegistry &types, bool rpc,
           const std::string &ifaceNs)
        : w_(w)
        , types_(types)
        , rpc_(rpc)
        , ifaceNs_(ifaceNs) {}

    // One element or, for an unbounded one, one element per item.
    void element(const QString &ns, const QString &name, const TypeRef &type, std::uint32_t flags,
                 const std::string &itemName, const SoapValue &v) {
        const QString elementNs = (flags & IS_UNQL) != 0 ? QString() : ns;
        // Three items become three sibling elements of the same name with no wrapper around them.
        // An empty list writes nothing, not even a nil element.
        if ((flags & IS_UNBD) != 0) {
            for (const SoapValue &item : v.items) {
                single(elementNs, name, type, flags, itemName, item);
            }
            return;
        }
        single(elementNs, name, type, flags, itemName, v);
    }

private:
    // Opens an element; RPC messages say each element's type (SOAP section 5 encoding).
    void start(const QString &ns, const QString &name, const TypeRef &type, const SoapValue &v) {
        w_.writeStartElement(ns, name);
        if (!rpc_) {
            return;
        }
        // The built-in check comes first because type.type is only followed for registered types.
        // An array of three strings gets arrayType "xsd:string[3]"; the count is that of the
        // items, each of which the Array case in single writes, nil ones included.
        if (type.builtin == Builtin::None && type.type->kind == TypeKind::Array) {
            w_.writeAttribute(QLatin1String(kXsiNs), QStringLiteral("type"),
                              QStringLiteral("SOAP-ENC:Array"));
            const TypeRef &item = type.type->itemType;
            w_.writeAttribute(QLatin1String(kSoapEncodingNs), QStringLiteral("arrayType"),
                              typeName(item, nullptr) + u'[' + QString::number(v.items.size()) +
                                  u']');
            return;
        }
        const QString xsiType = typeName(type, &v);
        if (!xsiType.isEmpty()) {
            w_.writeAttribute(QLatin1String(kXsiNs), QStringLiteral("type"), xsiType);
        }
    }

    // The qualified type name of a value: the built-in's under xsd, a registered type under
    // a prefix declared on the current element, a Variant by what it holds.
    QString typeName(const TypeRef &type, const SoapValue *v) {
        // With a value at hand its content decides, so a Variant holding a double gives
        // "xsd:double". Without one, as for the item type of an array, the items may differ and
        // only anyType fits them all.
        if (type.builtin == Builtin::AnyType) {
            return v != nullptr ? QStringLiteral("xsd:") + q(variantTypeName(v->variant))
                                : QStringLiteral("xsd:anyType");
        }
        if (type.builtin == Builtin::Xml) {
            return {};
        }
        if (type.builtin != Builtin::None) {
            return QStringLiteral("xsd:") + QLatin1String(builtinName(type.builtin));
        }
        const TypeInfo &t = *type.type;
        // Both sides are unescaped URIs here; comparing with the result of nsq() would miss a
        // match for a URI containing '&'.
        if (t.ns == ifaceNs_) {
            return QStringLiteral("ns1:") + q(t.xmlName);
        }
        // The declaration goes onto the start tag that is still open, so this must run after
        // writeStartElement and before any content. Callers evaluate typeName before their
        // writeAttribute call begins, which puts the declaration ahead of the attribute using it.
        // A nested element may bind ns2 to another URI for its own subtree.
        w_.writeNamespace(nsq(t.ns), QStringLiteral("ns2"));
        return QStringLiteral("ns2:") + q(t.xmlName);
    }

    void nil(const QString &ns, const QString &name, const TypeRef &type) {
        w_.writeStartElement(ns, name);
        w_.writeAttribute(QLatin1String(kXsiNs), QStringLiteral("nil"), QStringLiteral("true"));
        // A nil array is announced under its registered type name here, not as SOAP-ENC:Array,
        // because there are no items to count.
        if (rpc_ && type.builtin != Builtin::AnyType && type.builtin != Builtin::Xml) {
            w_.writeAttribute(QLatin1String(kXsiNs), QStringLiteral("type"),
                              typeName(type, nullptr));
        }
        w_.writeEndElement();
    }

    void text(const QString &ns, const QString &name, const TypeRef &type, const SoapValue &v,
              const QString &value) {
        start(ns, name, type, v);
        w_.writeCharacters(value);
        w_.writeEndElement();
    }

    void single(const QString &ns, const QString &name, const TypeRef &type, std::uint32_t flags,
                const std::string &itemName, const SoapValue &v) {
        // isNil counts only together with IS_NLBL. A nil value of an element that is not nillable
        // goes on to the cases below and is written as an empty one of its type.
        const bool nillable = (flags & IS_NLBL) != 0;
        if (v.isNil && nillable) {
            nil(ns, name, type);
            return;
        }
        if (isSimple(type)) {
            // A required decimal or date-time without a value carries what a new one holds.
            const bool noValue = (type.builtin == Builtin::Decimal && !v.decimal) ||
                                 (type.builtin == Builtin::DateTime && !v.dateTime);
            // A decimal or date-time can lack its value without isNil being set, so a nillable one
            // becomes nil here too. An empty string has no such check and stays an element with
            // empty text.
            noValue &&nillable ? nil(ns, name, type) : text(ns, name, type, v, simpleText(type, v));
            return;
        }
        switch (type.builtin) {
        case Builtin::AnyType:
            if (v.variant.isNull()) {
                // An empty Variant: nil in RPC messages, where every parameter says its type.
                (nillable || rpc_) ? nil(ns, name, type) : w_.writeEmptyElement(ns, name);
            } else {
                text(ns, name, type, v, v.variant.toString());
            }
            return;
        case Builtin::Xml:
            embedded(ns, name, v.text);
            return;
        default:
            break;
        }
        // Safe to follow only at this point: simple built-ins, Variants and XML have all returned
        // above, so what remains is a registered type.
        const TypeInfo &t = *type.type;
        switch (t.kind) {
        case TypeKind::Enum:
        case TypeKind::Text:
            break; // simple, written above
        case TypeKind::Array: {
            start(ns, name, type, v);
            // In document messages the items belong to the array type's namespace, which may
            // differ from the namespace of the wrapper element around them.
            const QString itemNs = rpc_ ? QString() : nsq(t.ns);
            if (!itemNs.isEmpty() && !v.items.empty()) {
                w_.writeNamespace(itemNs); // once on the wrapper, not on every item
            }
            const QString item = itemElementName(t, itemName);
            for (const SoapValue &i : v.items) {
                // Items are always nillable, so a nil one keeps its place instead of vanishing:
                // "a", nil gives two elements, the second with xsi:nil. The explicit item name
                // applies to this level only; an array nested inside uses its own default.
                single(itemNs, item, t.itemType, IS_NLBL, {}, i);
            }
            w_.writeEndElement();
            return;
        }
        case TypeKind::Class:
            if (!v.object) {
                nillable ? nil(ns, name, type) : w_.writeEmptyElement(ns, name);
                return;
            }
            start(ns, name, type, v);
            // Must come between start and content, while the start tag is open. Otherwise the
            // stream writer would declare a missing namespace again on each child element.
            declareNamespaces(v.object->classInfo());
            content(*v.object);
            w_.writeEndElement();
            return;
        }
    }

    // The namespaces of a class's elements, declared once on the element that holds them.
    void declareNamespaces(const TypeInfo &cls) {
        if (rpc_) {
            return;
        }
        // Pointers avoid copying the URIs, but the search compares their text, because two levels
        // of a class can hold equal URIs in separate strings.
        std::vector<const std::string *> done;
        for (const auto &[e, owner] : elementsOf(cls)) {
            const std::string &ns = owner->ns;
            if ((e->flags & IS_UNQL) != 0 ||
                std::find_if(done.begin(), done.end(),
                             [&ns](const std::string *n) { return *n == ns; }) != done.end()) {
                continue;
            }
            done.push_back(&owner->ns);
            w_.writeNamespace(nsq(owner->ns));
        }
    }

    void content(const TRemotable &o) {
        for (const auto &[e, owner] : elementsOf(o.classInfo())) {
            if (!o.isSpecified(e->name)) {
                continue; // optional and never assigned
            }
            // A name set on the element itself wins; only for an array without one is the registry
            // asked. If that gives nothing either, itemElementName falls back to the item type's
            // XML name.
            std::string item = e->itemName;
            if (item.empty() && e->type.type != nullptr && e->type.type->kind == TypeKind::Array) {
                item = types_.itemNameOf(&o.classInfo(), e->name);
            }
            element(rpc_ ? QString() : nsq(owner->ns), q(e->name), e->type, e->flags, item,
                    o.value(e->name));
        }
    }

    // An XML document carried inside an element, copied token by token.
    void embedded(const QString &ns, const QString &name, const QString &xml) {
        w_.writeStartElement(ns, name);
        QXmlStreamReader r(xml);
        while (!r.atEnd()) {
            r.readNext();
            // Only the document's content may be copied. A second XML declaration or a DTD is not
            // allowed inside an element, and passing on the end of the document would make the
            // stream writer close every open element, the envelope included.
            if (r.isStartDocument() || r.isEndDocument() || r.isDTD()) {
                continue;
            }
            w_.writeCurrentToken(r);
        }
        // The loop also ends on a parse error, so reaching its end proves nothing by itself. The
        // exception abandons the whole envelope, with the part already copied.
        if (r.hasError()) {
            throw EnvelopeError("element " + name.toStdString() +
                                " carries malformed XML: " + r.errorString().toStdString());
        }
        w_.writeEndElement();
    }

    QXmlStreamWriter &w_;
    const TRemotableTypeRegistry &types_;
    bool rpc_;
    const std::string &ifaceNs_; // bound to the prefix ns1 on the envelope
};

bool isLatin1(const std::string &encoding) {
    return QString::fromStdString(encoding).compare(QLatin1String("ISO-8859-1"),
                                                    Qt::CaseInsensitive) == 0;
}

// Envelope start, the body's wrapper element, `write` for its content, and the encoding.
template <typename Content>
QByteArray writeEnvelope(const OperationContext &c, const QString &wrapper, Content write) {
    const bool latin1 = isLatin1(c.iface.wsdlEncoding);
    QString xml;
    // Written by hand because the stream writer only fills a string and cannot know the encoding
    // chosen at the end; the two must agree.
    xml += latin1 ? QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")
                  : QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    {
        QXmlStreamWriter w(&xml);
        // Namespaces declared before the first element land on Envelope. The xsi:type values use
        // these prefixes as plain text that the stream writer does not check, so renaming one here
        // means renaming it in Writer as well.
        w.writeNamespace(QLatin1String(kSoapEnvelopeNs), QStringLiteral("SOAP-ENV"));
        w.writeNamespace(QLatin1String(kXsdNs), QStringLiteral("xsd"));
        w.writeNamespace(QLatin1String(kXsiNs), QStringLiteral("xsi"));
        w.writeNamespace(nsq(c.iface.ns), QStringLiteral("ns1"));
        const bool rpc = !c.iface.isDocument();
        if (rpc) {
            w.writeNamespace(QLatin1String(kSoapEncodingNs), QStringLiteral("SOAP-ENC"));
        }
        w.writeStartElement(QLatin1String(kSoapEnvelopeNs), QStringLiteral("Envelope"));
        w.writeStartElement(QLatin1String(kSoapEnvelopeNs), QStringLiteral("Body"));
        w.writeStartElement(nsq(c.iface.ns), wrapper);
        if (rpc) {
            w.writeAttribute(QLatin1String(kSoapEnvelopeNs), QStringLiteral("encodingStyle"),
                             QLatin1String(kSoapEncodingNs));
        }
        // The callback must close each element it opens, since the three calls after it close
        // wrapper, Body and Envelope purely by position.
        write(w);
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndElement();
    }
    if (!latin1) {
        return xml.toUtf8();
    }
    // Characters beyond Latin-1 travel as character references.
    QByteArray out;
    out.reserve(xml.size());
    // Going through UCS-4 joins surrogate pairs, so each character yields one reference. U+00E9
    // stays the single byte E9, U+20AC becomes "&#8364;" and U+1F600 becomes "&#128512;".
    for (const uint cp : xml.toUcs4()) {
        if (cp <= 0xFF) {
            out.append(static_cast<char>(cp));
        } else {
            out.append("&#" + QByteArray::number(cp) + ";");
        }
    }
    return out;
}

// The count includes out parameters although request does not send them, because arguments and
// parameters are matched by index.
void checkArgs(const OperationContext &c, const std::vector<SoapValue> &args) {
    if (args.size() != c.method->params.size()) {
        throw EnvelopeError(c.method->name + " takes " + std::to_string(c.method->params.size()) +
                            " parameters, got " + std::to_string(args.size()));
    }
}

} // namespace

EnvelopeWriter::EnvelopeWriter(const TInvokableClassRegistry &interfaces,
                               const TRemotableTypeRegistry &types)
    : interfaces_(interfaces)
    , types_(types) {}

QByteArray EnvelopeWriter::request(std::string_view interfaceName, std::string_view operation,
                                   const std::vector<SoapValue> &args) const {
    const OperationContext c = operationOf(interfaces_, interfaceName, operation);
    checkArgs(c, args);
    const bool rpc = !c.iface.isDocument();
    return writeEnvelope(c, q(c.method->name), [&](QXmlStreamWriter &w) {
        Writer writer(w, types_, rpc, c.iface.ns);
        for (std::size_t i = 0; i < args.size(); ++i) {
            const ParamDecl &p = c.method->params[i];
            if (p.direction == ParamDirection::Out) {
                continue;
            }
            const Part part = paramPart(c, p);
            writer.element(rpc ? QString() : nsq(c.iface.ns), part.name, part.type,
                           part.flags & ~static_cast<std::uint32_t>(IS_OPTN), part.itemName,
                           args[i]);
        }
    });
}

QByteArray EnvelopeWriter::response(std::string_view interfaceName, std::string_view operation,
                                    const SoapValue *result,
                                    const std::vector<SoapValue> &args) const {
    const OperationContext c = operationOf(interfaces_, interfaceName, operation);
    const bool rpc = !c.iface.isDocument();
    return writeEnvelope(
        c, q(c.method->name) + QStringLiteral("Response"), [&](QXmlStreamWriter &w) {
            Writer writer(w, types_, rpc, c.iface.ns);
            if (c.method->hasResult && result != nullptr) {
                const Part part = resultPart(c);
                writer.element(rpc ? QString() : nsq(c.iface.ns), part.name, part.type, part.flags,
                               part.itemName, *result);
            }
            // No count check here: a shorter list simply ends the loop early, and values beyond
            // the last parameter are ignored. The index still advances past in parameters, so args
            // keeps a slot for each of them.
            for (std::size_t i = 0; i < c.method->params.size() && i < args.size(); ++i) {
                const ParamDecl &p = c.method->params[i];
                if (p.direction == ParamDirection::In) {
                    continue;
                }
                const Part part = paramPart(c, p);
                writer.element(rpc ? QString() : nsq(c.iface.ns), part.name, part.type, part.flags,
                               part.itemName, args[i]);
            }
        });
}

SoapValue emptyValueOf(const TypeRef &type, int depth) {
    // The depth limit ends the recursion for a class that requires itself: with depth 2 it gives
    // two nested objects, the inner one holding an empty value. Simple types and arrays get an
    // empty value at once.
    if (type.type == nullptr || type.type->kind != TypeKind::Class || depth <= 0) {
        return {};
    }
    auto o = std::make_unique<TRemotable>(*type.type);
    for (const ElementInfo *e : o->elements()) {
        // Optional and nillable elements are left alone, as they can be absent or nil. That also
        // stops the recursion early in many self-referring types.
        if (!e->isOptional() && (e->flags & IS_NLBL) == 0 && e->type.type != nullptr &&
            e->type.type->kind == TypeKind::Class) {
            o->set(e->name, emptyValueOf(e->type, depth - 1));
        }
    }
    return SoapValue::ofObject(std::move(o));
}

} // namespace zsoap
