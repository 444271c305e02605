// Envelopes written from the registrations and read back: presence of optional elements,
// nil for required nillable values, inline repeated elements, unqualified names, the
// ISO-8859-1 port, the order of extended types, a round trip of one request and one response
// per port, faults and bad values, and the destruction order of an object graph.
#include "platform/soap/Envelope.h"

#include "SampleValues.h"
#include "ServicesFixture.h"
#include "platform/soap/HttpForm.h"
#include "platform/soap/MessageBounds.h"

#include <QXmlStreamReader>

namespace {

using zsoap::SoapValue;
using zsoap::TRemotable;

// Local names (with namespace) of the children of the first element called `parent`.
std::vector<std::pair<QString, QString>> childrenOf(const QByteArray &xml, const QString &parent) {
    // Only the first element with that local name is looked at, whatever its namespace, and the
    // reader stops after it. A parent that is not found gives an empty list without failing here,
    // as long as the XML is well formed, so callers have to check the size or the names.
    QXmlStreamReader r(xml);
    std::vector<std::pair<QString, QString>> out;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == parent) {
            while (r.readNextStartElement()) {
                out.emplace_back(r.name().toString(), r.namespaceUri().toString());
                // Moves past the whole child, so that grandchildren are not listed as children.
                r.skipCurrentElement();
            }
            break;
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return out;
}

// Drops the namespaces but keeps order and repeats, so a test can compare wire order and inline
// repetition with a plain list of names.
std::vector<QString> namesOf(const std::vector<std::pair<QString, QString>> &children) {
    std::vector<QString> names;
    for (const auto &c : children) {
        names.push_back(c.first);
    }
    return names;
}

// The attribute xsi:nil of the first element called `name`.
QString nilOf(const QByteArray &xml, const QString &name) {
    // Three outcomes are kept apart: the attribute's text, an empty string when the element is
    // there without the attribute, and "(absent)" when there is no such element. A check against
    // "" therefore also proves that the element was written.
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == name) {
            return r.attributes().value(QLatin1String(zsoap::kXsiNs), "nil").toString();
        }
    }
    return QStringLiteral("(absent)");
}

// Types are looked up in set_ to build the objects, while messages are written and read through
// interfaces_ and types_.
class EnvelopeTest : public ServicesFixture {
protected:
    // Looks up by class name, which can differ from the name on the wire: the class
    // RetornoBuscaSMP2 has the XML name RetornoBuscaSMP.
    const zsoap::TypeInfo &type(const char *unit, const char *className) {
        const zsoap::TypeInfo *t = set_->unit(unit)->typeByClassName(className);
        EXPECT_NE(t, nullptr) << className;
        return *t;
    }

    QByteArray request(const char *port, const char *op, std::vector<SoapValue> args) {
        // A new writer is made for each call, so two requests in one test share no writer state.
        return zsoap::EnvelopeWriter(*interfaces_, *types_).request(port, op, args);
    }
};

// An initializer_list hands out its elements as const, and moving from those would copy. Pointers
// let each value be moved out instead, which leaves the caller's variables moved from; they are
// not to be read afterwards.
std::vector<SoapValue> values(std::initializer_list<SoapValue *> list) {
    std::vector<SoapValue> out;
    for (SoapValue *v : list) {
        out.push_back(std::move(*v));
    }
    return out;
}

TEST_F(EnvelopeTest, OptionalElementsAreWrittenOnlyOnceAssignedEvenWhenEmpty) {
    auto smp = std::make_unique<TRemotable>(type("ApisulLog", "SMPModeloIntegracao2"));
    EXPECT_FALSE(smp->isSpecified("Observacao"));
    // A null QString and the two zeros below are the values most easily mistaken for "not set".
    // Presence has to follow from the assignment, not from the content.
    smp->set("Observacao", SoapValue::ofText(QString()));
    smp->set("NumeroSMP", SoapValue::ofInteger(0));
    smp->set("IdRota", SoapValue::ofInteger(0));
    // Assigned through the setter: present from now on.
    EXPECT_TRUE(smp->isSpecified("Observacao"));
    SoapValue token = SoapValue::ofInteger(5);
    SoapValue arg = SoapValue::ofObject(std::move(smp));
    const QByteArray xml = request("ISMP", "InsereSMP", values({&token, &arg}));
    // The elements were assigned as Observacao, NumeroSMP, IdRota and come out as IdRota,
    // NumeroSMP, Observacao, so the order on the wire does not depend on the order of the set()
    // calls.
    EXPECT_EQ(namesOf(childrenOf(xml, "smp")),
              (std::vector<QString>{"IdRota", "NumeroSMP", "Observacao"}));
    EXPECT_TRUE(xml.contains("NumeroSMP>0<"));

    // A request with only an int parameter carries only that.
    SoapValue t2 = SoapValue::ofInteger(1);
    EXPECT_EQ(namesOf(childrenOf(request("ISMP", "BuscaListaSMP", values({&t2})), "BuscaListaSMP")),
              (std::vector<QString>{"token"}));
}

