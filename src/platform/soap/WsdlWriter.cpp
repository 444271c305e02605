// Writing the WSDL 1.1 document of a port's description.
#include "WsdlWriter.h"

#include "platform/soap/Envelope.h"

#include <QXmlStreamWriter>

namespace zsoap::description {

namespace {

// Turns a description model into a WSDL document, streamed in one pass through QXmlStreamWriter.
// write() opens the root, declares the prefixes and calls the section methods in turn: types,
// messages, port type, binding, service. The sections are tied together only by names built from
// the interface and operation names, so a suffix changed in one method must change in the others.
// Whether the port is SOAP or plain HTTP is settled once, in the constructor, and steers the
// sections after that.
constexpr const char *kWsdlSoapNs = "http://schemas.xmlsoap.org/wsdl/soap/";
constexpr const char *kWsdlHttpNs = "http://schemas.xmlsoap.org/wsdl/http/";
constexpr const char *kWsdlMimeNs = "http://schemas.xmlsoap.org/wsdl/mime/";
constexpr const char *kSoapHttpTransport = "http://schemas.xmlsoap.org/soap/http";
// Borrows the model and the interface for its whole life and keeps no output state between calls.
class WsdlWriter {
public:
    explicit WsdlWriter(const DescriptionModel &model)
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
        // Element names are written as literal prefixed strings, so the prefixes declared here
        // must match those used further down, such as "soap:body" or "http:binding".
        w.writeNamespace(QLatin1String(http_ ? kWsdlHttpNs : kWsdlSoapNs),
                         QLatin1String(http_ ? "http" : "soap"));
        if (http_) {
            w.writeNamespace(QLatin1String(kWsdlMimeNs), QStringLiteral("mime"));
        }
        w.writeNamespace(QLatin1String(kXsdNs), QStringLiteral("xsd"));
        // Prefixes also occur inside attribute values, as in type="prefix:Name", which the stream
        // writer does not check. They resolve only because they are declared on the root.
        for (const std::string &ns : m_.namespaces()) {
            w.writeNamespace(nsq(ns), m_.prefixOf(ns));
        }
        w.writeAttribute(QStringLiteral("name"), q(iface_.name()));
        w.writeAttribute(QStringLiteral("targetNamespace"), q(iface_.ns));
        // Written ahead of the sections because WSDL 1.1 puts documentation first among the
        // children of an element.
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
        // A port needs a location even when none is configured; the .invalid domain is reserved
        // and never resolves, so a client cannot reach a wrong host by accident.
        service(w, address.isEmpty() ? QStringLiteral("http://endereco-nao-configurado.invalid/") +
                                           q(iface_.name())
                                     : address);
        w.writeEndElement();
        w.writeEndDocument();
        return out;
    }

private:
    // Qualifies a local name with the interface's own prefix: with prefix "p", "SaveRequest"
    // becomes "p:SaveRequest".
    QString tns(const QString &local) const { return m_.prefixOf(iface_.ns) + u':' + local; }

    // Defines no types inline; the schema only imports one file per namespace. It carries no
    // targetNamespace itself, as a schema may not import its own target namespace.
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
        // The writer leaves an empty element's tag open for attributes, so these must follow
        // before anything else is written.
        w.writeEmptyElement(QStringLiteral("wsdl:part"));
        w.writeAttribute(QStringLiteral("name"), q(name));
        w.writeAttribute(QStringLiteral("type"), m_.typeName(type, itemName));
    }

    // Writes the request and then the response of one operation. For an operation "Save" without a
    // result, SOAP still gets SaveRequest and SaveResponse, while HTTP gets SaveRequest alone.
    // portType() and binding() repeat this condition and must agree with it.
    void messages(QXmlStreamWriter &w, const MethodDecl &op) {
        for (const bool response : {false, true}) {
            if (http_ && response && !op.hasResult) {
                continue; // nothing comes back
            }
            w.writeStartElement(QStringLiteral("wsdl:message"));
            w.writeAttribute(
                QStringLiteral("name"),
                q(op.name) + (response ? QStringLiteral("Response") : QStringLiteral("Request")));
            // Document style has a single part that points to a schema element: "Save" for the
            // request and "SaveResponse" for the response. The parameters themselves are not
            // listed here.
            if (iface_.isDocument()) {
                w.writeEmptyElement(QStringLiteral("wsdl:part"));
                w.writeAttribute(QStringLiteral("name"), QStringLiteral("parameters"));
                w.writeAttribute(
                    QStringLiteral("element"),
                    tns(q(op.name) + (response ? QStringLiteral("Response") : QString())));
            } else if (http_ && response) {
                w.writeEmptyElement(QStringLiteral("wsdl:part"));
                // binding() names this same part in mime:mimeXml, so the two strings must stay
                // equal.
                w.writeAttribute(QStringLiteral("name"), QStringLiteral("Body"));
                // A result with a type description takes the namespace of its canonical type; one
                // without falls back to the interface's namespace.
                const std::string &ns =
                    op.result.type != nullptr ? canonical(op.result.type)->ns : iface_.ns;
                w.writeAttribute(QStringLiteral("element"),
                                 m_.prefixOf(ns) + u':' + q(op.result.xmlName()));
            } else {
                // The result goes ahead of the output parameters.
                if (response && op.hasResult) {
                    const std::string name = iface_.returnName(op);
                    part(w, name, op.result, m_.paramItem(op, name));
                }
                for (const ParamDecl &p : op.params) {
                    // A parameter that is neither In nor Out passes both tests. With a as In, b as
                    // Out and c as neither, the request lists a and c, the response b and c.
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
            // Same condition as in messages(); otherwise the output would refer to a message that
            // was never written.
            if (!http_ || op.hasResult) {
                w.writeEmptyElement(QStringLiteral("wsdl:output"));
                w.writeAttribute(QStringLiteral("message"), tns(q(op.name) + "Response"));
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }

    // The direction is the full element name, "wsdl:input" or "wsdl:output". Literal bodies are
    // described by their schema element, whereas RPC needs the namespace here because it qualifies
    // the wrapper element of the call.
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
        // Consulted only when http_ is set, where a binding other than HttpGet is written as POST.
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
                // Relative to the address in service(): operation "Save" is reached at that
                // address followed by "/Save".
                w.writeAttribute(QStringLiteral("location"), u'/' + q(op.name));
                w.writeStartElement(QStringLiteral("wsdl:input"));
                // GET carries the parameters in the URL, POST as a form in the request body.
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
                // Both directions are unconditional, since messages() writes a response for each
                // SOAP operation, even one without a result.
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
        // Must equal the name given in binding(), the interface name plus "Binding".
        w.writeAttribute(QStringLiteral("binding"), tns(q(iface_.name()) + "Binding"));
        w.writeEmptyElement(QLatin1String(http_ ? "http:address" : "soap:address"));
        w.writeAttribute(QStringLiteral("location"), address);
        w.writeEndElement();
        w.writeEndElement();
    }

    const DescriptionModel &m_;
    const InterfaceRegistration &iface_;
    bool http_;
};

} // namespace

// The writer lives only for this call, so the model need not outlast it.
QByteArray writeWsdl(const DescriptionModel &model, const QString &address) {
    return WsdlWriter(model).write(address);
}

} // namespace zsoap::description
