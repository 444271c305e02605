// The declaration notation read into the registries: class naming with aliases and suffixes,
// look-up by namespace and XML name, registration order and info texts, SOAP actions, and the
// errors a broken file reports with its line.
#include "platform/soap/DeclarationSet.h"
#include "platform/soap/InfoText.h"
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"

#include <gtest/gtest.h>

namespace zsoap {
namespace {

NamespaceRoots testRoots() {
    NamespaceRoots r;
    r.dataContract = "http://dc.test";
    r.serialization = "http://ser.test";
    r.service = "http://svc.test";
    return r;
}

// Pedido is declared in two namespaces on purpose, to force name clashes in UA. The names after
// "units" limit a whole section to those units, and "@UA" limits a single class.
const char *kLibrary = R"(library shared
namespace Carga = contract:Dom.Carga units UA UB
class Pedido: Numero string; Itens ArrayOfItem? [Item]
class Item: Codigo int!
arrays: ArrayOfItem of Item
class Booking @UA: Portage BookingPortage!?
class BookingPortage @UA: Porto string!?
enum Situacao: Aberta, Fechada, Todos
namespace Pedidos = contract:Dom.Pedidos units UA
class Pedido: Valor decimal!?
)";

// Asks for aliases and covers the forms a parameter can take: with and without "?", with an item
// name, and numero without "ns", which must leave no registration. In "%Result" the percent sign
// stands for the operation, giving "EnviarResult".
const char *kUnitA = R"(unit UA
aliases all
namespace Default = service
namespace Carga = contract:Dom.Carga
import shared
interface IA {00000000-0000-0000-0000-000000000001} ns=Default encoding="utf-8" action="{Default}IA/%operationName%" style=document
  op Enviar(pedido Carga:Pedido? ns, itens ArrayOfItem? ns [Item], situacao Situacao ns, numero int) -> Booking => %Result? ns
  op Listar()
)";

// Imports the same library without aliases. The plain name Pedido is not ambiguous here, because
// the Dom.Pedidos section is for UA only.
const char *kUnitB = R"(unit UB
namespace Default = service
import shared
interface IB {00000000-0000-0000-0000-000000000002} ns=Default encoding="" action="" style=rpc
  op Ler(pedido Pedido) -> Pedido
)";

// The units refer to the library by import, so build() comes after every file has been added, and
// the tests look at units only after it.
DeclarationSet buildSet() {
    DeclarationSet set(testRoots());
    set.addFile("shared.zsd", kLibrary);
    set.addFile("UA.zsd", kUnitA);
    set.addFile("UB.zsd", kUnitB);
    set.build();
    return set;
}

TEST(Declarations, AliasesTakeThePlainNameAndSuffixesKeepNamesApart) {
    const DeclarationSet set = buildSet();
    const UnitDecl *a = set.unit("UA");
    ASSERT_NE(a, nullptr);
    // Kind, class name and XML name go into one string per type, so a single comparison checks
    // naming and order together.
    std::vector<std::string> got;
    for (const auto &t : a->types) {
        got.push_back(std::string(t->kindName()) + " " + t->className + " " + t->xmlName);
    }
    // Aliases claim names first, in order: Pedido, Item, Booking, BookingPortage, Pedido2
    // (the second namespace's); then the types: Pedido3, Item2, ArrayOfItem, Booking2, ...
    const std::vector<std::string> expected = {
        "class Pedido3 Pedido",
        "alias Pedido Pedido",
        "class Item2 Item",
        "alias Item Item",
        "array ArrayOfItem ArrayOfItem",
        "class Booking2 Booking",
        "alias Booking Booking",
        "class BookingPortage2 BookingPortage",
        "alias BookingPortage BookingPortage",
        "enum Situacao Situacao",
        "class Pedido4 Pedido",
        "alias Pedido2 Pedido",
    };
    // Pedido shows the numbering: the aliases take "Pedido" and "Pedido2", so the classes get
    // "Pedido3" and "Pedido4". The array and the enum have no alias and keep their plain names.
    EXPECT_EQ(got, expected);
    // Aliases count as classes: five classes and five aliases, which with the array and the enum
    // make the 12 entries above.
    EXPECT_EQ(a->classCount(), 10);
    EXPECT_EQ(a->arrayCount(), 1);
    EXPECT_EQ(a->enumCount(), 1);

    // UB takes only the sections and types that name it, without aliases.
    const UnitDecl *b = set.unit("UB");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->classCount(), 2); // Pedido and Item: the booking types are UA's only
    // With no alias to claim it, the plain name belongs to the class itself.
    EXPECT_EQ(b->typeByClassName("Pedido")->ns, "http://dc.test/2004/07/Dom.Carga");
}

