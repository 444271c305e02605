#include "ServiceDescription.h"

#include "platform/soap/Envelope.h"
#include "platform/soap/InfoText.h"
#include "platform/soap/TRemotableTypeRegistry.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <algorithm>
#include <map>

namespace zsoap {

namespace {

constexpr const char *kWsdlNs = "http://schemas.xmlsoap.org/wsdl/";
constexpr const char *kWsdlSoapNs = "http://schemas.xmlsoap.org/wsdl/soap/";
constexpr const char *kWsdlHttpNs = "http://schemas.xmlsoap.org/wsdl/http/";
constexpr const char *kWsdlMimeNs = "http://schemas.xmlsoap.org/wsdl/mime/";
constexpr const char *kSoapHttpTransport = "http://schemas.xmlsoap.org/soap/http";

QString q(const std::string &s) {
    return QString::fromStdString(s);
}

// The writer puts namespace declarations out unescaped (see the envelope writer).
QString nsq(const std::string &uri) {
    return q(uri).toHtmlEscaped();
}

// An alias under its aliased type's name is that type on the wire.
const TypeInfo *canonical(const TypeInfo *t) {
    while (t->isAlias && t->base != nullptr && t->base->xmlName == t->xmlName &&
           t->base->ns == t->ns) {
        t = t->base;
    }
    return t;
}

// A type the schemas define. An array written with an item name other than its item type's
// is a type of its own ("ArrayOfX.Item"), since the item element's name is part of the type.
struct SchemaType {
    const TypeInfo *type = nullptr;
    std::string itemName; // arrays: the item element's name when not the default

    std::string name() const {
        return itemName.empty() ? type->xmlName : type->xmlName + "." + itemName;
    }
};

// What the port's messages use: namespaces in first-use order, the types of each, the
// global elements an HTTP port answers with.
class Model {
public:
    Model(const InterfaceRegistration &iface, const TRemotableTypeRegistry &types)
        : iface_(iface)
        , types_(types) {
        addNamespace(iface.ns);
        for (const MethodDecl &m : iface.decl->methods) {
            for (const ParamDecl &p : m.params) {
                use(p.type, paramItem(m, p.name));
            }
            if (m.hasResult) {
                use(m.result, paramItem(m, iface.returnName(m)));
                if (iface.decl->binding != Binding::Soap) {
                    addResultElement(m.result);
                }
            }
        }
    }

    const InterfaceRegistration &iface() const { return iface_; }
    const std::vector<std::string> &namespaces() const { return namespaces_; }
    const std::vector<SchemaType> &typesOf(const std::string &ns) const {
        static const std::vector<SchemaType> none;
        const auto it = typesByNs_.find(ns);
        return it == typesByNs_.end() ? none : it->second;
    }
    const std::vector<TypeRef> &resultElementsOf(const std::string &ns) const {
        static const std::vector<TypeRef> none;
        const auto it = resultsByNs_.find(ns);
        return it == resultsByNs_.end() ? none : it->second;
    }

    QString prefixOf(const std::string &ns) const {
        const auto it = std::find(namespaces_.begin(), namespaces_.end(), ns);
        return QStringLiteral("n%1").arg(it - namespaces_.begin());
    }

    QString fileOf(const std::string &ns) const {
        QString name = q(ns);
        name.remove(QRegularExpression(QStringLiteral("^[a-z]+:(//)?")));
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]+")), QStringLiteral("_"));
        while (name.endsWith(u'_')) {
            name.chop(1);
        }
        return name + QStringLiteral(".xsd");
    }

    // The qualified name of a type as the schemas call it.
    QString typeName(const TypeRef &r, const std::string &itemName) const {
        if (r.type == nullptr) {
            return QStringLiteral("xsd:") +
                   QLatin1String(r.builtin == Builtin::Xml ? "anyType" : builtinName(r.builtin));
        }
        const SchemaType t = schemaType(r, itemName);
        return prefixOf(t.type->ns) + u':' + q(t.name());
    }

    // The item name an array element of `owner` is written with.
    std::string elementItem(const TypeInfo &owner, const ElementInfo &e) const {
        return e.itemName.empty() ? types_.itemNameOf(&owner, e.name) : e.itemName;
    }

