// The runtime's two registries, one of each per process, created on first use and released
// with the runtime when the library goes. Registrations a higher layer makes at load can be
// deferred: they run when the registries are first asked for, so a process that never looks
// at a service does not pay for reading the declarations.
#pragma once

#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"

#include <functional>

namespace zsoap {

// Both accessors run the deferred registrations first (see deferRegistrations()).
TInvokableClassRegistry &InvRegistry();
TRemotableTypeRegistry &RemTypeRegistry();

// Fills both registries; receives them, so it must not call the accessors itself.
using RegistrationStep = std::function<void(TInvokableClassRegistry &, TRemotableTypeRegistry &)>;

// Queues `step` to run on the next call of InvRegistry(), RemTypeRegistry() or
// completeRegistrations(). Steps run once each, in the order queued, under one lock, so a
// reader on another thread never sees a half-made set. A step that throws is not retried:
// its exception reaches that caller and every later one, since the registries would stay
// incomplete.
void deferRegistrations(RegistrationStep step);
// Runs the queued steps now. Throws what a failed step threw.
void completeRegistrations();

} // namespace zsoap
