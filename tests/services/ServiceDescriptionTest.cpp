// The WSDL and schemas made from the declarations against the envelopes the writer makes:
// every request body of every document/literal port is valid by those schemas (checked by
// xmllint), every RPC request carries its encoding attributes, and the WSDL says the binding
// and address each kind of port has.
#include "platform/soap/ServiceDescription.h"

#include "SampleValues.h"
#include "ServicesFixture.h"
#include "platform/soap/Envelope.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

using zsoap::SoapValue;

// The Body's first child as a document of its own: its text cut out unchanged, with the
// namespaces the envelope declares above it declared on it.
QByteArray bodyOf(const QByteArray &envelope) {
    // The reader's offsets count characters, so the cut is made in the decoded text. In the UTF-8
    // bytes a letter such as ç takes two places and the positions would drift.
    const QString text = QString::fromUtf8(envelope);
    QXmlStreamReader r(text);
    QString declarations;
    qint64 begin = -1;
    int depth = 0;
    while (!r.atEnd()) {
        // Taken before the next token is read, so for a start tag it is the position of its
        // opening bracket.
        const qint64 before = r.characterOffset();
        r.readNext();
        // Depth 1 is the Envelope, 2 the Body, 3 the operation. The increment sits in this
        // condition, so it runs for each start element, and the branch below can test the new
        // depth without counting twice.
        if (r.isStartElement() && ++depth == 1) {
            for (const QXmlStreamNamespaceDeclaration &d : r.namespaceDeclarations()) {
                // The reader returns the URI unescaped, so it has to be escaped again before it
                // goes into an attribute.
                declarations += QStringLiteral(" xmlns:%1=\"%2\"")
                                    .arg(d.prefix(), d.namespaceUri().toString().toHtmlEscaped());
            }
        } else if (r.isStartElement() && depth == 3) {
            begin = before;
        } else if (r.isEndElement() && --depth == 2) {
            // The depth returns to 2 when the element opened at depth 3 closes; by now the offset
            // lies just behind its end tag.
            QString body = text.mid(begin, r.characterOffset() - begin);
            // The first blank, slash or bracket ends the element's name, so the declarations land
            // right after it: <x:Op/> becomes <x:Op xmlns:x="..."/>.
            body.insert(body.indexOf(QRegularExpression(QStringLiteral("[ />]"))), declarations);
            return body.toUtf8();
        }
    }
    ADD_FAILURE() << "no body in " << envelope.toStdString();
    return {};
}

class ServiceDescriptionTest : public ServicesFixture {
protected:
    std::vector<SoapValue> argsOf(const zsoap::MethodDecl &m, bool sample) {
        std::vector<SoapValue> args;
        for (const zsoap::ParamDecl &p : m.params) {
            // There is one value per declared parameter, in declared order. Depth 3 lets the
            // samples reach nested classes and arrays.
            args.push_back(sample ? sampleValue(p.type, 3) : zsoap::emptyValueOf(p.type));
        }
        return args;
    }
};

TEST_F(ServiceDescriptionTest, EveryDocumentRequestIsValidByTheSchemas) {
    const zsoap::EnvelopeWriter writer(*interfaces_, *types_);
    int ports = 0;
    for (const zsoap::InterfaceRegistration &port : interfaces_->interfaces()) {
        if (!port.isDocument()) {
            continue;
        }
        SCOPED_TRACE(port.name());
        QTemporaryDir dir;
        const auto files = zsoap::ServiceDescription(port, *types_).files({});
        QString schema;
        for (const zsoap::DescriptionFile &f : files) {
            QFile out(dir.filePath(f.name));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(f.content);
            // Several files come back for a port; the one whose namespace is the port's own is the
            // schema handed to xmllint. The rest go into the same directory.
            if (f.ns == QString::fromStdString(port.ns)) {
                schema = out.fileName();
            }
        }
        ASSERT_FALSE(schema.isEmpty());
        QStringList bodies;
        for (const zsoap::MethodDecl &m : port.decl->methods) {
            // Each operation gives two bodies, for example AtualizarCarga.empty.xml and
            // AtualizarCarga.full.xml, so both the bare and the filled form are validated.
            for (const bool sample : {false, true}) {
                const QString path = dir.filePath(QString::fromStdString(m.name) +
                                                  (sample ? ".full" : ".empty") + ".xml");
                QFile body(path);
                ASSERT_TRUE(body.open(QIODevice::WriteOnly));
                // The file object ends with this pass of the loop, which closes and flushes it, so
                // the body is on disk before xmllint starts.
                body.write(bodyOf(writer.request(port.name(), m.name, argsOf(m, sample))));
                bodies << path;
            }
        }
        QProcess xmllint;
        xmllint.start("xmllint", QStringList{"--noout", "--schema", schema} + bodies);
        // Also false when xmllint could not be started, hence the package name in the message. The
        // limit is two minutes for all bodies of one port.
        ASSERT_TRUE(xmllint.waitForFinished(120000)) << "xmllint (Debian's libxml2-utils)";
        EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().left(4000).toStdString();
        ++ports;
    }
    // Without this count the test would pass even if the loop had skipped each port.
    EXPECT_EQ(ports, 10);
}