    std::string paramItem(const MethodDecl &m, const std::string &param) const {
        const ParamRegistration *r = iface_.paramInfo(m.name, param);
        return r != nullptr ? infoValue(r->info, "ArrayItemName") : std::string();
    }

    std::uint32_t paramFlags(const MethodDecl &m, const std::string &param) const {
        const ParamRegistration *r = iface_.paramInfo(m.name, param);
        return r != nullptr ? r->flags : 0;
    }

private:
    SchemaType schemaType(const TypeRef &r, const std::string &itemName) const {
        SchemaType t{canonical(r.type), {}};
        if (t.type->kind == TypeKind::Array && itemName != t.type->itemType.xmlName()) {
            t.itemName = itemName;
        }
        return t;
    }

    void addNamespace(const std::string &ns) {
        if (std::find(namespaces_.begin(), namespaces_.end(), ns) == namespaces_.end()) {
            namespaces_.push_back(ns);
        }
    }

    void addResultElement(const TypeRef &r) {
        const std::string &ns = r.type != nullptr ? canonical(r.type)->ns : iface_.ns;
        std::vector<TypeRef> &list = resultsByNs_[ns];
        const std::string name = r.xmlName();
        if (std::none_of(list.begin(), list.end(),
                         [&](const TypeRef &o) { return o.xmlName() == name; })) {
            list.push_back(r);
        }
    }

    void use(const TypeRef &r, const std::string &itemName) {
        if (r.type == nullptr) {
            return;
        }
        const SchemaType t = schemaType(r, itemName);
        addNamespace(t.type->ns);
        std::vector<SchemaType> &list = typesByNs_[t.type->ns];
        const std::string name = t.name();
        if (std::any_of(list.begin(), list.end(),
                        [&](const SchemaType &o) { return o.name() == name; })) {
            return;
        }
        list.push_back(t);
        if (t.type->base != nullptr) {
            use(TypeRef{Builtin::None, t.type->base}, {});
        }
        if (t.type->kind == TypeKind::Array) {
            use(t.type->itemType, {});
        }
        for (const ElementInfo &e : t.type->elements) {
            use(e.type, elementItem(*t.type, e));
        }
    }

    const InterfaceRegistration &iface_;
    const TRemotableTypeRegistry &types_;
    std::vector<std::string> namespaces_;
    std::map<std::string, std::vector<SchemaType>> typesByNs_;
    std::map<std::string, std::vector<TypeRef>> resultsByNs_;
};

// One schema: the types of a namespace and, for a document port's own namespace, the
// operations' wrapper elements.
class SchemaWriter {
public:
    SchemaWriter(const Model &model, const std::string &ns, bool rpc)
        : m_(model)
        , ns_(ns)
        , rpc_(rpc) {}

