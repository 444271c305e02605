// The builtin table as the families fill it: every entry reachable by its own name (a name
// given twice would hide the later entry), complete, and with an arity resolution can check.
#include "platform/db/oracle/builtins/Builtins.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <span>
#include <string>

namespace zdb::oracle {
namespace {

// Joins the spans of the builtin families so that one test can walk every entry and check its
// fields against each other. Each name also goes through findBuiltin to an id and through
// builtinAt back to an entry. A second test checks single names, including ones the lookup must
// refuse.
std::array<std::span<const BuiltinDef>, 7> families() {
    return {nullBuiltins(), textBuiltins(),      conversionBuiltins(), numberBuiltins(),
            dateBuiltins(), aggregateBuiltins(), analyticBuiltins()};
}

TEST(BuiltinTable, EveryEntryIsFoundByItsNameAndIsComplete) {
    int entries = 0;
    for (std::span<const BuiltinDef> family : families()) {
        ASSERT_FALSE(family.empty());
        for (const BuiltinDef &b : family) {
            ++entries;
            const std::string name(b.name);
            SCOPED_TRACE(name);
            for (char c : name) {
                EXPECT_FALSE(std::islower(static_cast<unsigned char>(c)))
                    << "resolution looks names up upper-cased";
            }
            const int id = findBuiltin(b.name);
            // Must stop the test here, because -1 is no id to give to builtinAt.
            ASSERT_GE(id, 0);
            // Addresses are compared, so a second entry with the same name fails even if its
            // fields are equal.
            EXPECT_EQ(&builtinAt(id), &b) << "another entry has the same name";
            EXPECT_FALSE(isUnsupportedOracleFunction(b.name));
            EXPECT_TRUE(b.type != nullptr && b.write != nullptr);
            EXPECT_LE(0, b.minArgs);
            EXPECT_LE(b.minArgs, b.maxArgs);
            EXPECT_LE(b.maxArgs, kManyArgs);
            EXPECT_FALSE(b.aggregate && b.analytic);
            EXPECT_TRUE(!b.star || b.aggregate) << "only an aggregate counts rows with *";
            EXPECT_TRUE(!b.strict || b.minArgs >= 1) << "strict in an argument it may lack";
        }
    }
    // Keeps the loop from passing on a table that has lost much of its content.
    EXPECT_GT(entries, 40);
}

TEST(BuiltinTable, LooksNamesUpAsResolutionGivesThem) {
    EXPECT_EQ(builtinAt(findBuiltin("NVL")).name, "NVL");
    // The lookup itself is case-sensitive.
    EXPECT_EQ(findBuiltin("nvl"), -1) << "resolution upper-cases names first";
    EXPECT_EQ(findBuiltin("NVL3"), -1);
    EXPECT_EQ(findBuiltin(""), -1);
    EXPECT_TRUE(isUnsupportedOracleFunction("LISTAGG"));
    EXPECT_EQ(findBuiltin("LISTAGG"), -1);
}

} // namespace
} // namespace zdb::oracle
