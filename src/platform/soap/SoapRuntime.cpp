// The process's two SOAP registries, created on first use, and the registrations deferred
// until then.
#include "SoapRuntime.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

namespace zsoap {

namespace {

TInvokableClassRegistry &invokables() {
    static TInvokableClassRegistry registry;
    return registry;
}

TRemotableTypeRegistry &remotables() {
    static TRemotableTypeRegistry registry;
    return registry;
}

struct Deferred {
    std::mutex mutex;                    // held while steps run
    std::vector<RegistrationStep> steps; // queued, not yet run
    std::exception_ptr failure;          // what the failed step threw; set once
    std::atomic<bool> settled{true};     // no step queued and no failure: nothing to do
};

Deferred &deferred() {
    static Deferred d;
    return d;
}

} // namespace

void deferRegistrations(RegistrationStep step) {
    Deferred &d = deferred();
    const std::lock_guard lock(d.mutex);
    d.steps.push_back(std::move(step));
    d.settled.store(false, std::memory_order_release);
}

void completeRegistrations() {
    Deferred &d = deferred();
    if (d.settled.load(std::memory_order_acquire)) {
        return;
    }
    const std::lock_guard lock(d.mutex);
    while (!d.failure && !d.steps.empty()) {
        RegistrationStep step = std::move(d.steps.front());
        d.steps.erase(d.steps.begin());
        try {
            step(invokables(), remotables());
        } catch (...) {
            d.failure = std::current_exception();
        }
    }
    if (d.failure) {
        std::rethrow_exception(d.failure);
    }
    d.settled.store(true, std::memory_order_release);
}

TInvokableClassRegistry &InvRegistry() {
    completeRegistrations();
    return invokables();
}

TRemotableTypeRegistry &RemTypeRegistry() {
    completeRegistrations();
    return remotables();
}

} // namespace zsoap
