// The transport ports (loads, NF-e, CT-e, MDF-e) and the stored-documents port: types shared
// between the four transport units, parameter registrations and their exceptions, item names,
// same-named types in several namespaces, and the envelopes of the operations that show them.
#include "ServicesFixture.h"
#include "platform/soap/Envelope.h"
#include "platform/soap/InfoText.h"

#include <QXmlStreamReader>

#include <map>
#include <set>
#include <tuple>

namespace {

using zsoap::SoapValue;
using zsoap::TRemotable;
using zsoap::TypeKind;

// Start of the contract namespaces; the tests append the rest, such as Dominio.Enumeradores. It
// has to end in a slash.
const std::string kContracts = "http://contracts.example/2004/07/";
const std::string kService = "http://service.example/";
const char *const kTransportUnits[] = {"WSCargas", "WSNFe", "WSCTe", "WSMDFe"};

// One child element as read. nil is the text of its xsi:nil attribute and is empty when the
// attribute is absent, so the tests tell "written empty" from "written as nil" by "" and "true".
struct Child {
    QString name, ns, nil;
};

// The children of the first element with local name `parent` (in `parentNs` when given).
std::vector<Child> childrenOf(const QByteArray &xml, const QString &parent,
                              const QString &parentNs = {}) {
    QXmlStreamReader r(xml);
    std::vector<Child> out;
    // Ends the outer loop after the first match, so a later element with the same name is not
    // mixed in.
    bool found = false;
    while (!r.atEnd() && !found) {
        r.readNext();
        if (r.isStartElement() && r.name() == parent &&
            (parentNs.isEmpty() || r.namespaceUri() == parentNs)) {
            found = true;
            // readNextStartElement() returns false at the parent's end tag, which ends the list at
            // its last child.
            while (r.readNextStartElement()) {
                // The names are copied into strings because the reader's views are valid only
                // until it moves on.
                out.push_back(
                    {r.name().toString(), r.namespaceUri().toString(),
                     r.attributes().value(QLatin1String(zsoap::kXsiNs), "nil").toString()});
                // Steps over the whole child. Without it the next call would go down into the
                // child, and grandchildren would be listed as children.
                r.skipCurrentElement();
            }
        }
    }
    // An absent parent and one without children both give an empty list; this check is what tells
    // them apart for the caller.
    EXPECT_TRUE(found) << parent.toStdString();
    // Reading stops at the parent's end, so this speaks for the text up to there and not for the
    // rest of the document.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return out;
}

std::vector<QString> namesOf(const std::vector<Child> &children) {
    std::vector<QString> names;
    for (const Child &c : children) {
        names.push_back(c.name);
    }
    return names;
}

// The helpers look things up in the fixture's shared registries. type() and method() go by unit or
// port, contract() by namespace and XML name across the units.
class TransportServicesTest : public ServicesFixture {
protected:
    static const zsoap::TypeInfo &type(const char *unit, const char *className) {
        const zsoap::TypeInfo *t = set_->unit(unit)->typeByClassName(className);
        // EXPECT and not ASSERT, here and in the helpers below, because a fatal assertion cannot
        // be used in a function that returns a value.
        EXPECT_NE(t, nullptr) << className;
        return *t;
    }

    static const zsoap::MethodDecl &method(const char *port, const char *op) {
        const zsoap::MethodDecl *m = interfaces_->find(port)->decl->method(op);
        EXPECT_NE(m, nullptr) << op;
        return *m;
    }

    static QByteArray request(const char *port, const char *op, std::vector<SoapValue> args) {
        // Builds a new writer for each call over the shared registries. Callers move their
        // arguments in, since a value may own an object.
        return zsoap::EnvelopeWriter(*interfaces_, *types_).request(port, op, args);
    }

    // The registered class of a contract type (the first unit's, never the alias).
    static const zsoap::TypeInfo &contract(const std::string &key, const char *name) {
        // The key is the middle of the namespace: contract("WebService.Carga", "Booking") looks
        // for Booking in kContracts followed by Dominio.ObjetosDeValor.WebService.Carga.
        const zsoap::TypeInfo *t =
            types_->findType(kContracts + "Dominio.ObjetosDeValor." + key, name);
        EXPECT_NE(t, nullptr) << name;
        return *t;
    }

