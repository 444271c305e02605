// The runtime's deferred registrations: queued steps run on the first look at either
// registry, once each and in order, and a step that fails keeps failing every later reader.
// The registries are the process's own, so the cases run as one sequence in this executable.
#include "platform/soap/SoapRuntime.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace zsoap {
namespace {

TypeInfo textType(const std::string &name) {
    TypeInfo t;
    t.kind = TypeKind::Text;
    t.className = name;
    t.ns = "urn:test";
    t.xmlName = name;
    return t;
}

TEST(SoapRuntimeTest, QueuedStepsRunOnceInOrderOnFirstLookAndAFailureStays) {
    const TypeInfo first = textType("Primeiro");
    const TypeInfo second = textType("Segundo");
    std::vector<std::string> ran;
    auto registering = [&ran](const TypeInfo *type) {
        return [&ran, type](TInvokableClassRegistry &, TRemotableTypeRegistry &types) {
            ran.push_back(type->className);
            types.RegisterXSInfo(type, type->ns, type->className, {});
        };
    };
    deferRegistrations(registering(&first));
    deferRegistrations(registering(&second));
    EXPECT_TRUE(ran.empty()) << "queued steps must wait for a reader";

    // Either accessor completes the queue before it answers.
    EXPECT_EQ(RemTypeRegistry().findType("urn:test", "Segundo"), &second);
    EXPECT_EQ(ran, (std::vector<std::string>{"Primeiro", "Segundo"}));
    EXPECT_EQ(InvRegistry().interfaces().size(), 0u);
    completeRegistrations();
    EXPECT_EQ(ran.size(), 2u) << "a step runs once";

    // A failed step is not retried and no later step runs: every reader hears of it.
    deferRegistrations([](TInvokableClassRegistry &, TRemotableTypeRegistry &) {
        throw std::runtime_error("declarações ilegíveis");
    });
    const TypeInfo third = textType("Terceiro");
    deferRegistrations(registering(&third));
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            InvRegistry();
            ADD_FAILURE() << "attempt " << attempt << ": no exception";
        } catch (const std::runtime_error &e) {
            EXPECT_STREQ(e.what(), "declarações ilegíveis") << "attempt " << attempt;
        }
    }
    EXPECT_THROW(completeRegistrations(), std::runtime_error);
    EXPECT_EQ(ran.size(), 2u);
}

} // namespace
} // namespace zsoap
