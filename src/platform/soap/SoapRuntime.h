// The runtime's two registries, one of each per process, created on first use (before the
// first unit registers) and released with the runtime when the library goes.
#pragma once

#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"

namespace zsoap {

TInvokableClassRegistry &invRegistry();
TRemotableTypeRegistry &remTypeRegistry();

} // namespace zsoap