    // An object with no element set. What the writer then puts out is only what the type itself
    // demands.
    static SoapValue object(const zsoap::TypeInfo &t) {
        return SoapValue::ofObject(std::make_unique<TRemotable>(t));
    }
};

TEST_F(TransportServicesTest, SharedTypesAreDeclaredOnceAndRegisteredFirstByTheFirstUnitUsingThem) {
    // The kind belongs to the key because a class and an enumeration can share an XML name;
    // without it the totals below could mix them.
    std::map<std::tuple<std::string, std::string, TypeKind>, std::vector<std::string>> unitsOf;
    for (const char *name : kTransportUnits) {
        const zsoap::UnitDecl *u = set_->unit(name);
        ASSERT_NE(u, nullptr) << name;
        for (const auto &t : u->types) {
            // Only full declarations count. An alias carries the same kind of name and would make
            // a type look shared when it is not.
            if (!t->isAlias) {
                unitsOf[{t->ns, t->xmlName, t->kind}].push_back(name);
            }
        }
    }
    std::map<TypeKind, int> shared;
    for (const auto &[key, units] : unitsOf) {
        // A type is shared when at least two declarations of it were gathered from the four units.
        if (units.size() >= 2) {
            ++shared[std::get<2>(key)];
        }
    }
    // Exact totals, 231 shared types together. A type added to or dropped from a second unit
    // changes them.
    EXPECT_EQ(shared[TypeKind::Class], 113);
    EXPECT_EQ(shared[TypeKind::Array], 50);
    EXPECT_EQ(shared[TypeKind::Enum], 68);

    // A look-up finds the registration of the first unit that declares the type.
    const struct {
        std::string ns, name, unit;
    } cases[] = {
        {kContracts + "Dominio.ObjetosDeValor.Embarcador.Pessoas", "Empresa", "WSCargas"},
        {kContracts + "Dominio.ObjetosDeValor.MDFe", "ValePedagio", "WSNFe"},
        {kContracts + "Dominio.ObjetosDeValor.WebService.Ocorrencia", "Ocorrencia", "WSCTe"},
        {kContracts + "Dominio.ObjetosDeValor.WebService.MDFe", "MDFe", "WSMDFe"},
        {"http://serialization.example/Message", "StreamBody", "WSNFe"},
    };
    // The unit recorded in the type found tells which registration won. The cases cover types that
    // are first found in each of the four units.
    for (const auto &c : cases) {
        const zsoap::TypeInfo *t = types_->findType(c.ns, c.name);
        ASSERT_NE(t, nullptr) << c.name;
        EXPECT_EQ(t->unit, c.unit) << c.name;
        EXPECT_FALSE(t->isAlias) << c.name;
    }
}

TEST_F(TransportServicesTest, ParameterlessOperationsSendAnEmptyRequestElement) {
    for (const char *op :
         {"BuscarCargasPorTransportador", "BuscarCargasAgrupadasAguardandoIntegracao",
          "BuscarCargasCanceladasPorTransportador", "BuscarCargaPedidoDestinado"}) {
        EXPECT_TRUE(method("ICargas", op).params.empty()) << op;
        const QByteArray xml = request("ICargas", op, {});
        // The empty list is meaningful because childrenOf() also checks that the element exists in
        // the service's namespace: it is there and has no children.
        EXPECT_TRUE(childrenOf(xml, op, QString::fromStdString(kService)).empty()) << op;
        // The action is the service's namespace, the port, a slash and the operation, so it ends
        // in ICargas/BuscarCargaPedidoDestinado for the last name.
        EXPECT_EQ(interfaces_->soapAction("ICargas", op), kService + "ICargas/" + op);
    }
}

TEST_F(TransportServicesTest, TemperatureBoundsAreAlwaysSentOnCreateAndMayBeNilOnUpdate) {
    // Sends the same four arguments to either operation, so a difference in the output can come
    // only from how the parameters are registered.
    auto bounds = [&](const char *op) {
        std::vector<SoapValue> args;
        args.push_back(SoapValue::ofText("T1"));
        args.push_back(SoapValue::ofText("Congelado"));
        args.emplace_back(); // faixaInicial without a value
        args.push_back(SoapValue::ofDecimal("-18.5"));
        return childrenOf(request("ICargas", op, std::move(args)), op);
    };
    const auto create = bounds("CriarFaixaTemperatura");
    const auto update = bounds("AtualizarFaixaTemperatura");
    // With equal names in equal order, index 2 is the lower bound and index 3 the upper one in
    // both lists.
    ASSERT_EQ(namesOf(create), namesOf(update));
    ASSERT_EQ(create.size(), 4u);
    EXPECT_EQ(create[2].nil, ""); // required: written, empty
    EXPECT_EQ(update[2].nil, "true");
    // The upper bound has a value, so it is not nil even on create.
    EXPECT_EQ(create[3].nil, "");

    const auto reg = interfaces_->find("ICargas");
    // The lack of a registration is what makes the bound required on create. The update has one
    // for each bound, with the nillable flag and no further text.
    EXPECT_EQ(reg->paramInfo("CriarFaixaTemperatura", "faixaInicial"), nullptr);
    for (const char *p : {"faixaInicial", "faixaFinal"}) {
        const auto *info = reg->paramInfo("AtualizarFaixaTemperatura", p);
        ASSERT_NE(info, nullptr) << p;
        EXPECT_EQ(info->flags, zsoap::IS_NLBL);
        EXPECT_EQ(info->info, "");
    }
    // The other nillable number; other numbers stay unregistered.
    EXPECT_NE(reg->paramInfo("BuscarCargasPorTransportadorV2", "naoRetornarCargasComplementares"),
              nullptr);
    // A null pointer here means that the parameter has no registration of its own, not that the
    // operation is unknown.
    EXPECT_EQ(reg->paramInfo("AverbarCarga", "novoValorMercadoria"), nullptr);
    EXPECT_EQ(interfaces_->find("INFe")
                  ->paramInfo("EnviarImagemCanhoto", "dataEntregaNotaCliente")
                  ->flags,
              zsoap::IS_NLBL);
}

TEST_F(TransportServicesTest, ParametersAndResultsCarryTheirRegisteredInformation) {
    const std::string carga = kContracts + "Dominio.ObjetosDeValor.WebService.Carga";
    // Flags 0 goes with parameters registered only for their namespace, such as the enumerations.
    // An empty text goes with those registered only because they may be nil, and the lists carry
    // an item name as well.
    const struct {
        const char *port, *op, *param;
        std::uint32_t flags;
        std::string info;
    } cases[] = {
        {"ICargas", "AtualizarPLPeObejtoPostalCorreios", "postagensCorreios", zsoap::IS_NLBL,
         zsoap::makeInfo({{"Namespace", carga}, {"ArrayItemName", "PostagemCorreios"}})},
        {"ICargas", "AgruparCargas", "ProtocoloCargas", zsoap::IS_NLBL,
         zsoap::makeInfo(
             {{"Namespace", "http://serialization.example/2003/10/Serialization/Arrays"},
              {"ArrayItemName", "int"}})},
        {"ICargas", "AverbarCarga", "forma", 0,
         zsoap::makeInfo({{"Namespace", kContracts + "Dominio.Enumeradores"}})},
        {"ICargas", "EncerrarCarga", "ObservacaoEncerramento", zsoap::IS_NLBL, ""},
        {"ICargas", "ConfirmarFrete", "protocolo", zsoap::IS_NLBL,
         zsoap::makeInfo({{"Namespace", carga}})},
        {"INFe", "EnviarArquivoXMLNFe", "arquivo", 0,
         zsoap::makeInfo({{"Namespace", "http://serialization.example/Message"}})},
        {"IMDFe", "AtualizarSituacaoMDFeAquaviario", "statusMDFe", 0,
         zsoap::makeInfo({{"Namespace", kContracts + "Dominio.Enumeradores"}})},
        {"ICTe", "BuscarCTesTk", "token", zsoap::IS_NLBL, ""},
    };
    for (const auto &c : cases) {
        const auto port = interfaces_->find(c.port);
        const auto *info = port->paramInfo(c.op, c.param);
        // Fatal, because the next two lines dereference the pointer.
        ASSERT_NE(info, nullptr) << c.op << "." << c.param;
        EXPECT_EQ(info->flags, c.flags) << c.op << "." << c.param;
        // Both sides come out of makeInfo, so the comparison does not depend on how the pairs are
        // written into the text.
        EXPECT_EQ(info->info, c.info) << c.op << "." << c.param;
    }
    // Every result: %Result, optional and nillable, in the envelopes' namespace.
    int results = 0;
    for (const char *port : {"ICargas", "INFe", "ICTe", "IMDFe"}) {
        for (const zsoap::MethodDecl &m : interfaces_->find(port)->decl->methods) {
            ++results;
            // The name is derived for each operation: AverbarCarga must have the return name
            // AverbarCargaResult.
            EXPECT_EQ(m.methodInfo, zsoap::makeInfo({{"ReturnName", m.name + "Result"}})) << m.name;
            EXPECT_EQ(m.methodFlags, zsoap::IS_OPTN | zsoap::IS_NLBL) << m.name;
            // Only the namespace is read out of the result's text, so other entries in it do not
            // matter here.
            EXPECT_EQ(zsoap::infoValue(m.resultInfo, "Namespace"), kContracts + "ZEV.WebService");
        }
    }
    // 188 operations in the four ports. The sum also shows that the loop did not run over empty
    // lists.
    EXPECT_EQ(results, 101 + 34 + 42 + 11);
}

TEST_F(TransportServicesTest, ArrayItemsAreWrittenUnderTheirRegisteredNames) {
    // Two items, so that the test shows the name repeated for each one and not just a wrapper
    // around them.
    SoapValue posts;
    posts.items.push_back(object(contract("WebService.Carga", "PostagemCorreios")));
    posts.items.push_back(object(contract("WebService.Carga", "PostagemCorreios")));
    std::vector<SoapValue> args;
    args.push_back(std::move(posts));
    const QByteArray xml = request("ICargas", "AtualizarPLPeObejtoPostalCorreios", std::move(args));
    // The item name comes from the parameter's ArrayItemName registration, the one checked for
    // postagensCorreios in the test before this.
    EXPECT_EQ(namesOf(childrenOf(xml, "postagensCorreios")),
              (std::vector<QString>{"PostagemCorreios", "PostagemCorreios"}));

    // A property's item name: ModeloVeicular inside GrupoPessoa.ModelosVeiculares.
    const zsoap::TypeInfo *grupo =
        types_->findType(kContracts + "Dominio.ObjetosDeValor.Embarcador.Pessoas", "GrupoPessoa");
    ASSERT_NE(grupo, nullptr);
    // The item name differs from the property's name, so it cannot be derived from it and has to
    // come from the registry.
    EXPECT_EQ(types_->itemNameOf(grupo, "ModelosVeiculares"), "ModeloVeicular");
}

TEST_F(TransportServicesTest, TheTwoCarregamentoTypesStayApart) {
    // The first parameter's type is reached through the operation, which shows that each operation
    // is bound to its own type and not merely that both types exist.
    const zsoap::TypeRef encaixe = method("ICargas", "GerarEncaixeRetira").params.at(0).type;
    const zsoap::TypeRef montagem = method("ICargas", "GerarCarregamento").params.at(0).type;
    ASSERT_NE(encaixe.type, nullptr);
    ASSERT_NE(montagem.type, nullptr);
    EXPECT_EQ(encaixe.type->ns,
              kContracts + "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira");
    EXPECT_EQ(montagem.type->ns, kContracts + "Dominio.ObjetosDeValor.Embarcador.Carga");
    // The first element is enough to tell which of the two declarations was picked.
    EXPECT_EQ(encaixe.type->elements.front().name, "DataHoraEncaixe");
    EXPECT_EQ(montagem.type->elements.front().name, "BlocosPedidosCarregamento");
    // Two types with one class name could not be told apart by a look-up that goes by class name.
    EXPECT_NE(encaixe.type->className, montagem.type->className);

    // Likewise the two ArrayOfBlocoCarregamento and their item types.
    const zsoap::TypeInfo *a = types_->findType(
        kContracts + "Dominio.ObjetosDeValor.Embarcador.Carga", "ArrayOfBlocoCarregamento");
    const zsoap::TypeInfo *b =
        types_->findType(kContracts + "Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga",
                         "ArrayOfBlocoCarregamento");
    // Both are dereferenced below. Their namespaces differ only in the ending MontagemCarga, so a
    // look-up by name alone would confuse them.
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->itemType.type->elements.front().name, "CodigoIntegracao");
    EXPECT_EQ(b->itemType.type->elements.front().name, "Bloco");
}