    QByteArray write() {
        QByteArray out;
        QXmlStreamWriter w(&out);
        w.setAutoFormatting(true);
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("xsd:schema"));
        w.writeNamespace(QLatin1String(kXsdNs), QStringLiteral("xsd"));
        if (rpc_) {
            w.writeNamespace(QLatin1String(kSoapEncodingNs), QStringLiteral("soapenc"));
            w.writeNamespace(QLatin1String(kWsdlNs), QStringLiteral("wsdl"));
        }
        for (const std::string &ns : m_.namespaces()) {
            w.writeNamespace(nsq(ns), m_.prefixOf(ns));
        }
        w.writeAttribute(QStringLiteral("targetNamespace"), q(ns_));
        w.writeAttribute(QStringLiteral("elementFormDefault"), QStringLiteral("qualified"));
        if (rpc_) {
            w.writeEmptyElement(QStringLiteral("xsd:import"));
            w.writeAttribute(QStringLiteral("namespace"), QLatin1String(kSoapEncodingNs));
        }
        for (const std::string &other : m_.namespaces()) {
            if (other != ns_) {
                w.writeEmptyElement(QStringLiteral("xsd:import"));
                w.writeAttribute(QStringLiteral("namespace"), q(other));
                w.writeAttribute(QStringLiteral("schemaLocation"), m_.fileOf(other));
            }
        }
        if (ns_ == m_.iface().ns && m_.iface().isDocument()) {
            for (const MethodDecl &op : m_.iface().decl->methods) {
                wrappers(w, op);
            }
        }
        for (const TypeRef &r : m_.resultElementsOf(ns_)) {
            w.writeEmptyElement(QStringLiteral("xsd:element"));
            w.writeAttribute(QStringLiteral("name"), q(r.xmlName()));
            w.writeAttribute(QStringLiteral("type"), m_.typeName(r, {}));
            w.writeAttribute(QStringLiteral("nillable"), QStringLiteral("true"));
        }
        for (const SchemaType &t : m_.typesOf(ns_)) {
            type(w, t);
        }
        w.writeEndElement();
        w.writeEndDocument();
        return out;
    }

private:
    // One element of a sequence, with the occurrence and form its flags give.
    void element(QXmlStreamWriter &w, const std::string &name, const TypeRef &type,
                 std::uint32_t flags, const std::string &itemName, bool optional) {
        const bool xml = type.builtin == Builtin::Xml;
        xml ? w.writeStartElement(QStringLiteral("xsd:element"))
            : w.writeEmptyElement(QStringLiteral("xsd:element"));
        w.writeAttribute(QStringLiteral("name"), q(name));
        if (!xml) {
            w.writeAttribute(QStringLiteral("type"), m_.typeName(type, itemName));
        }
        if (optional || (flags & (IS_OPTN | IS_UNBD)) != 0) {
            w.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
        }
        if ((flags & IS_UNBD) != 0) {
            w.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
        }
        if ((flags & IS_NLBL) != 0 || type.builtin == Builtin::AnyType) {
            w.writeAttribute(QStringLiteral("nillable"), QStringLiteral("true"));
        }
        if ((flags & IS_UNQL) != 0) {
            w.writeAttribute(QStringLiteral("form"), QStringLiteral("unqualified"));
        }
        if (xml) {
            // An embedded document: any content, taken as it comes.
            w.writeStartElement(QStringLiteral("xsd:complexType"));
            w.writeStartElement(QStringLiteral("xsd:sequence"));
            w.writeEmptyElement(QStringLiteral("xsd:any"));
            w.writeAttribute(QStringLiteral("processContents"), QStringLiteral("skip"));
            w.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
            w.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
            w.writeEndElement();
            w.writeEndElement();
            w.writeEndElement();
        }
    }

    // The request wrapper carries the in and var parameters, always written; the response
    // the result and the var and out parameters.
    void wrappers(QXmlStreamWriter &w, const MethodDecl &op) {
        for (const bool response : {false, true}) {
            w.writeStartElement(QStringLiteral("xsd:element"));
            w.writeAttribute(QStringLiteral("name"),
                             q(op.name) + (response ? QStringLiteral("Response") : QString()));
            w.writeStartElement(QStringLiteral("xsd:complexType"));
            w.writeStartElement(QStringLiteral("xsd:sequence"));
            if (response && op.hasResult) {
                const std::string name = m_.iface().returnName(op);
                element(w, name, op.result, m_.paramFlags(op, name), m_.paramItem(op, name), true);
            }
            for (const ParamDecl &p : op.params) {
                const bool carried = response ? p.direction != ParamDirection::In
                                              : p.direction != ParamDirection::Out;
                if (carried) {
                    element(w, p.name, p.type,
                            m_.paramFlags(op, p.name) & ~static_cast<std::uint32_t>(IS_OPTN),
                            m_.paramItem(op, p.name), response);
                }
            }
            w.writeEndElement();
            w.writeEndElement();
            w.writeEndElement();
        }
    }

    void type(QXmlStreamWriter &w, const SchemaType &st) {
        const TypeInfo &t = *st.type;
        switch (t.kind) {
        case TypeKind::Enum:
        case TypeKind::Text:
            w.writeStartElement(QStringLiteral("xsd:simpleType"));
            w.writeAttribute(QStringLiteral("name"), q(t.xmlName));
            w.writeStartElement(QStringLiteral("xsd:restriction"));
            w.writeAttribute(QStringLiteral("base"), QStringLiteral("xsd:string"));
            for (const std::string &v : t.enumValues) {
                w.writeEmptyElement(QStringLiteral("xsd:enumeration"));
                w.writeAttribute(QStringLiteral("value"), q(v));
            }
            w.writeEndElement();
            w.writeEndElement();
            return;
        case TypeKind::Array:
            array(w, st);
            return;
        case TypeKind::Class:
            complex(w, t);
            return;
        }
    }