TEST(Declarations, LookUpYieldsTheFirstRegistrationThatIsTheClassNotItsAlias) {
    const DeclarationSet set = buildSet();
    TInvokableClassRegistry interfaces;
    TRemotableTypeRegistry types;
    registerUnit(*set.unit("UA"), interfaces, types);
    registerUnit(*set.unit("UB"), interfaces, types);

    // Three registrations share this namespace and XML name: UA's class Pedido3, its alias Pedido,
    // and UB's own Pedido. The unit registered first wins, so the order of the registerUnit calls
    // decides the result.
    const TypeInfo *pedido = types.findType("http://dc.test/2004/07/Dom.Carga", "Pedido");
    ASSERT_NE(pedido, nullptr);
    EXPECT_EQ(pedido->className, "Pedido3");
    EXPECT_EQ(pedido->unit, "UA"); // UA registered first
    EXPECT_FALSE(pedido->isAlias);
    const TypeInfo *other = types.findType("http://dc.test/2004/07/Dom.Pedidos", "Pedido");
    ASSERT_NE(other, nullptr);
    // The XML name alone is no key: the same "Pedido" in the other namespace is a different type,
    // recognised by its element Valor.
    EXPECT_NE(other, pedido);
    EXPECT_EQ(other->elements.at(0).name, "Valor");
    EXPECT_EQ(types.findType("http://dc.test/2004/07/Dom.Carga", "Nada"), nullptr);

    // The registration carries the declared name and the XML name only when they differ.
    const auto regs = types.registrations();
    EXPECT_EQ(regs.at(0).name, "Pedido3");
    EXPECT_EQ(regs.at(0).externalName, "Pedido");
    EXPECT_EQ(regs.at(1).name, "Pedido");
    EXPECT_EQ(regs.at(1).externalName, "");
    EXPECT_EQ(types.itemNameOf(pedido, "Itens"), "Item");
    // Portage is not an array, so it has no item name. The answer is an empty text, not an error.
    EXPECT_EQ(types.itemNameOf(types.findType(pedido->ns, "Booking"), "Portage"), "");
}

TEST(Declarations, ElementMarksAndWordsGiveTheFlags) {
    DeclarationSet set(testRoots());
    set.addFile("u.zsd", R"(unit U
namespace N = freight
class T: a string; b string?; c int!; d decimal!?
  e T unbounded unqualified; f xml ref
)");
    set.build();
    const TypeInfo &t = *set.unit("U")->types.at(0);
    ASSERT_EQ(t.elements.size(), 6u);
    // An element is optional unless marked: "string" gives IS_OPTN, "!" takes it away and "?" adds
    // IS_NLBL. So "int!" has no flag at all and "decimal!?" has IS_NLBL alone. The words
    // "unbounded", "unqualified" and "ref" each add their own flag to IS_OPTN.
    const std::uint32_t expected[] = {IS_OPTN, IS_OPTN | IS_NLBL,           0,
                                      IS_NLBL, IS_OPTN | IS_UNBD | IS_UNQL, IS_OPTN | IS_REF};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(t.elements[i].flags, expected[i]) << t.elements[i].name;
    }
    // The namespace word "freight" has a fixed value of its own and uses none of the roots given
    // to the set.
    EXPECT_EQ(t.ns, "http://tempuri.org");
    // T has an element of its own type. The reference must lead to this very object, not to a
    // second description of T.
    EXPECT_EQ(t.elements[4].type.type, &t);
    EXPECT_EQ(t.elements[5].type.builtin, Builtin::Xml);
}