TEST_F(TransportServicesTest, PedidoOfEachOfFiveNamespacesIsItsOwnClass) {
    const struct {
        const char *ns, *firstElement;
    } cases[] = {
        {"WebService.Carga", "CNPJsDestinatariosNaoAutorizados"},
        {"WebService.Carga.Resumo", "CTe"},
        {"WebService.Carregamento.EncaixeRetira", "CodigoIntegracao"},
        {"WebService.Rest.Unilever", "ProtocoloPedido"},
        {"WebService.Ocorrencia", "NumeroEmbarcador"},
    };
    // Holds addresses, not names: five entries mean five separate types, while two namespaces
    // leading to one type would leave fewer.
    std::set<const zsoap::TypeInfo *> seen;
    for (const auto &c : cases) {
        const zsoap::TypeInfo *t =
            types_->findType(kContracts + "Dominio.ObjetosDeValor." + c.ns, "Pedido");
        ASSERT_NE(t, nullptr) << c.ns;
        EXPECT_FALSE(t->isAlias) << c.ns; // the class with the elements, not its alias
        EXPECT_EQ(t->elements.front().name, c.firstElement) << c.ns;
        seen.insert(t);
    }
    EXPECT_EQ(seen.size(), 5u);
    // In the load unit the four aliases take Pedido..Pedido4, the types Pedido5..Pedido8.
    std::set<std::string> names;
    // Goes through one unit's own declarations, not the registry, because the class names are
    // numbered within the unit. Only four of them are full Pedido types, so not each of the five
    // namespaces above has its class here.
    for (const auto &t : set_->unit("WSCargas")->types) {
        if (t->xmlName == "Pedido" && !t->isAlias) {
            names.insert(t->className);
        }
    }
    EXPECT_EQ(names, (std::set<std::string>{"Pedido5", "Pedido6", "Pedido7", "Pedido8"}));
}

