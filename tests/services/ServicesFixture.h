// The library's declarations registered into fresh registries, with namespace hosts of our
// own so that no result depends on the machine's installation settings.
#pragma once

#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"
#include "services/ServiceDeclarations.h"

#include <gtest/gtest.h>

#include <memory>

// Loads the declarations with fixed example hosts and registers them into two new registries, once
// per test suite. The tests share these objects through static pointers and should only read them,
// since a change would be seen by the tests that follow. Suites built on a derived class use the
// same pointers, so the teardown resets them before the next suite fills them again.
class ServicesFixture : public ::testing::Test {
protected:
    static zsoap::NamespaceRoots roots() {
        zsoap::NamespaceRoots r;
        r.dataContract = "http://contracts.example";
        r.serialization = "http://serialization.example";
        r.service = "http://service.example";
        r.tracking = "http://tracking.example";
        r.meatReader = "http://meat.example";
        r.freight = "http://freight.example";
        return r;
    }

    static void SetUpTestSuite() {
        // Ownership passes from the smart pointer to the static one; TearDownTestSuite deletes it.
        set_ = zservices::loadDeclarations(roots()).release();
        interfaces_ = new zsoap::TInvokableClassRegistry;
        types_ = new zsoap::TRemotableTypeRegistry;
        zservices::registerServiceUnits(*set_, *interfaces_, *types_);
    }

    static void TearDownTestSuite() {
        // Look-ups in the registries lead to types and methods of the set, so the set is deleted
        // last.
        delete interfaces_;
        delete types_;
        delete set_;
        interfaces_ = nullptr;
        types_ = nullptr;
        set_ = nullptr;
    }

    static inline zsoap::DeclarationSet *set_ = nullptr;
    static inline zsoap::TInvokableClassRegistry *interfaces_ = nullptr;
    static inline zsoap::TRemotableTypeRegistry *types_ = nullptr;
};
