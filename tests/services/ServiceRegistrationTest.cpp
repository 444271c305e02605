// The registrations of the service units: counts per unit against the table of services,
// unit and interface order, SOAP actions per port, look-ups that yield the class rather than
// its alias, and the registered parameter and result information of the special ports.
#include "ServicesFixture.h"
#include "platform/soap/InfoText.h"

#include <map>

namespace {

using zsoap::TypeKind;

// Compares what the service units declare and register with expected values written out here. The
// tests read three objects shared through ServicesFixture: set_ for the declared units,
// interfaces_ for the ports with their actions, parameters and results, and types_ for look-ups by
// namespace and XML name. Expected URIs begin with the example hosts the fixture sets. Units and
// ports that are absent are skipped in the count and order tests, and lower bounds there keep them
// from passing on a nearly empty library.
TEST_F(ServicesFixture, CountsPerUnitMatchTheTableOfServices) {
    struct Row {
        const char *unit;
        int interfaces, operations, classes, arrays, enums;
    };
    // Classes include the alias classes; units not declared yet are absent and skipped.
    const Row table[] = {
        {"WSIntegracaoRavex", 3, 49, 35, 16, 0},
        {"WSIntegracaoSafeTrace", 1, 1, 0, 0, 0},
        {"WS_CEP", 1, 9, 1, 1, 0},
        {"WSCargas", 1, 101, 468, 89, 91},
        {"WSNFe", 1, 34, 174, 30, 50},
        {"WSCTe", 1, 42, 238, 49, 62},
        {"WSMDFe", 1, 11, 94, 17, 32},
        {"InvoiceCareServices1", 1, 2, 0, 0, 0},
        {"WS_MDE", 1, 9, 1, 1, 0},
        {"U_RoterizacaoVisilogWS", 1, 3, 0, 0, 0},
        {"ApisulLog", 1, 12, 88, 19, 0},
        {"WS_PamCard", 1, 1, 2, 1, 0},
        {"U_AverbacaoSeguroATM", 1, 7, 0, 0, 0},
    };
    int checked = 0;
    for (const Row &row : table) {
        const zsoap::UnitDecl *u = set_->unit(row.unit);
        if (u == nullptr) {
            continue;
        }
        ++checked;
        // The cast gives both sides a signed type, as the numbers in the table are int.
        EXPECT_EQ(static_cast<int>(u->interfaces.size()), row.interfaces) << row.unit;
        EXPECT_EQ(u->operationCount(), row.operations) << row.unit;
        EXPECT_EQ(u->classCount(), row.classes) << row.unit;
        EXPECT_EQ(u->arrayCount(), row.arrays) << row.unit;
        EXPECT_EQ(u->enumCount(), row.enums) << row.unit;
    }
    EXPECT_GE(checked, 8); // the units of this library's own Parts at least
    // The two text-valued result types of the invoice custody service.
    const zsoap::UnitDecl *invoice = set_->unit("InvoiceCareServices1");
    // This unit has zeros for classes, arrays and enums in the table although it declares two
    // types: the Text kind enters none of the three counts.
    ASSERT_NE(invoice, nullptr);
    ASSERT_EQ(invoice->types.size(), 2u);
    EXPECT_EQ(invoice->types[0]->kind, TypeKind::Text);
    EXPECT_EQ(invoice->types[0]->ns, "http://service.example/");
}

TEST_F(ServicesFixture, InterfacesRegisterInUnitOrder) {
    // Collected in the order the registry returns, which must be the order of registration.
    std::vector<std::string> order;
    for (const auto &r : interfaces_->interfaces()) {
        order.push_back(r.name());
    }
    // Expected: the unit order, each unit's ports in file order (transport ports when present).
    const std::vector<std::string> all = {"SiviraFullWebServiceSoap",
                                          "SiviraFullWebServiceHttpGet",
                                          "SiviraFullWebServiceHttpPost",
                                          "LeitorCarnesWS",
                                          "ISDMCep",
                                          "ICargas",
                                          "INFe",
                                          "ICTe",
                                          "IMDFe",
                                          "InvoiceCareServicesSoap",
                                          "ISDM",
                                          "VisiLog_Rotas_PRO_WSSoap",
                                          "ISMP",
                                          "WSTransacional",
                                          "ATMWebSvrPortType"};
    std::vector<std::string> expected;
    for (const std::string &name : all) {
        // Absent ports drop out while the others keep their places. A registered port that is not
        // in the list above makes the comparison fail, so a new port needs an entry at its
        // position.
        if (interfaces_->find(name)) {
            expected.push_back(name);
        }
    }
    EXPECT_EQ(order, expected);
    EXPECT_GE(order.size(), 10u); // the ports of this library's own Parts at least
}

TEST_F(ServicesFixture, SoapActionsOfEachPort) {
    struct Case {
        const char *port, *operation, *action;
    };
    // The actions come in three shapes: a namespace URI, a slash and the operation; a urn, a hash
    // sign and the operation; or nothing at all. The ISMP action also carries the port's name
    // before the operation, the InvoiceCareServicesSoap one does not.
    const Case cases[] = {
        {"SiviraFullWebServiceSoap", "Autenticar",
         "http://tracking.example/sivirafull/Service.asmx/Autenticar"},
        {"SiviraFullWebServiceHttpGet", "Autenticar", ""},
        {"SiviraFullWebServiceHttpPost", "GravarLog", ""},
        {"LeitorCarnesWS", "xml", ""},
        {"ISDMCep", "ConsultaCep", "urn:U_SDM-ISDMCep#ConsultaCep"},
        {"InvoiceCareServicesSoap", "ObterDadosNFe", "http://service.example/ObterDadosNFe"},
        {"VisiLog_Rotas_PRO_WSSoap", "getRotasPer", "http://service.example/getRotasPer"},
        {"ISMP", "InsereSMP", "http://service.example/ISMP/InsereSMP"},
        {"WSTransacional", "execute", ""},
        {"ATMWebSvrPortType", "averbaCTe", "urn:ATMWebSvr#averbaCTe"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(interfaces_->soapAction(c.port, c.operation), c.action) << c.port;
        // Every port registers a template, the empty ones too.
        EXPECT_NE(interfaces_->find(c.port)->options & zsoap::ioHasDefaultSOAPAction, 0u);
    }
    // ICargas may be absent, so it stands outside the table, whose ports are looked up without a
    // check.
    if (interfaces_->find("ICargas")) {
        EXPECT_EQ(interfaces_->soapAction("ICargas", "AdicionarCarga"),
                  "http://service.example/ICargas/AdicionarCarga");
    }
}

TEST_F(ServicesFixture, PortStylesAndEncodings) {
    // Each pair holds whether the port is document style and its WSDL encoding. The encoding is
    // compared as text, so utf-8 and UTF-8 are different values here. False covers the HTTP GET
    // port as well as the RPC ports.
    const std::map<std::string, std::pair<bool, std::string>> expected = {
        {"SiviraFullWebServiceSoap", {true, "utf-8"}},
        {"SiviraFullWebServiceHttpGet", {false, "utf-8"}},
        {"LeitorCarnesWS", {true, "UTF-8"}},
        {"ISDMCep", {false, "utf-8"}},
        {"WSTransacional", {true, ""}},
        {"ATMWebSvrPortType", {false, "ISO-8859-1"}},
        {"ISMP", {true, "utf-8"}},
    };
    for (const auto &[port, style] : expected) {
        const auto r = interfaces_->find(port);
        // The look-up gives an optional, which must hold a port before it is read below.
        ASSERT_TRUE(r.has_value()) << port;
        EXPECT_EQ(r->isDocument(), style.first) << port;
        EXPECT_EQ(r->wsdlEncoding, style.second) << port;
    }
    EXPECT_EQ(interfaces_->find("ISMP")->decl->guid, "{5B2B023F-CFF0-626F-907F-6461A5C8AB92}");
}

TEST_F(ServicesFixture, LookUpYieldsTheClassWithTheElementsNotItsAlias) {
    const std::string tracking = "http://tracking.example/sivirafull/Service.asmx";
    // The search goes by XML name, while className is the name in the declarations: Retorno finds
    // the class Retorno2, which has the three elements.
    const zsoap::TypeInfo *retorno = types_->findType(tracking, "Retorno");
    ASSERT_NE(retorno, nullptr);
    EXPECT_FALSE(retorno->isAlias);
    EXPECT_EQ(retorno->className, "Retorno2");
    EXPECT_EQ(retorno->elements.size(), 3u);
    // The HTTP ports return the alias, the SOAP port the type; both read as the type.
    const auto get = interfaces_->find("SiviraFullWebServiceHttpGet");
    const zsoap::TypeInfo *httpResult = get->decl->method("Autenticar")->result.type;
    EXPECT_TRUE(httpResult->isAlias);
    // Compared as pointers: the alias must lead to the very TypeInfo that the look-up returned,
    // not to an equal copy.
    EXPECT_EQ(httpResult->base, retorno);
    EXPECT_EQ(
        interfaces_->find("SiviraFullWebServiceSoap")->decl->method("Autenticar")->result.type,
        retorno);
    // ReturnDataset: two unrelated classes of one XML name; the first is found.
    const zsoap::TypeInfo *dataset = types_->findType(tracking, "ReturnDataset");
    ASSERT_NE(dataset, nullptr);
    EXPECT_EQ(dataset->className, "ReturnDataset");
    // The whole flag value is compared, so a further flag on this element would fail the test.
    EXPECT_EQ(dataset->elements.at(0).flags, zsoap::IS_OPTN | zsoap::IS_REF);
    const zsoap::TypeInfo *edit =
        set_->unit("WSIntegracaoRavex")->typeByClassName("sgrEditarProgramacaoResult");
    // The look-up by name does not yield the second class, but an element's type is a direct
    // pointer, so the third element here still leads to it.
    EXPECT_EQ(edit->elements.at(2).type.type->className, "ReturnDataset2");

    const zsoap::TypeInfo *modelo = types_->findType(
        "http://contracts.example/2004/07/ApisulLog.Modelo.Retorno", "RetornoModelo");
    ASSERT_NE(modelo, nullptr);
    // As with Retorno, the look-up by XML name must return the class whose name ends in 2.
    EXPECT_EQ(modelo->className, "RetornoModelo2");
    // Coordenada serves points of two namespaces: one class, in the model namespace.
    const zsoap::TypeInfo *pre = types_->findType(
        "http://contracts.example/2004/07/ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP",
        "PreSMPPontoModeloIntegracao");
    ASSERT_NE(pre, nullptr);
    for (const zsoap::ElementInfo *e : pre->allElements()) {
        if (e->name == "Coordenadas") {
            // The element's type is an array, so the path goes through itemType to the class of
            // its items. That class must lie in the model namespace, not in the PreSMP namespace
            // of the type that contains it.
            EXPECT_EQ(e->type.type->itemType.type->ns,
                      "http://contracts.example/2004/07/ApisulLog.Integracao.Modelo");
        }
    }
}

TEST_F(ServicesFixture, RegisteredInformationOfTheFreightAndMonitoringPorts) {
    const auto pam = interfaces_->find("WSTransacional");
    ASSERT_EQ(pam->methods.size(), 1u);
    // The method's registration names the return value, and the second parameter registration
    // below uses the same name, so the result is described like a parameter.
    EXPECT_EQ(pam->methods[0].info, "[ReturnName=\"return\"]");
    EXPECT_EQ(pam->methods[0].flags, zsoap::IS_OPTN | zsoap::IS_UNQL);
    ASSERT_EQ(pam->params.size(), 2u);
    EXPECT_EQ(pam->params[0].param, "arg0");
    // An empty info text is still a registration: it is there for the flags.
    EXPECT_EQ(pam->params[0].info, "");
    EXPECT_EQ(pam->params[0].flags, zsoap::IS_UNQL);
    EXPECT_EQ(pam->params[1].param, "return");
    EXPECT_EQ(pam->params[1].info, "[ArrayItemName=\"fields\"]");
    EXPECT_EQ(pam->params[1].flags, zsoap::IS_UNQL);

    const auto smp = interfaces_->find("ISMP");
    // token and idSMP have no registration; the array parameter names its items.
    const zsoap::ParamRegistration *list = smp->paramInfo("InserePontoSMP", "listPontoSMP");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->flags, zsoap::IS_NLBL);
    // infoValue picks the value of one name out of a bracketed text such as
    // [ArrayItemName="fields"], here fields.
    EXPECT_EQ(zsoap::infoValue(list->info, "ArrayItemName"), "SMPPontoModeloIntegracao");
    EXPECT_EQ(smp->paramInfo("InserePontoSMP", "idSMP"), nullptr);
    EXPECT_EQ(smp->paramInfo("InserePontoSMP", "token"), nullptr);
    // A result is registered under the operation's name followed by Result. The two results
    // checked here lie in different namespaces, so one port can mix them.
    EXPECT_EQ(
        zsoap::infoValue(smp->paramInfo("InserePreSMP", "InserePreSMPResult")->info, "Namespace"),
        "http://contracts.example/2004/07/ApisulLog.Negocio.Integracao.Modelo.Retorno");
    EXPECT_EQ(zsoap::infoValue(smp->paramInfo("InsereSMP", "InsereSMPResult")->info, "Namespace"),
              "http://contracts.example/2004/07/ApisulLog.Integracao.Modelo.Retorno");
    // Nothing registered for the ports without method information.
    EXPECT_TRUE(interfaces_->find("SiviraFullWebServiceSoap")->methods.empty());
    EXPECT_TRUE(interfaces_->find("ISDMCep")->params.empty());
}

TEST_F(ServicesFixture, ExternalPropertyNamesFollowTheirClass) {
    const auto regs = types_->registrations();
    const auto props = types_->externalPropNames();
    // SMPModeloIntegracao2 is the class with the elements; the name without the 2 belongs to its
    // alias, used further down.
    const zsoap::TypeInfo *smp = set_->unit("ApisulLog")->typeByClassName("SMPModeloIntegracao2");
    ASSERT_NE(smp, nullptr);
    EXPECT_EQ(types_->itemNameOf(smp, "Motoristas"), "MotoristaModeloIntegracao");
    // An alias inherits them through its base.
    EXPECT_EQ(types_->itemNameOf(set_->unit("ApisulLog")->typeByClassName("SMPModeloIntegracao"),
                                 "Veiculos"),
              "VeiculoModeloIntegracao");
    // A property without a registered item name gives an empty string.
    EXPECT_EQ(types_->itemNameOf(smp, "Status"), "");
    EXPECT_FALSE(props.empty());
    // A lower bound, so that adding types does not break the test.
    EXPECT_GT(regs.size(), 150u);
}

} // namespace