TEST_F(TransportServicesTest, ResultEnvelopesAndRequiredBookingElements) {
    // Objeto: optional for int and boolean, optional and nillable for string.
    const struct {
        // The three types have the same layout and differ in what Objeto holds, which is why the
        // flags differ.
        const char *type;
        std::uint32_t flags;
    } objeto[] = {{"RetornoOfint", zsoap::IS_OPTN},
                  {"RetornoOfboolean", zsoap::IS_OPTN},
                  {"RetornoOfstring", zsoap::IS_OPTN | zsoap::IS_NLBL}};
    for (const auto &c : objeto) {
        const auto *t = types_->findType(kContracts + "ZEV.WebService", c.type);
        ASSERT_NE(t, nullptr) << c.type;
        // Objeto is the fourth element; a change in the order of the elements breaks this line
        // before the flags are compared.
        EXPECT_EQ(t->elements.at(3).name, "Objeto");
        EXPECT_EQ(t->elements.at(3).flags, c.flags) << c.type;
    }

    // A booking without status writes Status as nil and the zero transport codes.
    auto booking = std::make_unique<TRemotable>(contract("WebService.Carga", "Booking"));
    // The only element that is set. The seven others in the list below are written because the
    // type requires them.
    booking->set("ModeOfTransport", SoapValue::ofInteger(0));
    std::vector<SoapValue> args;
    args.push_back(SoapValue::ofObject(std::move(booking)));
    const auto children =
        childrenOf(request("ICargas", "RecebimentoBooking", std::move(args)), "booking");
    EXPECT_EQ(namesOf(children),
              (std::vector<QString>{"ProtocolReferenceIntegration", "ClientReference", "Reference",
                                    "ModeOfTransport", "TypeOfTransport", "Status", "Portage",
                                    "Container"}));
    // Index 5 is Status. Index 4 is TypeOfTransport, which was not set either but is written
    // without the nil mark.
    EXPECT_EQ(children[5].nil, "true");
    EXPECT_EQ(children[4].nil, "");
}