TEST_F(EnvelopeTest, RequiredElementsAlwaysWrittenAndNilWhenNillableWithoutValue) {
    // No element of the delivery is assigned, so whatever appears under Entrega is there because
    // the declaration requires it.
    auto entrega = std::make_unique<TRemotable>(type("WSIntegracaoRavex", "Entrega"));
    auto viagem = std::make_unique<TRemotable>(type("WSIntegracaoRavex", "Viagem"));
    SoapValue entregas;
    entregas.items.push_back(SoapValue::ofObject(std::move(entrega)));
    viagem->set("Entregas", std::move(entregas));
    SoapValue login = SoapValue::ofText("l");
    SoapValue senha = SoapValue::ofText("s");
    SoapValue arg = SoapValue::ofObject(std::move(viagem));
    const QByteArray xml =
        request("SiviraFullWebServiceSoap", "ImportarViagem", values({&login, &senha, &arg}));
    const auto names = namesOf(childrenOf(xml, "Entrega"));
    // Required ones only, in wire order: Sequencia, Latitude, Longitude, EstimativaInicio, ...
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names[0], "Sequencia");
    EXPECT_EQ(names[1], "Latitude");
    // Codigo was not assigned either. Its absence rules out a writer that simply writes out each
    // declared element.
    EXPECT_EQ(std::count(names.begin(), names.end(), QStringLiteral("Codigo")), 0);
    EXPECT_EQ(nilOf(xml, "Latitude"), "true");     // required, nillable, no value
    EXPECT_EQ(nilOf(xml, "EstimativaInicio"), ""); // required, not nillable: a value
    EXPECT_EQ(nilOf(xml, "Sequencia"), "");
}

// Takes temporaries directly, which values() cannot do because it needs addresses. The fold over
// the comma operator runs from left to right, so the arguments keep their order. A named value has
// to be passed with std::move, or it is copied.
template <typename... Values>
std::vector<SoapValue> argsOf(Values &&...v) {
    std::vector<SoapValue> out;
    (out.push_back(std::forward<Values>(v)), ...);
    return out;
}

// The first element called `name`: its attributes, the namespaces it declares, its text.
struct ElementSeen {
    QXmlStreamAttributes attributes;
    // Holds what is declared on the element itself, not what it inherits from its ancestors.
    QXmlStreamNamespaceDeclarations namespaces;
    QString text;
};

ElementSeen elementOf(const QByteArray &xml, const QString &name) {
    QXmlStreamReader r(xml);
    // The loop ends on malformed XML as well as at the end of the document. Both lead to a
    // recorded failure and an empty result, so the caller's remaining checks still run.
    while (r.readNext() != QXmlStreamReader::Invalid && !r.atEnd()) {
        if (r.isStartElement() && r.name() == name) {
            // Attributes and declarations are copied before the text is read, because
            // readElementText moves the reader on to the end tag, where they are no longer
            // available.
            ElementSeen e{r.attributes(), r.namespaceDeclarations(), {}};
            // IncludeChildElements joins the text of nested elements; the default would raise an
            // error at the first child.
            e.text = r.readElementText(QXmlStreamReader::IncludeChildElements);
            return e;
        }
    }
    ADD_FAILURE() << "no element " << name.toStdString();
    return {};
}

TEST_F(EnvelopeTest, RequiredDecimalsAndDatesWithoutValueCarryZeroUnlessNillable) {
    auto viagem = std::make_unique<TRemotable>(type("WSIntegracaoRavex", "Viagem"));
    SoapValue entregas;
    entregas.items.push_back(
        SoapValue::ofObject(std::make_unique<TRemotable>(type("WSIntegracaoRavex", "Entrega"))));
    viagem->set("Entregas", std::move(entregas));
    SoapValue login = SoapValue::ofText("l");
    SoapValue senha = SoapValue::ofText("s");
    SoapValue arg = SoapValue::ofObject(std::move(viagem));
    const QByteArray trip =
        request("SiviraFullWebServiceSoap", "ImportarViagem", values({&login, &senha, &arg}));
    // Both operations get the same four arguments, the last two without a value. Any difference
    // between the two messages therefore comes from the declarations: faixaInicial is written as 0
    // in one and as nil in the other.
    auto bounds = [&](const char *op) {
        return request(
            "ICargas", op,
            argsOf(SoapValue::ofText("T1"), SoapValue::ofText("C"), SoapValue(), SoapValue()));
    };
    const QByteArray create = bounds("CriarFaixaTemperatura");
    const QByteArray update = bounds("AtualizarFaixaTemperatura");
    struct Case {
        const char *name;
        // Refers to one of the three messages above, which outlive the table, so the bytes are not
        // copied for each case.
        const QByteArray &xml;
        const char *element;
        const char *text;
        const char *nil;
    };
    // An empty nil text stands for a missing attribute. The first two rows use the same element
    // and differ only in the operation. The third shows that a dateTime without a value is written
    // as midnight of 30 December 1899, not as an empty element.
    const Case cases[] = {
        {"required decimal", create, "faixaInicial", "0", ""},
        {"nillable decimal", update, "faixaInicial", "", "true"},
        {"required dateTime", trip, "EstimativaInicio", "1899-12-30T00:00:00", ""},
    };
    for (const Case &c : cases) {
        const ElementSeen e = elementOf(c.xml, c.element);
        EXPECT_EQ(e.text, c.text) << c.name;
        EXPECT_EQ(e.attributes.value(zsoap::kXsiNs, "nil"), QLatin1String(c.nil)) << c.name;
    }
}