    void array(QXmlStreamWriter &w, const SchemaType &st) {
        const TypeInfo &t = *st.type;
        w.writeStartElement(QStringLiteral("xsd:complexType"));
        w.writeAttribute(QStringLiteral("name"), q(st.name()));
        if (rpc_) {
            // Section 5 arrays: SOAP-ENC:Array with the item type in arrayType.
            w.writeStartElement(QStringLiteral("xsd:complexContent"));
            w.writeStartElement(QStringLiteral("xsd:restriction"));
            w.writeAttribute(QStringLiteral("base"), QStringLiteral("soapenc:Array"));
            w.writeEmptyElement(QStringLiteral("xsd:attribute"));
            w.writeAttribute(QStringLiteral("ref"), QStringLiteral("soapenc:arrayType"));
            w.writeAttribute(QStringLiteral("wsdl:arrayType"),
                             m_.typeName(t.itemType, {}) + QStringLiteral("[]"));
            w.writeEndElement();
            w.writeEndElement();
        } else {
            w.writeStartElement(QStringLiteral("xsd:sequence"));
            element(w, st.itemName.empty() ? t.itemType.xmlName() : st.itemName, t.itemType,
                    IS_UNBD | IS_NLBL, {}, true);
            w.writeEndElement();
        }
        w.writeEndElement();
    }

    void complex(QXmlStreamWriter &w, const TypeInfo &t) {
        w.writeStartElement(QStringLiteral("xsd:complexType"));
        w.writeAttribute(QStringLiteral("name"), q(t.xmlName));
        if (t.base != nullptr) {
            w.writeStartElement(QStringLiteral("xsd:complexContent"));
            w.writeStartElement(QStringLiteral("xsd:extension"));
            w.writeAttribute(QStringLiteral("base"),
                             m_.typeName(TypeRef{Builtin::None, t.base}, {}));
        }
        w.writeStartElement(QStringLiteral("xsd:sequence"));
        for (const ElementInfo &e : t.elements) {
            element(w, e.name, e.type, e.flags, m_.elementItem(t, e), false);
        }
        w.writeEndElement();
        if (t.base != nullptr) {
            w.writeEndElement();
            w.writeEndElement();
        }
        w.writeEndElement();
    }

    const Model &m_;
    const std::string &ns_;
    bool rpc_;
};

} // namespace

namespace {

class WsdlWriter {
public:
    explicit WsdlWriter(const Model &model)
        : m_(model)
        , iface_(model.iface())
        , http_(iface_.decl->binding != Binding::Soap) {}

    QByteArray write(const QString &address) {
        QByteArray out;
        QXmlStreamWriter w(&out);
        w.setAutoFormatting(true);
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("wsdl:definitions"));
        w.writeNamespace(QLatin1String(kWsdlNs), QStringLiteral("wsdl"));
        w.writeNamespace(QLatin1String(http_ ? kWsdlHttpNs : kWsdlSoapNs),
                         QLatin1String(http_ ? "http" : "soap"));
        if (http_) {
            w.writeNamespace(QLatin1String(kWsdlMimeNs), QStringLiteral("mime"));
        }
        w.writeNamespace(QLatin1String(kXsdNs), QStringLiteral("xsd"));
        for (const std::string &ns : m_.namespaces()) {
            w.writeNamespace(nsq(ns), m_.prefixOf(ns));
        }
        w.writeAttribute(QStringLiteral("name"), q(iface_.name()));
        w.writeAttribute(QStringLiteral("targetNamespace"), q(iface_.ns));
        if (address.isEmpty()) {
            w.writeTextElement(QStringLiteral("wsdl:documentation"),
                               QStringLiteral("Endereço do serviço não configurado: defina a "
                                              "chave %1 do grupo [Endpoints] nas configurações "
                                              "da instalação.")
                                   .arg(q(iface_.name())));
        }
        types(w);
        for (const MethodDecl &op : iface_.decl->methods) {
            messages(w, op);
        }
        portType(w);
        binding(w);
        service(w, address.isEmpty() ? QStringLiteral("http://endereco-nao-configurado.invalid/") +
                                           q(iface_.name())
                                     : address);
        w.writeEndElement();
        w.writeEndDocument();
        return out;
    }

private:
    QString tns(const QString &local) const { return m_.prefixOf(iface_.ns) + u':' + local; }