TEST(Declarations, InterfaceRegistrationsInOrderWithInfoTexts) {
    const DeclarationSet set = buildSet();
    TInvokableClassRegistry interfaces;
    TRemotableTypeRegistry types;
    registerUnit(*set.unit("UA"), interfaces, types);
    registerUnit(*set.unit("UB"), interfaces, types);

    const auto ia = interfaces.find("IA");
    ASSERT_TRUE(ia.has_value());
    // "style=document" gives ioDocument and the action template gives the other bit. IB, with
    // "style=rpc", has only the second.
    EXPECT_EQ(ia->options, ioDocument | ioHasDefaultSOAPAction);
    EXPECT_EQ(ia->ns, "http://svc.test/");
    ASSERT_EQ(ia->methods.size(), 1u); // Listar has nothing registered
    EXPECT_EQ(ia->methods[0].info, "[ReturnName=\"EnviarResult\"]");
    EXPECT_EQ(ia->methods[0].flags, IS_OPTN | IS_NLBL);
    const std::string carga = "http://dc.test/2004/07/Dom.Carga";
    struct Expected {
        const char *param;
        std::string info;
        std::uint32_t flags;
    };
    // The "ns" mark gives the Namespace entry, "[Item]" the ArrayItemName and "?" the IS_NLBL
    // flag, so situacao, without "?", has flags 0. The return value is listed after the
    // parameters, under its own name.
    const Expected expected[] = {
        {"pedido", "[Namespace=\"" + carga + "\"]", IS_NLBL},
        {"itens", "[Namespace=\"" + carga + "\", ArrayItemName=\"Item\"]", IS_NLBL},
        {"situacao", "[Namespace=\"" + carga + "\"]", 0},
        {"EnviarResult", "[Namespace=\"" + carga + "\"]", IS_NLBL},
    };
    // Stops the test on a wrong size, since the loop below indexes both lists by the same count.
    ASSERT_EQ(ia->params.size(), std::size(expected)); // numero has no registration
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(ia->params[i].param, expected[i].param);
        EXPECT_EQ(ia->params[i].info, expected[i].info) << expected[i].param;
        EXPECT_EQ(ia->params[i].flags, expected[i].flags) << expected[i].param;
    }

    EXPECT_EQ(interfaces.soapAction("IA", "Enviar"), "http://svc.test/IA/Enviar");
    // An empty template still counts as registered: every action is empty.
    EXPECT_EQ(interfaces.soapAction("IB", "Ler"), "");
    EXPECT_EQ(interfaces.find("IB")->options, ioHasDefaultSOAPAction);
    // An unknown interface has to throw, because an empty text is a valid action, as IB shows.
    EXPECT_THROW(interfaces.soapAction("IX", "Ler"), std::invalid_argument);
}

TEST(Declarations, ActionWithoutTemplateIsNamespaceHashOperation) {
    // Built by hand and registered without any action template, which differs from registering an
    // empty one: here the action is put together from "urn:z", "#" and "Op".
    InterfaceDecl decl;
    decl.name = "IZ";
    TInvokableClassRegistry interfaces;
    interfaces.RegisterInterface(&decl, "urn:z", "utf-8", {}, {});
    EXPECT_EQ(interfaces.soapAction("IZ", "Op"), "urn:z#Op");
}

TEST(Declarations, FaultsNameTheFileAndLine) {
    struct Case {
        const char *name;
        const char *text;
        const char *message;
    };
    const Case cases[] = {
        {"header", "class X: a int\n", "f.zsd:1: expected 'unit NAME'"},
        {"no namespace", "unit U\nclass X: a int\n", "f.zsd:2: a declaration needs a 'namespace'"},
        {"unknown type", "unit U\nnamespace N = service\nclass X: a Y\n",
         "f.zsd:3: unknown type Y"},
        {"unknown alias", "unit U\nnamespace N = service\nclass X: a M:Y\n",
         "f.zsd:3: namespace alias not declared: M"},
        {"ambiguous",
         "unit U\nnamespace A = urn:a\nclass Y: v int\nnamespace B = urn:b\nclass Y: w int\n"
         "namespace C = urn:c\nclass X: a Y\n",
         "f.zsd:7: type Y exists in several namespaces"},
        {"bad word", "unit U\nnamespace N = service\nclass X: a int sometimes\n",
         "f.zsd:3: unexpected word 'sometimes'"},
        {"item on non-array", "unit U\nnamespace N = service\nclass X: a int [b]\n",
         "f.zsd:3: an item name needs an array"},
        {"param mark",
         "unit U\nnamespace N = service\ninterface I {00000000-0000-0000-0000-000000000000} "
         "ns=N encoding=\"\" action=\"\" style=rpc\n  op A(x int!)\n",
         "f.zsd:4: a parameter's only mark is '?'"},
        {"cycle",
         "unit U\nnamespace N = service\nclass X extends Y: a int\nclass Y extends X: b int\n",
         "extension cycle"},
        {"missing import", "unit U\nimport nothing\n", "f.zsd:2: no library named nothing"},
    };
    for (const Case &c : cases) {
        // Each case gets a new set, so nothing read in a failed case reaches the next. Both calls
        // are inside the try because a fault may show while a file is read or only when the set is
        // built.
        DeclarationSet set(testRoots());
        try {
            set.addFile("f.zsd", c.text);
            set.build();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const DeclarationError &e) {
            // Looks for the message anywhere in the text. An exception of another type is not
            // caught here and fails the test.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}

TEST(Declarations, InfoTextValues) {
    EXPECT_EQ(infoValue("[ReturnName=\"X\"]", "ReturnName"), "X");
    EXPECT_EQ(infoValue("[Namespace=\"urn:a\", ArrayItemName=\"I\"]", "ArrayItemName"), "I");
    // A missing entry and an empty info text both give an empty value, so callers cannot tell
    // "absent" from "empty".
    EXPECT_EQ(infoValue("[Namespace=\"urn:a\"]", "ArrayItemName"), "");
    EXPECT_EQ(infoValue("", "Namespace"), "");
}

} // namespace
} // namespace zsoap