TEST_F(EnvelopeTest, RpcMessagesAreSection5Encoded) {
    SoapValue owner;
    // A variant brings its own type along: the integer 5 held here has to come out on OwnerData as
    // xsi:type xsd:int.
    owner.variant = 5;
    const QByteArray req = request("ISDM", "AS_ApplyUpdates",
                                   argsOf(SoapValue::ofText("p"), SoapValue(),
                                          SoapValue::ofInteger(3), std::move(owner), SoapValue()));
    EXPECT_EQ(
        elementOf(req, "AS_ApplyUpdates").attributes.value(zsoap::kSoapEnvelopeNs, "encodingStyle"),
        QLatin1String(zsoap::kSoapEncodingNs));
    const struct {
        const char *param;
        const char *type; // xsi:type, or "" for nil
    } params[] = {{"ProviderName", "xsd:string"},
                  {"Delta", ""},
                  {"MaxErrors", "xsd:int"},
                  {"OwnerData", "xsd:int"}};
    // Each parameter carries either a type or nil, not both. Delta has no value, so its expected
    // type is empty and its nil is "true"; ProviderName has the type xsd:string and no nil
    // attribute.
    for (const auto &p : params) {
        const ElementSeen e = elementOf(req, p.param);
        EXPECT_EQ(e.attributes.value(zsoap::kXsiNs, "type"), QLatin1String(p.type)) << p.param;
        EXPECT_EQ(e.attributes.value(zsoap::kXsiNs, "nil"),
                  QLatin1String(*p.type != 0 ? "" : "true"))
            << p.param;
    }
    EXPECT_FALSE(req.contains("ErrorCount")); // out parameter

    // An array result: SOAP-ENC:Array with its item type and count, items typed too.
    SoapValue cep;
    // The two items get the codes 01000 and 01001. The leading zero would be lost if the text were
    // ever treated as a number, and the second code is checked after reading the message back.
    for (int i = 0; i < 2; ++i) {
        auto item = std::make_unique<TRemotable>(type("WS_CEP", "CepStruct"));
        item->set("cep", SoapValue::ofText("0100" + QString::number(i)));
        cep.items.push_back(SoapValue::ofObject(std::move(item)));
    }
    const QByteArray resp =
        zsoap::EnvelopeWriter(*interfaces_, *types_).response("ISDMCep", "ConsultaCep", &cep, {});
    const ElementSeen ret = elementOf(resp, "return");
    EXPECT_EQ(ret.attributes.value(zsoap::kXsiNs, "type"), QLatin1String("SOAP-ENC:Array"));
    // The type name is a qualified name inside an attribute value, so its prefix means something
    // only if it is bound. That is why the next checks require ns2 to be declared on this same
    // element, with the expected namespace.
    EXPECT_EQ(ret.attributes.value(zsoap::kSoapEncodingNs, "arrayType"),
              QLatin1String("ns2:CepStruct[2]"));
    ASSERT_EQ(ret.namespaces.size(), 1);
    EXPECT_EQ(ret.namespaces[0].prefix(), QLatin1String("ns2"));
    EXPECT_EQ(ret.namespaces[0].namespaceUri(), QLatin1String("urn:ActionWebService"));
    EXPECT_EQ(elementOf(resp, "cep").attributes.value(zsoap::kXsiNs, "type"),
              QLatin1String("xsd:string"));
    const SoapValue back =
        zsoap::EnvelopeReader(*interfaces_, *types_).response("ISDMCep", "ConsultaCep", resp);
    // A wrong count ends the test before items[1] is read.
    ASSERT_EQ(back.items.size(), 2u);
    EXPECT_EQ(back.items[1].object->value("cep").text, "01001");
}