TEST_F(TransportServicesTest, EnumerationValuesTravelAsWritten) {
    // Poupança keeps its ç; the enumeration UnidadeMedida is not the class of the same name.
    auto dados = std::make_unique<TRemotable>(contract("Embarcador.Pessoas", "DadosBancarios"));
    dados->set("TipoContaBanco", SoapValue::ofText(QStringLiteral("Poupança")));
    // set() checks an enumeration's value at once and not when the message is written. The value
    // read back further down is still "Poupança", so the refused call leaves the earlier one in
    // place.
    EXPECT_THROW(dados->set("TipoContaBanco", SoapValue::ofText("Poupanca")),
                 std::invalid_argument);
    auto motorista = std::make_unique<TRemotable>(contract("Embarcador.Carga", "Motorista"));
    SoapValue list;
    // The message is built from the inside out: bank data into the driver, the driver into the
    // transport data, that into the arguments. Each move hands over ownership, so dados must not
    // be used after this line.
    list.items.push_back(SoapValue::ofObject(std::move(dados)));
    motorista->set("ListaDadosBancarios", std::move(list));
    auto transporte = std::make_unique<TRemotable>(contract("WebService.Carga", "DadosTransporte"));
    SoapValue motoristas;
    motoristas.items.push_back(SoapValue::ofObject(std::move(motorista)));
    transporte->set("Motoristas", std::move(motoristas));
    std::vector<SoapValue> args;
    args.push_back(SoapValue::ofObject(std::move(transporte)));
    const QByteArray xml = request("ICargas", "InformarDadosTransporteCarga", std::move(args));
    EXPECT_TRUE(xml.contains(QStringLiteral(">Poupança<").toUtf8()));
    // Reading the request back shows that the text survives both directions, not just that the
    // bytes hold it.
    const auto back = zsoap::EnvelopeReader(*interfaces_, *types_)
                          .request("ICargas", "InformarDadosTransporteCarga", xml);
    const auto &m = back.at(0).object->value("Motoristas").items.at(0).object;
    EXPECT_EQ(m->value("ListaDadosBancarios").items.at(0).object->value("TipoContaBanco").text,
              QStringLiteral("Poupança"));

    const std::string cte = kContracts + "Dominio.ObjetosDeValor.Embarcador.CTe";
    // The namespace decides between the two: the same XML name gives a class in one and an
    // enumeration in the other.
    EXPECT_EQ(types_->findType(cte, "UnidadeMedida")->kind, TypeKind::Class);
    EXPECT_EQ(types_->findType(kContracts + "Dominio.Enumeradores", "UnidadeMedida")->kind,
              TypeKind::Enum);
}

