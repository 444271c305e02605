// The process's two SOAP registries, created on first use.
#include "SoapRuntime.h"

namespace zsoap {

TInvokableClassRegistry &invRegistry() {
    static TInvokableClassRegistry registry;
    return registry;
}

TRemotableTypeRegistry &remTypeRegistry() {
    static TRemotableTypeRegistry registry;
    return registry;
}

} // namespace zsoap
