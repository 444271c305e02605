// Writing the XML schema of one namespace of a port's description.
#include "SchemaWriter.h"

#include "platform/soap/Envelope.h"

#include <QXmlStreamWriter>

namespace zsoap::description {

namespace {

// Writes the schema document of one namespace, taking types, names and flags from a
// DescriptionModel. write lays out the root, the imports, the operation wrappers, the result
// elements and the named types in that order. wrappers, array and complex send their sequence
// members through element, so occurrence and form are decided in one place. Each writeStartElement
// needs its own writeEndElement, while writeEmptyElement needs none, and attributes must be
// written right after the element they belong to.
class SchemaWriter {
public:
    SchemaWriter(const DescriptionModel &model, const std::string &ns, bool rpc)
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
        // Arrays of RPC ports use the soapenc and wsdl prefixes in attribute names and values, so
        // both are declared on the root.
        if (rpc_) {
            w.writeNamespace(QLatin1String(kSoapEncodingNs), QStringLiteral("soapenc"));
            w.writeNamespace(QLatin1String(kWsdlNs), QStringLiteral("wsdl"));
        }
        // The prefixes are declared on the root because type names appear inside attribute values,
        // where the stream writer does not add a missing declaration.
        for (const std::string &ns : m_.namespaces()) {
            w.writeNamespace(nsq(ns), m_.prefixOf(ns));
        }
        w.writeAttribute(QStringLiteral("targetNamespace"), q(ns_));
        w.writeAttribute(QStringLiteral("elementFormDefault"), QStringLiteral("qualified"));
        // XML Schema wants imports ahead of the declarations, so both kinds of import are written
        // before any element or type.
        if (rpc_) {
            w.writeEmptyElement(QStringLiteral("xsd:import"));
            w.writeAttribute(QStringLiteral("namespace"), QLatin1String(kSoapEncodingNs));
        }
        for (const std::string &other : m_.namespaces()) {
            // A schema may not import its own target namespace.
            if (other != ns_) {
                w.writeEmptyElement(QStringLiteral("xsd:import"));
                w.writeAttribute(QStringLiteral("namespace"), q(other));
                w.writeAttribute(QStringLiteral("schemaLocation"), m_.fileOf(other));
            }
        }
        // Wrapper elements belong to the interface's namespace and to document ports; the schemas
        // of other namespaces, and of RPC ports, get none.
        if (ns_ == m_.iface().ns && m_.iface().isDocument()) {
            for (const MethodDecl &op : m_.iface().decl->methods) {
                wrappers(w, op);
            }
        }
        // Top-level elements for results that travel as a document of their own, named after the
        // result's type.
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
        // Embedded XML has its content model written inside the element, so it must stay open;
        // other elements just point to a type and are closed at once.
        xml ? w.writeStartElement(QStringLiteral("xsd:element"))
            : w.writeEmptyElement(QStringLiteral("xsd:element"));
        w.writeAttribute(QStringLiteral("name"), q(name));
        if (!xml) {
            w.writeAttribute(QStringLiteral("type"), m_.typeName(type, itemName));
        }
        // With no minOccurs the schema default of 1 applies, so an element is required unless the
        // caller or its flags say otherwise.
        if (optional || (flags & (IS_OPTN | IS_UNBD)) != 0) {
            w.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
        }
        // An unbounded element gets both limits: IS_UNBD with IS_NLBL gives minOccurs 0, maxOccurs
        // unbounded and nillable true.
        if ((flags & IS_UNBD) != 0) {
            w.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
        }
        if ((flags & IS_NLBL) != 0 || type.builtin == Builtin::AnyType) {
            w.writeAttribute(QStringLiteral("nillable"), QStringLiteral("true"));
        }
        // Overrides the elementFormDefault of qualified that write sets on the root.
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
            // Closes the sequence, the complexType and the element opened at the top; xsd:any was
            // written empty and needs no end.
            w.writeEndElement();
            w.writeEndElement();
            w.writeEndElement();
        }
    }