    void types(QXmlStreamWriter &w) {
        w.writeStartElement(QStringLiteral("wsdl:types"));
        w.writeStartElement(QStringLiteral("xsd:schema"));
        for (const std::string &ns : m_.namespaces()) {
            w.writeEmptyElement(QStringLiteral("xsd:import"));
            w.writeAttribute(QStringLiteral("namespace"), q(ns));
            w.writeAttribute(QStringLiteral("schemaLocation"), m_.fileOf(ns));
        }
        w.writeEndElement();
        w.writeEndElement();
    }

    void part(QXmlStreamWriter &w, const std::string &name, const TypeRef &type,
              const std::string &itemName) {
        w.writeEmptyElement(QStringLiteral("wsdl:part"));
        w.writeAttribute(QStringLiteral("name"), q(name));
        w.writeAttribute(QStringLiteral("type"), m_.typeName(type, itemName));
    }

    void messages(QXmlStreamWriter &w, const MethodDecl &op) {
        for (const bool response : {false, true}) {
            if (http_ && response && !op.hasResult) {
                continue; // nothing comes back
            }
            w.writeStartElement(QStringLiteral("wsdl:message"));
            w.writeAttribute(
                QStringLiteral("name"),
                q(op.name) + (response ? QStringLiteral("Response") : QStringLiteral("Request")));
            if (iface_.isDocument()) {
                w.writeEmptyElement(QStringLiteral("wsdl:part"));
                w.writeAttribute(QStringLiteral("name"), QStringLiteral("parameters"));
                w.writeAttribute(
                    QStringLiteral("element"),
                    tns(q(op.name) + (response ? QStringLiteral("Response") : QString())));
            } else if (http_ && response) {
                w.writeEmptyElement(QStringLiteral("wsdl:part"));
                w.writeAttribute(QStringLiteral("name"), QStringLiteral("Body"));
                const std::string &ns =
                    op.result.type != nullptr ? canonical(op.result.type)->ns : iface_.ns;
                w.writeAttribute(QStringLiteral("element"),
                                 m_.prefixOf(ns) + u':' + q(op.result.xmlName()));
            } else {
                if (response && op.hasResult) {
                    const std::string name = iface_.returnName(op);
                    part(w, name, op.result, m_.paramItem(op, name));
                }
                for (const ParamDecl &p : op.params) {
                    if (response ? p.direction != ParamDirection::In
                                 : p.direction != ParamDirection::Out) {
                        part(w, p.name, p.type, m_.paramItem(op, p.name));
                    }
                }
            }
            w.writeEndElement();
        }
    }

