#include "Envelope.h"

#include "platform/soap/InfoText.h"
#include "platform/soap/SimpleValue.h"
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace zsoap {

namespace {

QString q(const std::string &s) {
    return QString::fromStdString(s);
}

// A namespace URI as the XML writer takes it. The writer puts namespace declarations out
// unescaped, so a URI from the settings with '&' or '<' would break the document: every
// namespace goes through here, escaped, which also keeps the writer's prefix look-up exact.
QString nsq(const std::string &uri) {
    return q(uri).toHtmlEscaped();
}

// What the envelope needs of one operation.
struct OperationContext {
    InterfaceRegistration iface;
    const MethodDecl *method = nullptr;
};

OperationContext operationOf(const TInvokableClassRegistry &interfaces,
                             std::string_view interfaceName, std::string_view operation) {
    std::optional<InterfaceRegistration> r = interfaces.find(interfaceName);
    if (!r) {
        throw EnvelopeError("interface not registered: " + std::string(interfaceName));
    }
    if (r->decl->binding != Binding::Soap) {
        throw EnvelopeError(r->name() +
                            " takes no SOAP envelopes: its parameters travel as an HTTP query "
                            "string or form body");
    }
    OperationContext c{std::move(*r), nullptr};
    c.method = c.iface.decl->method(operation);
    if (c.method == nullptr) {
        throw EnvelopeError(c.iface.name() + " has no operation " + std::string(operation));
    }
    return c;
}

// How one parameter or the result travels: name, flags, item name.
struct Part {
    QString name;
    TypeRef type;
    std::uint32_t flags = 0;
    std::string itemName;
};

Part paramPart(const OperationContext &c, const ParamDecl &p) {
    Part part{q(p.name), p.type, 0, {}};
    if (const ParamRegistration *r = c.iface.paramInfo(c.method->name, p.name)) {
        part.flags = r->flags;
        part.itemName = infoValue(r->info, "ArrayItemName");
    }
    return part;
}

Part resultPart(const OperationContext &c) {
    const std::string name = c.iface.returnName(*c.method);
    Part part{q(name), c.method->result, 0, {}};
    if (const ParamRegistration *r = c.iface.paramInfo(c.method->name, name)) {
        part.flags = r->flags;
        part.itemName = infoValue(r->info, "ArrayItemName");
    }
    return part;
}

// Elements of a class with the namespace of the class level that declares each.
std::vector<std::pair<const ElementInfo *, const TypeInfo *>> elementsOf(const TypeInfo &cls) {
    std::vector<const TypeInfo *> chain;
    for (const TypeInfo *t = &cls; t != nullptr; t = t->base) {
        chain.push_back(t);
    }
    std::vector<std::pair<const ElementInfo *, const TypeInfo *>> out;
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
        if (type.builtin == Builtin::None && type.type->kind == TypeKind::Array) {
            w_.writeAttribute(QLatin1String(kXsiNs), QStringLiteral("type"),
                              QStringLiteral("SOAP-ENC:Array"));
            const TypeRef &item = type.type->itemType;
            w_.writeAttribute(QLatin1String(kSoapEncodingNs), QStringLiteral("arrayType"),
                              typeName(item, nullptr) + u'[' + QString::number(v.items.size()) +
                                  u']');
            return;
        }
        const QString name_ = typeName(type, &v);
        if (!name_.isEmpty()) {
            w_.writeAttribute(QLatin1String(kXsiNs), QStringLiteral("type"), name_);
        }
    }

    // The qualified type name of a value: the built-in's under xsd, a registered type under
    // a prefix declared on the current element, a Variant by what it holds.
    QString typeName(const TypeRef &type, const SoapValue *v) {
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
        if (t.ns == ifaceNs_) {
            return QStringLiteral("ns1:") + q(t.xmlName);
        }
        w_.writeNamespace(nsq(t.ns), QStringLiteral("ns2"));
        return QStringLiteral("ns2:") + q(t.xmlName);
    }

    void nil(const QString &ns, const QString &name, const TypeRef &type) {
        w_.writeStartElement(ns, name);
        w_.writeAttribute(QLatin1String(kXsiNs), QStringLiteral("nil"), QStringLiteral("true"));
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
        const bool nillable = (flags & IS_NLBL) != 0;
        if (isSimple(type)) {
            // A required decimal or date-time without a value carries what a new one holds.
            const bool noValue = (type.builtin == Builtin::Decimal && !v.decimal) ||
                                 (type.builtin == Builtin::DateTime && !v.dateTime);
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
        const TypeInfo &t = *type.type;
        switch (t.kind) {
        case TypeKind::Enum:
        case TypeKind::Text:
            break; // simple, written above
        case TypeKind::Array: {
            start(ns, name, type, v);
            const QString itemNs = rpc_ ? QString() : nsq(t.ns);
            if (!itemNs.isEmpty() && !v.items.empty()) {
                w_.writeNamespace(itemNs); // once on the wrapper, not on every item
            }
            const QString item = itemElementName(t, itemName);
            for (const SoapValue &i : v.items) {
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
        std::vector<const std::string *> done;
        for (const auto &[e, owner] : elementsOf(cls)) {
            if ((e->flags & IS_UNQL) != 0 ||
                std::find_if(done.begin(), done.end(),
                             [&](const std::string *n) { return *n == owner->ns; }) != done.end()) {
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
            if (r.isStartDocument() || r.isEndDocument() || r.isDTD()) {
                continue;
            }
            w_.writeCurrentToken(r);
        }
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
QByteArray envelope(const OperationContext &c, const QString &wrapper, Content write) {
    const bool latin1 = isLatin1(c.iface.wsdlEncoding);
    QString xml;
    xml += latin1 ? QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")
                  : QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    {
        QXmlStreamWriter w(&xml);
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
    for (const uint cp : xml.toUcs4()) {
        if (cp <= 0xFF) {
            out.append(static_cast<char>(cp));
        } else {
            out.append("&#" + QByteArray::number(cp) + ";");
        }
    }
    return out;
}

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
    return envelope(c, q(c.method->name), [&](QXmlStreamWriter &w) {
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
    return envelope(c, q(c.method->name) + QStringLiteral("Response"), [&](QXmlStreamWriter &w) {
        Writer writer(w, types_, rpc, c.iface.ns);
        if (c.method->hasResult && result != nullptr) {
            const Part part = resultPart(c);
            writer.element(rpc ? QString() : nsq(c.iface.ns), part.name, part.type, part.flags,
                           part.itemName, *result);
        }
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

namespace {

class Reader {
public:
    Reader(QXmlStreamReader &r, const TRemotableTypeRegistry &types)
        : r_(r)
        , types_(types) {}

    // Positioned on a start element: reads it whole into a value of `type`. `nil` tells
    // whether it was written as nil.
    SoapValue value(const TypeRef &type, const std::string &itemName, bool &nil) {
        nil = r_.attributes().value(QLatin1String(kXsiNs), QStringLiteral("nil")) ==
              QLatin1String("true");
        if (nil) {
            r_.skipCurrentElement();
            return {};
        }
        if (type.builtin == Builtin::Xml) {
            return SoapValue::ofText(innerXml());
        }
        if (type.builtin == Builtin::AnyType) {
            const QString xsiType =
                r_.attributes().value(QLatin1String(kXsiNs), QStringLiteral("type")).toString();
            return variant(xsiType.mid(xsiType.indexOf(u':') + 1), readText());
        }
        if (type.builtin != Builtin::None) {
            return builtin(type.builtin, readText());
        }
        const TypeInfo &t = *type.type;
        switch (t.kind) {
        case TypeKind::Enum:
            try {
                return simpleFromText(type, readText());
            } catch (const std::invalid_argument &e) {
                fail(e.what());
            }
        case TypeKind::Text:
            return SoapValue::ofText(readText());
        case TypeKind::Array: {
            SoapValue out;
            (void)itemName; // items are taken by position, whatever their name
            while (r_.readNextStartElement()) {
                bool itemNil = false;
                out.items.push_back(value(t.itemType, {}, itemNil));
            }
            return out;
        }
        case TypeKind::Class:
            return SoapValue::ofObject(object(t));
        }
        return {};
    }

    [[noreturn]] void fail(const std::string &message) const {
        throw EnvelopeError("line " + std::to_string(r_.lineNumber()) + ": " + message);
    }

private:
    std::unique_ptr<TRemotable> object(const TypeInfo &declared) {
        // The registry's look-up: the first registration of the namespace and name, which
        // is the class with the elements even when the declaration names its alias.
        const TypeInfo *found = types_.findType(declared.ns, declared.xmlName);
        auto o = std::make_unique<TRemotable>(found != nullptr ? *found : declared);
        const auto elements = o->elements();
        while (r_.readNextStartElement()) {
            const ElementInfo *e = nullptr;
            for (const ElementInfo *candidate : elements) {
                if (r_.name() == QLatin1String(candidate->name.c_str())) {
                    e = candidate;
                    break;
                }
            }
            if (e == nullptr) {
                r_.skipCurrentElement(); // an element this declaration does not know
                continue;
            }
            bool nil = false;
            SoapValue v = value(e->type, e->itemName, nil);
            if ((e->flags & IS_UNBD) != 0) {
                o->append(e->name, std::move(v));
            } else if (nil) {
                o->markSpecified(e->name);
            } else {
                o->set(e->name, std::move(v));
            }
        }
        return o;
    }

    QString readText() {
        const QString text = r_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (r_.hasError()) {
            fail(r_.errorString().toStdString());
        }
        return text;
    }

    SoapValue builtin(Builtin b, const QString &text) {
        try {
            return simpleFromText(TypeRef{b, nullptr}, text);
        } catch (const std::invalid_argument &e) {
            fail(e.what());
        }
    }

    // A Variant takes the type its element declares (RPC messages say it), else text.
    SoapValue variant(const QString &xsiType, const QString &text) {
        const Builtin b = builtinFromName(xsiType.toStdString());
        SoapValue v;
        switch (b) {
        case Builtin::Int:
        case Builtin::Short:
        case Builtin::UnsignedByte:
            v.variant = static_cast<int>(builtin(b, text).integer);
            break;
        case Builtin::Long:
            v.variant = builtin(b, text).integer;
            break;
        case Builtin::Boolean:
            v.variant = builtin(b, text).boolean;
            break;
        case Builtin::Double:
            v.variant = builtin(b, text).number;
            break;
        default:
            v.variant = text;
            break;
        }
        return v;
    }

    QString innerXml() {
        QString xml;
        QXmlStreamWriter w(&xml);
        int depth = 0;
        while (!r_.atEnd()) {
            r_.readNext();
            if (r_.isEndElement() && depth == 0) {
                break;
            }
            if (r_.isStartElement()) {
                ++depth;
            } else if (r_.isEndElement()) {
                --depth;
            }
            w.writeCurrentToken(r_);
        }
        return xml;
    }

    QXmlStreamReader &r_;
    const TRemotableTypeRegistry &types_;
};

// Moves the reader onto the Body's first child (the wrapper), turning a fault into an error.
void enterWrapper(QXmlStreamReader &r, const QString &expected) {
    auto failHere = [&r](const std::string &message) {
        throw EnvelopeError("line " + std::to_string(r.lineNumber()) + ": " + message);
    };
    if (!r.readNextStartElement() || r.name() != QLatin1String("Envelope") ||
        r.namespaceUri() != QLatin1String(kSoapEnvelopeNs)) {
        failHere("not a SOAP envelope" +
                 (r.hasError() ? ": " + r.errorString().toStdString() : std::string()));
    }
    while (r.readNextStartElement()) {
        if (r.name() == QLatin1String("Body")) {
            if (!r.readNextStartElement()) {
                failHere("empty SOAP body");
            }
            if (r.name() == QLatin1String("Fault")) {
                QString fault;
                while (r.readNextStartElement()) {
                    if (r.name() == QLatin1String("faultstring")) {
                        fault = r.readElementText();
                    } else {
                        r.skipCurrentElement();
                    }
                }
                throw EnvelopeError("SOAP fault: " + fault.toStdString());
            }
            if (r.name() != expected) {
                failHere("expected " + expected.toStdString() + ", found " +
                         r.name().toString().toStdString());
            }
            return;
        }
        r.skipCurrentElement();
    }
    failHere("no SOAP body");
}

bool isDefaultReturnName(QStringView name) {
    for (const QString &n :
         QString::fromLatin1(TInvokableClassRegistry::kDefaultReturnNames).split(u';')) {
        if (name.compare(n, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

EnvelopeReader::EnvelopeReader(const TInvokableClassRegistry &interfaces,
                               const TRemotableTypeRegistry &types)
    : interfaces_(interfaces)
    , types_(types) {}

std::vector<SoapValue> EnvelopeReader::request(std::string_view interfaceName,
                                               std::string_view operation,
                                               const QByteArray &xml) const {
    const OperationContext c = operationOf(interfaces_, interfaceName, operation);
    QXmlStreamReader r(xml);
    enterWrapper(r, q(c.method->name));
    std::vector<SoapValue> args(c.method->params.size());
    Reader reader(r, types_);
    while (r.readNextStartElement()) {
        bool matched = false;
        for (std::size_t i = 0; i < c.method->params.size(); ++i) {
            const ParamDecl &p = c.method->params[i];
            if (p.direction != ParamDirection::Out && r.name() == QLatin1String(p.name.c_str())) {
                const Part part = paramPart(c, p);
                bool nil = false;
                if ((part.flags & IS_UNBD) != 0) {
                    args[i].items.push_back(reader.value(p.type, part.itemName, nil));
                } else {
                    args[i] = reader.value(p.type, part.itemName, nil);
                }
                matched = true;
                break;
            }
        }
        if (!matched) {
            r.skipCurrentElement();
        }
    }
    if (r.hasError()) {
        reader.fail(r.errorString().toStdString());
    }
    return args;
}

SoapValue EnvelopeReader::response(std::string_view interfaceName, std::string_view operation,
                                   const QByteArray &xml, std::vector<SoapValue> *args) const {
    const OperationContext c = operationOf(interfaces_, interfaceName, operation);
    QXmlStreamReader r(xml);
    enterWrapper(r, q(c.method->name) + QStringLiteral("Response"));
    if (args != nullptr) {
        args->clear();
        args->resize(c.method->params.size());
    }
    SoapValue result;
    Reader reader(r, types_);
    const Part result_ = c.method->hasResult ? resultPart(c) : Part{};
    while (r.readNextStartElement()) {
        bool nil = false;
        if (c.method->hasResult && (r.name() == result_.name || isDefaultReturnName(r.name()))) {
            result = reader.value(result_.type, result_.itemName, nil);
            continue;
        }
        bool matched = false;
        for (std::size_t i = 0; args != nullptr && i < c.method->params.size(); ++i) {
            const ParamDecl &p = c.method->params[i];
            if (p.direction != ParamDirection::In && r.name() == QLatin1String(p.name.c_str())) {
                (*args)[i] = reader.value(p.type, paramPart(c, p).itemName, nil);
                matched = true;
                break;
            }
        }
        if (!matched) {
            r.skipCurrentElement();
        }
    }
    if (r.hasError()) {
        reader.fail(r.errorString().toStdString());
    }
    return result;
}

SoapValue emptyValueOf(const TypeRef &type, int depth) {
    if (type.type == nullptr || type.type->kind != TypeKind::Class || depth <= 0) {
        return {};
    }
    auto o = std::make_unique<TRemotable>(*type.type);
    for (const ElementInfo *e : o->elements()) {
        if (!e->isOptional() && (e->flags & IS_NLBL) == 0 && e->type.type != nullptr &&
            e->type.type->kind == TypeKind::Class) {
            o->set(e->name, emptyValueOf(e->type, depth - 1));
        }
    }
    return SoapValue::ofObject(std::move(o));
}

} // namespace zsoap