TEST_F(ServiceDescriptionTest, EveryRpcRequestSaysItsEncoding) {
    const zsoap::EnvelopeWriter writer(*interfaces_, *types_);
    int operations = 0;
    for (const zsoap::InterfaceRegistration &port : interfaces_->interfaces()) {
        // The HTTP GET and POST ports are not document style either, so the binding has to be
        // tested as well to leave just the RPC ports.
        if (port.isDocument() || port.decl->binding != zsoap::Binding::Soap) {
            continue;
        }
        for (const zsoap::MethodDecl &m : port.decl->methods) {
            SCOPED_TRACE(port.name() + "." + m.name);
            QXmlStreamReader r(writer.request(port.name(), m.name, argsOf(m, false)));
            int depth = 0;
            int params = 0;
            while (!r.atEnd()) {
                r.readNext();
                if (!r.isStartElement()) {
                    // End tags lower the depth; texts and other tokens leave it alone.
                    depth -= r.isEndElement() ? 1 : 0;
                    continue;
                }
                ++depth;
                const QXmlStreamAttributes a = r.attributes();
                // Depth 3 is the operation element and must name the SOAP encoding; depth 4 holds
                // the parameters. Deeper elements are counted in the depth but not checked.
                if (depth == 3) {
                    EXPECT_EQ(a.value(zsoap::kSoapEnvelopeNs, "encodingStyle"),
                              QLatin1String(zsoap::kSoapEncodingNs));
                } else if (depth == 4) {
                    ++params;
                    // An encoded parameter states its type, unless it is nil and has no content to
                    // describe.
                    EXPECT_TRUE(a.hasAttribute(zsoap::kXsiNs, "type") ||
                                a.value(zsoap::kXsiNs, "nil") == QLatin1String("true"))
                        << r.name().toString().toStdString();
                }
            }
            std::size_t sent = 0;
            for (const zsoap::ParamDecl &p : m.params) {
                // The arguments include a value for Out parameters too, but the request must not
                // send them, so they are left out of the expected number.
                sent += p.direction != zsoap::ParamDirection::Out ? 1 : 0;
            }
            EXPECT_EQ(params, static_cast<int>(sent));
            ++operations;
        }
    }
    EXPECT_EQ(operations, 25);
}

// The attribute `name` of the first element called `element` in the WSDL.
QString attributeOf(const QByteArray &wsdl, const QString &element, const QString &name) {
    QXmlStreamReader r(wsdl);
    while (!r.atEnd()) {
        r.readNext();
        // Compared with the prefix, so a WSDL that bound the same namespace to another prefix
        // would not match.
        if (r.isStartElement() && r.qualifiedName() == element) {
            return r.attributes().value(name).toString();
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    // Differs from an empty string, so a missing element can be told from an element without the
    // attribute.
    return QStringLiteral("(none)");
}

TEST_F(ServiceDescriptionTest, WsdlGivesEachKindOfPortItsBindingAndAddress) {
    struct Case {
        const char *port;
        const char *bindingElement;
        const char *attribute;
        const char *value;
        const char *addressElement;
    };
    const Case cases[] = {
        {"ICargas", "soap:binding", "style", "document", "soap:address"},
        {"ISDMCep", "soap:binding", "style", "rpc", "soap:address"},
        {"SiviraFullWebServiceHttpGet", "http:binding", "verb", "GET", "http:address"},
        {"SiviraFullWebServiceHttpPost", "http:binding", "verb", "POST", "http:address"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.port);
        const auto port = interfaces_->find(c.port);
        ASSERT_TRUE(port);
        const zsoap::ServiceDescription description(*port, *types_);
        // The WSDL is the first file of a description. Without an address it gets a host under
        // .invalid, a reserved domain that never resolves, followed by the port's name.
        const QByteArray placeholder = description.files({}).front().content;
        EXPECT_EQ(attributeOf(placeholder, c.bindingElement, c.attribute), c.value);
        EXPECT_EQ(attributeOf(placeholder, c.addressElement, "location"),
                  QStringLiteral("http://endereco-nao-configurado.invalid/") + c.port);
        EXPECT_TRUE(placeholder.contains("não configurado"));
        const QByteArray given = description.files("https://x.example/ws?a=1&b=2").front().content;
        // The ampersand must come back single, which holds only if it was escaped once in the
        // WSDL.
        EXPECT_EQ(attributeOf(given, c.addressElement, "location"), "https://x.example/ws?a=1&b=2");
        EXPECT_FALSE(given.contains("não configurado"));
    }
    // RPC bodies are encoded, with the port's namespace; document ones literal.
    const QByteArray rpc =
        zsoap::ServiceDescription(*interfaces_->find("ISDM"), *types_).files({}).front().content;
    // The first match counts, so these lines describe the first operation of the port.
    EXPECT_EQ(attributeOf(rpc, "soap:body", "use"), "encoded");
    EXPECT_EQ(attributeOf(rpc, "soap:body", "namespace"), "urn:U_SDM-ISDM");
    EXPECT_EQ(attributeOf(rpc, "soap:operation", "soapAction"), "urn:U_SDM-ISDM#AS_ApplyUpdates");
}

} // namespace