TEST_F(EnvelopeTest, FreightPairsRepeatInlineUnqualified) {
    // Builds a request with the given number of pairs, keyed "0", "1" and so on, and writes it at
    // once, so each size is tested on a fresh object.
    auto build = [&](int pairs) {
        auto req = std::make_unique<TRemotable>(type("WS_PamCard", "requestTO"));
        req->set("context", SoapValue::ofText("ctx"));
        for (int i = 0; i < pairs; ++i) {
            auto field = std::make_unique<TRemotable>(type("WS_PamCard", "fieldTO"));
            field->set("key", SoapValue::ofText(QString::number(i)));
            field->set("value", SoapValue::ofText("v"));
            // append adds one more item under the same name; the calls to set above assign a
            // single value.
            req->append("fields", SoapValue::ofObject(std::move(field)));
        }
        SoapValue arg = SoapValue::ofObject(std::move(req));
        return request("WSTransacional", "execute", values({&arg}));
    };
    const auto two = childrenOf(build(2), "arg0");
    // One context and two fields make three direct children. A wrapping list element would give
    // two.
    ASSERT_EQ(two.size(), 3u);
    EXPECT_EQ(namesOf(two), (std::vector<QString>{"context", "fields", "fields"}));
    for (const auto &c : two) {
        EXPECT_TRUE(c.second.isEmpty()) << c.first.toStdString(); // unqualified
    }
    // Without pairs there is no fields element at all, not even an empty one.
    EXPECT_EQ(namesOf(childrenOf(build(0), "arg0")), (std::vector<QString>{"context"}));
    EXPECT_TRUE(childrenOf(build(0), "execute").at(0).second.isEmpty()); // arg0 unqualified

    // The response's result names its items "fields".
    SoapValue result;
    auto field = std::make_unique<TRemotable>(type("WS_PamCard", "fieldTO"));
    field->set("key", SoapValue::ofText("k"));
    // The result is a bare list with no name of its own, so the name "fields" on the wire has to
    // come from the declaration of the operation's result.
    result.items.push_back(SoapValue::ofObject(std::move(field)));
    const QByteArray xml = zsoap::EnvelopeWriter(*interfaces_, *types_)
                               .response("WSTransacional", "execute", &result, {});
    EXPECT_EQ(namesOf(childrenOf(xml, "return")), (std::vector<QString>{"fields"}));
    const SoapValue back =
        zsoap::EnvelopeReader(*interfaces_, *types_).response("WSTransacional", "execute", xml);
    ASSERT_EQ(back.items.size(), 1u);
    EXPECT_EQ(back.items[0].object->value("key").text, "k");
}

TEST_F(EnvelopeTest, ExtendedTypesWriteBaseElementsFirstInTheirOwnNamespace) {
    auto ret = std::make_unique<TRemotable>(type("ApisulLog", "RetornoInserePontoSMP2"));
    // Assigning a value without content still marks an element as present, so all four elements
    // appear. They are assigned as Sucesso, Aviso, Erro, TransacaoOk and expected as Erro,
    // TransacaoOk, Aviso, Sucesso.
    for (const char *e : {"MensagensSucesso", "MensagensAviso", "MensagensErro"}) {
        ret->set(e, SoapValue());
    }
    ret->set("TransacaoOk", SoapValue::ofBoolean(false));
    SoapValue result = SoapValue::ofObject(std::move(ret));
    const QByteArray xml = zsoap::EnvelopeWriter(*interfaces_, *types_)
                               .response("ISMP", "InserePontoSMP", &result, {});
    const auto children = childrenOf(xml, "InserePontoSMPResult");
    EXPECT_EQ(namesOf(children), (std::vector<QString>{"MensagensErro", "TransacaoOk",
                                                       "MensagensAviso", "MensagensSucesso"}));
    // The first element belongs to the base type and has to keep the namespace of that type, not
    // take the one of the extended type.
    EXPECT_EQ(children.at(0).second, "http://contracts.example/2004/07/ApisulLog.Modelo.Retorno");
    EXPECT_TRUE(xml.contains(">false<"));

    const auto point = type("ApisulLog", "SMPPontoReprogramacaoModeloIntegracao2").allElements();
    const auto base = type("ApisulLog", "SMPPontoModeloIntegracao2").allElements();
    // The extended type has exactly one element more than its base. With StatusPonto last and the
    // same element first in both, the inherited ones stand before the added one.
    ASSERT_EQ(point.size(), base.size() + 1);
    EXPECT_EQ(point.back()->name, "StatusPonto");
    EXPECT_EQ(point.front()->name, base.front()->name);
}

TEST_F(EnvelopeTest, InsurancePortWritesLatin1) {
    std::vector<SoapValue> args;
    // The fourth value tests two things at once: markup characters that need escaping, and U+2603,
    // which ISO-8859-1 cannot represent.
    for (const QString &v : {QStringLiteral("João"), QStringLiteral("s"), QStringLiteral("c"),
                             QStringLiteral("<x>\u2603</x>")}) {
        args.push_back(SoapValue::ofText(v));
    }
    const QByteArray xml = request("ATMWebSvrPortType", "averbaCTe", std::move(args));
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    // The letter ã is U+00E3, a single byte in ISO-8859-1; UTF-8 would take the two bytes C3 A3.
    // The escape in the literal ends at the "o", which is not a hex digit.
    EXPECT_TRUE(xml.contains("Jo\xe3o"));
    // U+2603 is 9731 in decimal. A character outside the encoding has to become a character
    // reference, not a question mark.
    EXPECT_TRUE(xml.contains("&#9731;"));
    // Reading back shows that the reader follows the encoding named in the XML declaration and
    // resolves the reference to the original character.
    const auto back =
        zsoap::EnvelopeReader(*interfaces_, *types_).request("ATMWebSvrPortType", "averbaCTe", xml);
    EXPECT_EQ(back.at(0).text, "João");
    EXPECT_EQ(back.at(3).text, QStringLiteral("<x>\u2603</x>"));
    // Every other port writes UTF-8.
    SoapValue x = SoapValue::ofText("ã");
    SoapValue c = SoapValue::ofText("c");
    SoapValue s = SoapValue::ofText("s");
    EXPECT_TRUE(request("LeitorCarnesWS", "xml", values({&x, &c, &s})).contains("\xc3\xa3"));
}