    void portType(QXmlStreamWriter &w) {
        w.writeStartElement(QStringLiteral("wsdl:portType"));
        w.writeAttribute(QStringLiteral("name"), q(iface_.name()));
        for (const MethodDecl &op : iface_.decl->methods) {
            w.writeStartElement(QStringLiteral("wsdl:operation"));
            w.writeAttribute(QStringLiteral("name"), q(op.name));
            w.writeEmptyElement(QStringLiteral("wsdl:input"));
            w.writeAttribute(QStringLiteral("message"), tns(q(op.name) + "Request"));
            if (!http_ || op.hasResult) {
                w.writeEmptyElement(QStringLiteral("wsdl:output"));
                w.writeAttribute(QStringLiteral("message"), tns(q(op.name) + "Response"));
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }

    void soapBody(QXmlStreamWriter &w, const char *direction) {
        w.writeStartElement(QLatin1String(direction));
        w.writeEmptyElement(QStringLiteral("soap:body"));
        if (iface_.isDocument()) {
            w.writeAttribute(QStringLiteral("use"), QStringLiteral("literal"));
        } else {
            w.writeAttribute(QStringLiteral("use"), QStringLiteral("encoded"));
            w.writeAttribute(QStringLiteral("encodingStyle"), QLatin1String(kSoapEncodingNs));
            w.writeAttribute(QStringLiteral("namespace"), q(iface_.ns));
        }
        w.writeEndElement();
    }

    void binding(QXmlStreamWriter &w) {
        const bool get = iface_.decl->binding == Binding::HttpGet;
        w.writeStartElement(QStringLiteral("wsdl:binding"));
        w.writeAttribute(QStringLiteral("name"), q(iface_.name()) + QStringLiteral("Binding"));
        w.writeAttribute(QStringLiteral("type"), tns(q(iface_.name())));
        if (http_) {
            w.writeEmptyElement(QStringLiteral("http:binding"));
            w.writeAttribute(QStringLiteral("verb"),
                             get ? QStringLiteral("GET") : QStringLiteral("POST"));
        } else {
            w.writeEmptyElement(QStringLiteral("soap:binding"));
            w.writeAttribute(QStringLiteral("style"), iface_.isDocument()
                                                          ? QStringLiteral("document")
                                                          : QStringLiteral("rpc"));
            w.writeAttribute(QStringLiteral("transport"), QLatin1String(kSoapHttpTransport));
        }
        for (const MethodDecl &op : iface_.decl->methods) {
            w.writeStartElement(QStringLiteral("wsdl:operation"));
            w.writeAttribute(QStringLiteral("name"), q(op.name));
            if (http_) {
                w.writeEmptyElement(QStringLiteral("http:operation"));
                w.writeAttribute(QStringLiteral("location"), u'/' + q(op.name));
                w.writeStartElement(QStringLiteral("wsdl:input"));
                if (get) {
                    w.writeEmptyElement(QStringLiteral("http:urlEncoded"));
                } else {
                    w.writeEmptyElement(QStringLiteral("mime:content"));
                    w.writeAttribute(QStringLiteral("type"),
                                     QStringLiteral("application/x-www-form-urlencoded"));
                }
                w.writeEndElement();
                if (op.hasResult) {
                    w.writeStartElement(QStringLiteral("wsdl:output"));
                    w.writeEmptyElement(QStringLiteral("mime:mimeXml"));
                    w.writeAttribute(QStringLiteral("part"), QStringLiteral("Body"));
                    w.writeEndElement();
                }
            } else {
                w.writeEmptyElement(QStringLiteral("soap:operation"));
                w.writeAttribute(QStringLiteral("soapAction"), q(soapActionOf(iface_, op.name)));
                soapBody(w, "wsdl:input");
                soapBody(w, "wsdl:output");
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }

    void service(QXmlStreamWriter &w, const QString &address) {
        w.writeStartElement(QStringLiteral("wsdl:service"));
        w.writeAttribute(QStringLiteral("name"), q(iface_.name()) + QStringLiteral("Service"));
        w.writeStartElement(QStringLiteral("wsdl:port"));
        w.writeAttribute(QStringLiteral("name"), q(iface_.name()) + QStringLiteral("Port"));
        w.writeAttribute(QStringLiteral("binding"), tns(q(iface_.name()) + "Binding"));
        w.writeEmptyElement(QLatin1String(http_ ? "http:address" : "soap:address"));
        w.writeAttribute(QStringLiteral("location"), address);
        w.writeEndElement();
        w.writeEndElement();
    }

    const Model &m_;
    const InterfaceRegistration &iface_;
    bool http_;
};

} // namespace

ServiceDescription::ServiceDescription(const InterfaceRegistration &iface,
                                       const TRemotableTypeRegistry &types)
    : iface_(iface)
    , types_(types) {}

std::vector<DescriptionFile> ServiceDescription::files(const QString &address) const {
    const Model model(iface_, types_);
    std::vector<DescriptionFile> out;
    out.push_back(
        {q(iface_.name()) + QStringLiteral(".wsdl"), {}, WsdlWriter(model).write(address)});
    const bool rpc = !iface_.isDocument() && iface_.decl->binding == Binding::Soap;
    for (const std::string &ns : model.namespaces()) {
        out.push_back({model.fileOf(ns), q(ns), SchemaWriter(model, ns, rpc).write()});
    }
    return out;
}

} // namespace zsoap
