// The tables the build compiles from the declaration files hold what a fresh parse of the same
// files gives, field for field, with the namespace roots still open until load.
#include "platform/soap/CompiledDeclarations.h"

#include "services/DeclarationFiles.h"
#include "services/ServiceDeclarations.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Gives the side the tables are checked against: the text of each declaration file goes into one
// set, and build() runs once, after the last file has been added.
std::unique_ptr<zsoap::DeclarationSet> parsed(const zsoap::NamespaceRoots &roots) {
    auto set = std::make_unique<zsoap::DeclarationSet>(roots);
    for (std::size_t i = 0; i < zservices::kDeclarationFileCount; ++i) {
        set->addFile(zservices::kDeclarationFiles[i].path, zservices::kDeclarationFiles[i].text);
    }
    set->build();
    return set;
}

// Every field of every unit, as the tables' writer spells them out.
std::vector<std::string> written(const zsoap::DeclarationSet &set) {
    std::ostringstream out;
    // Comparing the written text avoids the need for an equality test on the declaration types.
    // Both sides get the same two names, "n" and "s", so these cannot cause a difference.
    zsoap::writeCompiled(set, "n", "s", out);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Roots of mixed shape, among them one with a port and a path, one with an ampersand and one that
// is a urn, so a root fixed in the tables would show up as a difference.
zsoap::NamespaceRoots ownRoots() {
    zsoap::NamespaceRoots r;
    r.dataContract = "https://contratos.example:8443/raiz";
    r.serialization = "http://serial.example";
    r.service = "http://servico.example/a&b";
    r.tracking = "http://rastreio.example";
    r.meatReader = "urn:leitor";
    r.freight = "http://frete.example";
    return r;
}

TEST(CompiledDeclarations, HoldWhatAParseOfTheFilesGivesForAnyRoots) {
    for (const zsoap::NamespaceRoots &roots : {zsoap::NamespaceRoots{}, ownRoots()}) {
        SCOPED_TRACE(roots.dataContract);
        const auto fromFiles = parsed(roots);
        const auto fromTables = zservices::loadDeclarations(roots);
        EXPECT_EQ(fromTables->unitNames(), fromFiles->unitNames());
        EXPECT_EQ(fromTables->roots().meatReader, roots.meatReader);
        const std::vector<std::string> expected = written(*fromFiles);
        const std::vector<std::string> actual = written(*fromTables);
        // Two empty sets would compare equal, so this floor keeps the test from passing on
        // nothing.
        ASSERT_GT(expected.size(), 2000U) << "the files declare far more than this";
        // The loop indexes both lists by the expected size, so the sizes must match before it
        // starts.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(actual[i], expected[i]) << "first difference at line " << i + 1;
        }
    }
}

TEST(CompiledDeclarations, RootsReplaceTheirMarkersWhereverTheyStand) {
    const auto set = zservices::loadDeclarations(ownRoots());
    const zsoap::UnitDecl *unit = set->unit("WSCargas");
    ASSERT_NE(unit, nullptr);
    int contracts = 0;
    for (const auto &t : unit->types) {
        EXPECT_FALSE(zsoap::hasMarkerBytes(t->ns)) << t->className;
        // rfind with position 0 matches only at the start, so this counts the namespaces that
        // begin with the replaced root.
        contracts += t->ns.rfind("https://contratos.example:8443/raiz/2004/07/", 0) == 0 ? 1 : 0;
    }
    // A namespace left empty would also be free of markers; the count shows that the root was
    // really put in.
    EXPECT_GT(contracts, 100);
    for (const auto &i : unit->interfaces) {
        for (const zsoap::MethodDecl &m : i->methods) {
            for (const zsoap::ParamDecl &p : m.params) {
                EXPECT_FALSE(zsoap::hasMarkerBytes(p.info)) << m.name << '.' << p.name;
            }
        }
    }
}

} // namespace