TEST_F(TransportServicesTest, StoredDocumentsPortWritesEveryElementAndInOutParameters) {
    SoapValue notes;
    // The item has no values, so the names gathered below are those the writer puts out by itself.
    notes.items.push_back(object(type("WS_MDE", "NFeStruct")));
    const QByteArray resp = zsoap::EnvelopeWriter(*interfaces_, *types_)
                                .response("ISDM", "ConsultaNotasDestinadas", &notes, {});
    // The siblings of the first "chave": the elements of the one item.
    QXmlStreamReader r(resp);
    std::vector<QString> names;
    int depth = 0;
    // Stays -1 until the first chave is met. Until then no depth equals it, so the envelope's
    // outer elements are not gathered.
    int itemDepth = -1;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++depth;
            if (itemDepth < 0 && r.name() == QLatin1String("chave")) {
                itemDepth = depth;
            }
            // Also true for chave itself, whose depth was stored just above, so it is the first of
            // the names.
            if (depth == itemDepth) {
                names.push_back(r.name().toString());
            }
        } else if (r.isEndElement()) {
            // With chave at depth 6, its end tag brings the depth to 5, which is not below 5, and
            // the loop goes on to the siblings. The item's own end tag brings it to 4 and stops
            // the loop.
            if (--depth < itemDepth - 1) { // the item ended
                break;
            }
        }
    }
    // The count guards the indexes below and shows that an item without values still writes its 14
    // elements.
    ASSERT_EQ(names.size(), 14u);
    EXPECT_EQ(names[9], "nnf");
    EXPECT_EQ(names[10], "codnf");
    EXPECT_EQ(names[12], "eventos");

    // AS_Execute has no result: its response carries the in/out parameters only.
    const zsoap::MethodDecl &execute = method("ISDM", "AS_Execute");
    EXPECT_FALSE(execute.hasResult);
    // The arguments stand in declared order. The first two are inputs, and the response below must
    // leave them out although they have values.
    std::vector<SoapValue> args;
    args.push_back(SoapValue::ofText("prov"));
    args.push_back(SoapValue::ofText("select 1"));
    SoapValue params;
    params.variant = QStringLiteral("p");
    SoapValue owner;
    owner.variant = QStringLiteral("o");
    args.push_back(std::move(params));
    args.push_back(std::move(owner));
    // The null pointer stands for the missing result; the arguments are still passed whole, and
    // the writer picks those that go back.
    const QByteArray out =
        zsoap::EnvelopeWriter(*interfaces_, *types_).response("ISDM", "AS_Execute", nullptr, args);
    EXPECT_EQ(namesOf(childrenOf(out, "AS_ExecuteResponse")),
              (std::vector<QString>{"Params", "OwnerData"}));
    EXPECT_EQ(interfaces_->soapAction("ISDM", "AS_Execute"), "urn:U_SDM-ISDM#AS_Execute");
    EXPECT_FALSE(interfaces_->find("ISDM")->isDocument());
    // This is the registration's own list. The port's operations are in its declaration, where
    // method() found AS_Execute above.
    EXPECT_TRUE(interfaces_->find("ISDM")->methods.empty());
}

} // namespace
