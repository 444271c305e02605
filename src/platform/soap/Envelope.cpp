// Writing and reading SOAP envelopes of registered operations.
#include "Envelope.h"

#include "platform/soap/InfoText.h"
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

QString formatDouble(double v) {
    if (std::isnan(v)) {
        return QStringLiteral("NaN");
    }
    if (std::isinf(v)) {
        return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    }
    return QString::number(v, 'g', std::numeric_limits<double>::max_digits10);
}

class Writer {
public:
    Writer(QXmlStreamWriter &w, const TRemotableTypeRegistry &types, bool rpc)
        : w_(w)
        , types_(types)
        , rpc_(rpc) {}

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
    void nil(const QString &ns, const QString &name) {
        w_.writeStartElement(ns, name);
        w_.writeAttribute(QLatin1String(kXsiNs), QStringLiteral("nil"), QStringLiteral("true"));
        w_.writeEndElement();
    }

    void empty(const QString &ns, const QString &name, bool nillable) {
        if (nillable) {
            nil(ns, name);
        } else {
            w_.writeEmptyElement(ns, name);
        }
    }

    void text(const QString &ns, const QString &name, const QString &value) {
        w_.writeTextElement(ns, name, value);
    }

    void single(const QString &ns, const QString &name, const TypeRef &type, std::uint32_t flags,
                const std::string &itemName, const SoapValue &v) {
        const bool nillable = (flags & IS_NLBL) != 0;
        switch (type.builtin) {
        case Builtin::String:
            text(ns, name, v.text);
            return;
        case Builtin::Int:
        case Builtin::Long:
        case Builtin::Short:
        case Builtin::UnsignedByte:
            text(ns, name, QString::number(v.integer));
            return;
        case Builtin::Boolean:
            text(ns, name, v.boolean ? QStringLiteral("true") : QStringLiteral("false"));
            return;
        case Builtin::Double:
            text(ns, name, formatDouble(v.number));
            return;
        case Builtin::Decimal:
            v.decimal ? text(ns, name, v.decimal->DecimalString()) : empty(ns, name, nillable);
            return;
        case Builtin::DateTime:
            v.dateTime ? text(ns, name, v.dateTime->NativeToXS()) : empty(ns, name, nillable);
            return;
        case Builtin::AnyType:
            v.variant.isNull() ? empty(ns, name, nillable) : text(ns, name, v.variant.toString());
            return;
        case Builtin::Xml:
            embedded(ns, name, v.text);
            return;
        case Builtin::None:
            break;
        }
        const TypeInfo &t = *type.type;
        switch (t.kind) {
        case TypeKind::Enum:
        case TypeKind::Text:
            text(ns, name, v.text);
            return;
        case TypeKind::Array: {
            w_.writeStartElement(ns, name);
            const QString itemNs = rpc_ ? QString() : q(t.ns);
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
                empty(ns, name, nillable);
                return;
            }
            w_.writeStartElement(ns, name);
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
            w_.writeNamespace(q(owner->ns));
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
            element(rpc_ ? QString() : q(owner->ns), q(e->name), e->type, e->flags, item,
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
        w.writeNamespace(q(c.iface.ns), QStringLiteral("ns1"));
        w.writeStartElement(QLatin1String(kSoapEnvelopeNs), QStringLiteral("Envelope"));
        w.writeStartElement(QLatin1String(kSoapEnvelopeNs), QStringLiteral("Body"));
        w.writeStartElement(q(c.iface.ns), wrapper);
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
        Writer writer(w, types_, rpc);
        for (std::size_t i = 0; i < args.size(); ++i) {
            const ParamDecl &p = c.method->params[i];
            if (p.direction == ParamDirection::Out) {
                continue;
            }
            const Part part = paramPart(c, p);
            writer.element(rpc ? QString() : q(c.iface.ns), part.name, part.type,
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
        Writer writer(w, types_, rpc);
        if (c.method->hasResult && result != nullptr) {
            const Part part = resultPart(c);
            writer.element(rpc ? QString() : q(c.iface.ns), part.name, part.type, part.flags,
                           part.itemName, *result);
        }
        for (std::size_t i = 0; i < c.method->params.size() && i < args.size(); ++i) {
            const ParamDecl &p = c.method->params[i];
            if (p.direction == ParamDirection::In) {
                continue;
            }
            const Part part = paramPart(c, p);
            writer.element(rpc ? QString() : q(c.iface.ns), part.name, part.type, part.flags,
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
        if (type.builtin != Builtin::None) {
            return builtin(type.builtin, readText());
        }
        const TypeInfo &t = *type.type;
        switch (t.kind) {
        case TypeKind::Enum: {
            const QString text = readText();
            const std::string id = text.toStdString();
            if (std::find(t.enumValues.begin(), t.enumValues.end(), id) == t.enumValues.end()) {
                fail(t.xmlName + " has no value '" + id + "'");
            }
            return SoapValue::ofText(text);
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
        bool ok = true;
        SoapValue v;
        switch (b) {
        case Builtin::String:
            v.text = text;
            break;
        case Builtin::Int:
        case Builtin::Long:
        case Builtin::Short:
        case Builtin::UnsignedByte:
            v.integer = text.trimmed().toLongLong(&ok);
            break;
        case Builtin::Boolean: {
            const QString t = text.trimmed();
            ok = t == QLatin1String("true") || t == QLatin1String("false") ||
                 t == QLatin1String("1") || t == QLatin1String("0");
            v.boolean = t == QLatin1String("true") || t == QLatin1String("1");
            break;
        }
        case Builtin::Double: {
            const QString t = text.trimmed();
            if (t == QLatin1String("INF")) {
                v.number = std::numeric_limits<double>::infinity();
            } else if (t == QLatin1String("-INF")) {
                v.number = -std::numeric_limits<double>::infinity();
            } else if (t == QLatin1String("NaN")) {
                v.number = std::numeric_limits<double>::quiet_NaN();
            } else {
                v.number = t.toDouble(&ok);
            }
            break;
        }
        case Builtin::Decimal:
        case Builtin::DateTime:
            try {
                if (b == Builtin::Decimal) {
                    v.decimal = std::make_unique<TXSDecimal>(text);
                } else {
                    v.dateTime = std::make_unique<TXSDateTime>(text);
                }
            } catch (const std::invalid_argument &e) {
                fail(e.what());
            }
            break;
        case Builtin::AnyType:
            v.variant = text;
            break;
        case Builtin::Xml:
        case Builtin::None:
            break;
        }
        if (!ok) {
            fail(std::string("not a valid ") + builtinName(b) + ": '" + text.toStdString() + "'");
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
