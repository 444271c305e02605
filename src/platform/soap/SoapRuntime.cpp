// The process's two SOAP registries, created on first use.
#include "SoapRuntime.h"

namespace zsoap {

TInvokableClassRegistry &InvRegistry() {
    static TInvokableClassRegistry registry;
    return registry;
}

TRemotableTypeRegistry &RemTypeRegistry() {
    static TRemotableTypeRegistry registry;
    return registry;
}

} // namespace zsoap