    // The request wrapper carries the in and var parameters, always written; the response
    // the result and the var and out parameters.
    void wrappers(QXmlStreamWriter &w, const MethodDecl &op) {
        // Two rounds, request then response: Autenticar gives the elements Autenticar and
        // AutenticarResponse. An operation without parameters still gets both, with an empty
        // sequence where nothing is carried.
        for (const bool response : {false, true}) {
            w.writeStartElement(QStringLiteral("xsd:element"));
            w.writeAttribute(QStringLiteral("name"),
                             q(op.name) + (response ? QStringLiteral("Response") : QString()));
            w.writeStartElement(QStringLiteral("xsd:complexType"));
            w.writeStartElement(QStringLiteral("xsd:sequence"));
            // The result comes before the parameters in the sequence. Its flags and item name are
            // looked up under its return name, as if it were a parameter.
            if (response && op.hasResult) {
                const std::string name = m_.iface().returnName(op);
                element(w, name, op.result, m_.paramFlags(op, name), m_.paramItem(op, name), true);
            }
            for (const ParamDecl &p : op.params) {
                // A var parameter passes both tests and so appears in both wrappers.
                const bool carried = response ? p.direction != ParamDirection::In
                                              : p.direction != ParamDirection::Out;
                if (carried) {
                    // IS_OPTN is masked out so that it cannot make a request parameter optional;
                    // an unbounded one still gets minOccurs 0. In the response the last argument
                    // makes each parameter optional.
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
        // Enum and Text share one form, a restriction of xsd:string. A type with no enumValues
        // gets the restriction with no values listed.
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
            // The item's type name with "[]" after it: items of type xsd:string give xsd:string[].
            // The attribute is in the wsdl namespace, hence the prefix declared on the root for
            // RPC.
            w.writeAttribute(QStringLiteral("wsdl:arrayType"),
                             m_.typeName(t.itemType, {}) + QStringLiteral("[]"));
            w.writeEndElement();
            w.writeEndElement();
        } else {
            w.writeStartElement(QStringLiteral("xsd:sequence"));
            // Without an item name of its own the array names its items after their type. Items
            // are optional, unbounded and nillable, so an empty array and nil items both fit the
            // schema.
            element(w, st.itemName.empty() ? t.itemType.xmlName() : st.itemName, t.itemType,
                    IS_UNBD | IS_NLBL, {}, true);
            w.writeEndElement();
        }
        w.writeEndElement();
    }

    void complex(QXmlStreamWriter &w, const TypeInfo &t) {
        w.writeStartElement(QStringLiteral("xsd:complexType"));
        w.writeAttribute(QStringLiteral("name"), q(t.xmlName));
        // A derived class wraps its sequence in complexContent and extension. The same test is
        // repeated after the sequence to close the two, and both must agree or the nesting breaks.
        if (t.base != nullptr) {
            w.writeStartElement(QStringLiteral("xsd:complexContent"));
            w.writeStartElement(QStringLiteral("xsd:extension"));
            // typeName takes a TypeRef, so the base is wrapped in one with no builtin.
            w.writeAttribute(QStringLiteral("base"),
                             m_.typeName(TypeRef{Builtin::None, t.base}, {}));
        }
        w.writeStartElement(QStringLiteral("xsd:sequence"));
        for (const ElementInfo &e : t.elements) {
            // Passes false for optional, so a field's occurrence depends on its flags alone.
            element(w, e.name, e.type, e.flags, m_.elementItem(t, e), false);
        }
        w.writeEndElement();
        if (t.base != nullptr) {
            w.writeEndElement();
            w.writeEndElement();
        }
        w.writeEndElement();
    }

    // Both the model and the namespace are held by reference and must outlive the writer;
    // writeSchema keeps to this by using it within one expression.
    const DescriptionModel &m_;
    const std::string &ns_;
    bool rpc_;
};

} // namespace

QByteArray writeSchema(const DescriptionModel &model, const std::string &ns, bool rpc) {
    return SchemaWriter(model, ns, rpc).write();
}

} // namespace zsoap::description