TEST_F(EnvelopeTest, OneRequestAndOneResponsePerPortSurviveARoundTrip) {
    const zsoap::EnvelopeWriter writer(*interfaces_, *types_);
    const zsoap::EnvelopeReader reader(*interfaces_, *types_);
    for (const auto &port : interfaces_->interfaces()) {
        // The operation with the most parameters shows the most.
        const zsoap::MethodDecl *op = &port.decl->methods.front();
        for (const zsoap::MethodDecl &m : port.decl->methods) {
            // Only an operation with strictly more parameters and a result replaces the current
            // choice. On a tie the earlier one stays, and the first operation is kept even without
            // a result if no other qualifies.
            if (m.params.size() > op->params.size() && m.hasResult) {
                op = &m;
            }
        }
        SCOPED_TRACE(port.name() + "." + op->name);
        std::vector<SoapValue> args;
        for (const zsoap::ParamDecl &p : op->params) {
            args.push_back(sampleValue(p.type, 3));
        }
        // Ports with another binding use the form format, so their round trip goes through
        // HttpForm, and the envelope writer must refuse them instead of producing a message.
        if (port.decl->binding != zsoap::Binding::Soap) {
            const zsoap::HttpForm form(*interfaces_);
            const QByteArray req = form.request(port.name(), op->name, args);
            EXPECT_EQ(form.request(port.name(), op->name, form.read(port.name(), op->name, req)),
                      req);
            EXPECT_THROW(writer.request(port.name(), op->name, args), zsoap::EnvelopeError);
            continue;
        }
        const QByteArray req = writer.request(port.name(), op->name, args);
        const std::vector<SoapValue> readArgs = reader.request(port.name(), op->name, req);
        // Writing the values that were read must give the same bytes again. This compares whole
        // object graphs without an equality test on SoapValue.
        EXPECT_EQ(writer.request(port.name(), op->name, readArgs), req);

        if (op->hasResult) {
            const SoapValue result = sampleValue(op->result, 3);
            // The arguments go into the response as well, since an operation can have out
            // parameters.
            const QByteArray resp = writer.response(port.name(), op->name, &result, args);
            std::vector<SoapValue> outArgs;
            const SoapValue back = reader.response(port.name(), op->name, resp, &outArgs);
            // Uses the outArgs collected by the reader instead of the original arguments, so a
            // lost out parameter would change the bytes.
            EXPECT_EQ(writer.response(port.name(), op->name, &back, outArgs), resp);
        }
    }
}

TEST_F(EnvelopeTest, ReaderReportsFaultsAndBadValues) {
    const zsoap::EnvelopeReader reader(*interfaces_, *types_);
    const QByteArray head = "<?xml version=\"1.0\"?><e:Envelope "
                            "xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body>";
    const QByteArray tail = "</e:Body></e:Envelope>";
    struct Case {
        const char *name;
        QByteArray body;
        const char *message;
    };
    // The second case puts the word "sete" where an int belongs and expects the bad text to be
    // quoted in the message. The third sends the response of another operation, and the error has
    // to name the wrapper that was expected.
    const Case cases[] = {
        {"fault",
         "<e:Fault><faultcode>x</faultcode><faultstring>Senha inválida</faultstring></e:Fault>",
         "SOAP fault: Senha inválida"},
        {"bad int",
         "<RetornarStatusVeiculoResponse xmlns=\"http://tracking.example/sivirafull/Service.asmx\">"
         "<RetornarStatusVeiculoResult><CodigoStatus>sete"
         "</CodigoStatus></RetornarStatusVeiculoResult></RetornarStatusVeiculoResponse>",
         "not a valid int: 'sete'"},
        {"wrong wrapper", "<AutenticarResponse/>", "expected RetornarStatusVeiculoResponse"},
    };
    for (const Case &c : cases) {
        // A plain try block is used because the text of the error matters too; EXPECT_THROW would
        // check only its type. Reaching the line after the call means that nothing was thrown,
        // which is a failure.
        try {
            reader.response("SiviraFullWebServiceSoap", "RetornarStatusVeiculo",
                            head + c.body + tail);
            ADD_FAILURE() << c.name;
        } catch (const zsoap::EnvelopeError &e) {
            // Both texts are decoded from UTF-8 before the search, as the fault text contains an
            // accented letter.
            EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QString::fromUtf8(c.message)), -1)
                << c.name << ": " << e.what();
        }
    }
    EXPECT_THROW(reader.response("ISMP", "BuscaSMP", "<not-xml"), zsoap::EnvelopeError);
    // Here the envelope itself is well formed, but the port has no operation called Nada.
    EXPECT_THROW(reader.response("ISMP", "Nada", head + tail), zsoap::EnvelopeError);
}

// A request of GravarLog (four strings in the port's namespace) around `wrapper`, with `after`
// following the envelope.
QByteArray gravarLog(const QByteArray &wrapper, const QByteArray &after = {}) {
    // The XML declaration at the start is 21 bytes long, and the DTD cases cut it off with mid(21)
    // to put their own in front, so the two have to change together. The wrapper is inserted
    // unchecked, which lets a case close the body and open a second one.
    return "<?xml version=\"1.0\"?><e:Envelope "
           "xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:s=\"http://tracking.example/sivirafull/Service.asmx\"><e:Body>" +
           wrapper + "</e:Body></e:Envelope>" + after;
}

// InserePontoSMP with `levels` documents nested inside each other (the type holds a list of
// itself): each level is the list and its item, so the innermost item sits 7 + 2 * (levels -
// 1) elements deep, and `leaf` one deeper.
QByteArray nestedDocuments(int levels, const QByteArray &leaf = {}) {
    // Counting from the envelope as 1, Body is 2, InserePontoSMP 3, listPontoSMP 4, the point 5,
    // Documentos 6 and the first document item 7.
    QByteArray open = "<ns1:listPontoSMP><a:SMPPontoModeloIntegracao><a:Documentos>"
                      "<a:SMPPontoDocumentoSMPModeloIntegracao>";
    QByteArray close = "</a:SMPPontoDocumentoSMPModeloIntegracao></a:Documentos>"
                       "</a:SMPPontoModeloIntegracao></ns1:listPontoSMP>";
    for (int i = 1; i < levels; ++i) {
        open += "<a:ListDocumentoSMP><a:SMPPontoDocumentoSMPModeloIntegracao>";
        // Opening tags are appended but closing tags go in front, so the innermost level closes
        // first and the XML stays well formed.
        close.prepend("</a:SMPPontoDocumentoSMPModeloIntegracao></a:ListDocumentoSMP>");
    }
    return "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:ns1=\"http://service.example/\" "
           "xmlns:a=\"http://contracts.example/2004/07/ApisulLog.Integracao.Modelo\">"
           "<e:Body><ns1:InserePontoSMP>" +
           open + leaf + close + "</ns1:InserePontoSMP></e:Body></e:Envelope>";
}

QByteArray withAttributes(int count, const char *name) {
    QByteArray attributes;
    for (int i = 0; i < count; ++i) {
        // The running number keeps the names distinct, since a repeated attribute would make the
        // XML malformed. With "a" this gives plain attributes a0, a1 and so on; with "xmlns:p" the
        // same loop gives namespace declarations.
        attributes += ' ' + QByteArray(name) + QByteArray::number(i) + "=\"urn:x\"";
    }
    return gravarLog("<s:GravarLog><s:Login" + attributes + ">a</s:Login></s:GravarLog>");
}

TEST_F(EnvelopeTest, ReaderTakesOnlyTheOperationsMessageWithinItsBounds) {
    const zsoap::EnvelopeReader reader(*interfaces_, *types_);
    const QByteArray login = "<s:Login>a</s:Login>";
    struct Case {
        const char *name;
        const char *op;
        QByteArray xml;
        const char *message; // nullptr: read
    };
    // Limits are tested from both sides. With 29 levels the innermost item is at 7 + 2 * 28 = 63
    // and its leaf at 64, which is read; with 30 levels the item itself is at 65, which is
    // refused. The envelope already declares the prefixes e and s, so 254 more make exactly 256
    // and 255 more go over. The UTF-16 case passes its length of 8 because the text would
    // otherwise end at its first zero byte. In the 16 MB case the login alone fills the limit, and
    // the envelope around it exceeds it.
    const Case cases[] = {
        {"the message", "GravarLog", gravarLog("<s:GravarLog>" + login + "</s:GravarLog>"),
         nullptr},
        {"comments after it", "GravarLog", gravarLog("<s:GravarLog/>", "<!-- x -->\n"), nullptr},
        {"foreign wrapper", "GravarLog", gravarLog("<x:GravarLog xmlns:x=\"urn:x\"/>"),
         "found GravarLog in namespace 'urn:x'"},
        {"another operation", "GravarLog", gravarLog("<s:Autenticar/>"),
         "expected GravarLog in namespace 'http://tracking.example/sivirafull/Service.asmx', found "
         "Autenticar"},
        {"foreign parameter", "GravarLog",
         gravarLog("<s:GravarLog><x:Login xmlns:x=\"urn:x\">a</x:Login></s:GravarLog>"),
         "parameter Login in namespace 'urn:x', expected namespace "
         "'http://tracking.example/sivirafull/Service.asmx'"},
        {"unqualified parameter", "GravarLog",
         gravarLog("<s:GravarLog><Login>a</Login></s:GravarLog>"),
         "parameter Login without a namespace"},
        {"unknown parameter", "GravarLog", gravarLog("<s:GravarLog><s:Nada/></s:GravarLog>"),
         "GravarLog has no parameter Nada"},
        {"parameter twice", "GravarLog",
         gravarLog("<s:GravarLog>" + login + login + "</s:GravarLog>"),
         "parameter Login given twice"},
        {"trailing garbage", "GravarLog", gravarLog("<s:GravarLog/>", "lixo"), "Extra content"},
        {"trailing element", "GravarLog", gravarLog("<s:GravarLog/>", "<e/>"), "Extra content"},
        {"two bodies", "GravarLog",
         gravarLog("<s:GravarLog/></e:Body><e:Body><s:GravarLog>" + login + "</s:GravarLog>"),
         "a second SOAP body"},
        {"two wrappers", "GravarLog", gravarLog("<s:GravarLog/><s:GravarLog/>"),
         "a second element in the SOAP body: GravarLog"},
        {"body of another namespace", "GravarLog",
         "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><x:Body "
         "xmlns:x=\"urn:x\"/></e:Envelope>",
         "no SOAP body"},
        {"empty", "GravarLog", "", "not a SOAP envelope"},
        {"UTF-16", "GravarLog", QByteArray("<\0e\0/\0>\0", 8), "NUL bytes"},
        {"billion laughs", "GravarLog",
         "<?xml version=\"1.0\"?><!DOCTYPE e [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
         "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>" +
             gravarLog("<s:GravarLog><s:Login>&b;</s:Login></s:GravarLog>").mid(21),
         "line 1: a message may not carry a DTD"},
        {"external entity", "GravarLog",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE e [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" +
             gravarLog("<s:GravarLog><s:Login>&x;</s:Login></s:GravarLog>").mid(21),
         "line 2: a message may not carry a DTD"},
        // The envelope is 1 deep, the innermost document item 7 + 2 * 28 = 63, its leaf 64.
        {"64 deep", "InserePontoSMP", nestedDocuments(29, "<a:Documento>x</a:Documento>"), nullptr},
        {"65 deep", "InserePontoSMP", nestedDocuments(30), "elements nested more than 64 deep"},
        {"8000 deep", "InserePontoSMP", nestedDocuments(4000), "elements nested more than 64 deep"},
        {"256 attributes", "GravarLog", withAttributes(256, "a"), nullptr},
        {"257 attributes", "GravarLog", withAttributes(257, "a"),
         "more than 256 attributes on one element"},
        // The envelope declares two namespaces already.
        {"254 declarations", "GravarLog", withAttributes(254, "xmlns:p"), nullptr},
        {"255 declarations", "GravarLog", withAttributes(255, "xmlns:p"),
         "more than 256 namespace declarations in scope"},
        {"over 16 MB", "GravarLog",
         gravarLog("<s:GravarLog><s:Login>" + QByteArray(zsoap::kMaxMessageBytes, 'a') +
                   "</s:Login></s:GravarLog>"),
         "more than the limit of 16 MB"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The operation is compared as a std::string because == on two character pointers
            // compares addresses, not text. The one operation that is not GravarLog belongs to
            // ISMP.
            reader.request(c.op == std::string("GravarLog") ? "SiviraFullWebServiceSoap" : "ISMP",
                           c.op, c.xml);
            // Getting here means the message was read, which is right only for the cases without
            // an expected error.
            EXPECT_EQ(c.message, nullptr) << "read";
        } catch (const zsoap::EnvelopeError &e) {
            // Has to end the test when an error comes unexpectedly, since the search below must
            // not be given a null pointer.
            ASSERT_NE(c.message, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// A message of 100,000 attributes is refused at once, before Qt's reader compares each
// attribute with every earlier one (a minute for this one).
TEST_F(EnvelopeTest, ManyAttributesAreRefusedBeforeTheXmlReaderSeesThem) {
    const zsoap::EnvelopeReader reader(*interfaces_, *types_);
    // The test asserts the refusal, not the time taken. If the attributes were counted only after
    // parsing, it would still pass but become very slow.
    EXPECT_THROW(
        reader.request("SiviraFullWebServiceSoap", "GravarLog", withAttributes(100000, "a")),
        zsoap::EnvelopeError);
}

TEST_F(EnvelopeTest, ReadIntegersStayInTheirTypesRange) {
    const zsoap::EnvelopeReader reader(*interfaces_, *types_);
    // Sends IdUnidade alone and picks it out at index 3. The arguments come back by their position
    // in the declaration, so parameters missing from the message still take up their places.
    const auto idUnidade = [&](const QByteArray &value) {
        return reader
            .request("SiviraFullWebServiceSoap", "sgrCancelaProgramacao",
                     gravarLog("<s:sgrCancelaProgramacao><s:IdUnidade>" + value +
                               "</s:IdUnidade></s:sgrCancelaProgramacao>"))[3]
            .integer;
    };
    // The two ends of the 32-bit range are read, and one step beyond either end is refused. The
    // integer member is compared with a long long here, so the limit has to come from the declared
    // type of the parameter.
    EXPECT_EQ(idUnidade("2147483647"), 2147483647);
    EXPECT_EQ(idUnidade("-2147483648"), -2147483648LL);
    EXPECT_THROW(idUnidade("2147483648"), zsoap::EnvelopeError);
    EXPECT_THROW(idUnidade("-2147483649"), zsoap::EnvelopeError);
}

TEST_F(EnvelopeTest, FormsTakeOnlyTheOperationsPairs) {
    const zsoap::HttpForm form(*interfaces_);
    struct Case {
        const char *name;
        QByteArray text;
        const char *message; // nullptr: read
    };
    // The operation name may stand before the question mark, with or without a path, and must then
    // match; a body of bare pairs is accepted too. In "a%4" the escape has one digit where two are
    // needed. %FF is a correct escape, but the byte FF does not occur in UTF-8, so it fails one
    // step later, when the decoded bytes are turned into text.
    const Case cases[] = {
        {"query string", "GravarLog?Login=a&Senha=b", nullptr},
        {"with its path", "/Service.asmx/GravarLog?Login=a", nullptr},
        {"form body", "Login=a+b&Texto=%C3%A7", nullptr},
        {"another operation's", "Autenticar?Login=a", "a request of operation 'Autenticar'"},
        {"cut escape", "Login=a%4", "bad % escape in 'a%4'"},
        {"no hex digits", "Login=%zz", "bad % escape"},
        {"no UTF-8", "Login=%FF", "is not UTF-8 text"},
        {"unknown name", "Nada=1", "GravarLog has no parameter Nada"},
        {"twice", "Login=a&Login=b", "parameter Login given twice"},
        {"empty", " \n", "empty message: GravarLog takes parameters"},
        {"over 16 MB", "Login=" + QByteArray(zsoap::kMaxMessageBytes, 'a'),
         "more than the limit of 16 MB"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const auto args = form.read("SiviraFullWebServiceHttpPost", "GravarLog", c.text);
            EXPECT_EQ(c.message, nullptr) << "read";
            // Login is the first parameter, and its value starts with "a" in each of the cases
            // that are read. In the form body "a+b" only that first letter is checked.
            EXPECT_TRUE(args[0].text.startsWith('a'));
        } catch (const zsoap::EnvelopeError &e) {
            ASSERT_NE(c.message, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// The hook below captures nothing, so it reaches the test's local list through this pointer, which
// is null except while that test is recording.
std::vector<std::string> *destroyed = nullptr;

TEST_F(EnvelopeTest, ObjectGraphIsFreedArraysThenObjectsThenBase) {
    auto ret = std::make_unique<TRemotable>(type("ApisulLog", "RetornoBuscaSMP2"));
    SoapValue errors;
    errors.items.push_back(
        SoapValue::ofObject(std::make_unique<TRemotable>(type("ApisulLog", "RetornoMensagem2"))));
    ret->set("MensagensErro", std::move(errors)); // an array of the base type
    ret->set("SMP", SoapValue::ofObject(std::make_unique<TRemotable>(
                        type("ApisulLog", "SMPModeloIntegracao2")))); // own object element
    std::vector<std::string> order;
    destroyed = &order;
    // The hook is shared by all TRemotable objects, so it is installed only once the graph is
    // complete and the temporaries used to build it are gone.
    TRemotable::onDestroy = [](const TRemotable *o) {
        destroyed->push_back(o->classInfo().xmlName);
    };
    ret.reset();
    // The hook is removed before the pointer is cleared. In the opposite order, an object
    // destroyed in between would write through a null pointer.
    TRemotable::onDestroy = nullptr;
    destroyed = nullptr;
    // The owner is reported first, then its own SMP object, and last the item of MensagensErro,
    // although that array was assigned first, because it belongs to the base type.
    EXPECT_EQ(order, (std::vector<std::string>{"RetornoBuscaSMP", "SMPModeloIntegracao",
                                               "RetornoMensagem"}));
}

TEST_F(EnvelopeTest, EnumerationsAndUnknownElementsAreChecked) {
    auto retorno = std::make_unique<TRemotable>(type("ApisulLog", "RetornoModelo2"));
    // An unknown name is refused even when the value has no content. These errors are
    // std::invalid_argument, not EnvelopeError, because they arise while values are being
    // assigned, before any message is written.
    EXPECT_THROW(retorno->set("Nada", SoapValue()), std::invalid_argument);
    // A decimal needs a point, and a dateTime needs the year-first form seen in
    // 1899-12-30T00:00:00. Notation with a decimal comma or with the day first is refused, not
    // converted.
    EXPECT_THROW(SoapValue::ofDecimal("1,5"), std::invalid_argument);
    EXPECT_THROW(SoapValue::ofDateTime("15/12/2026"), std::invalid_argument);
}

} // namespace
