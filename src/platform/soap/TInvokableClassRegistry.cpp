// The interface registry: registering interfaces and looking up their methods.
#include "TInvokableClassRegistry.h"

#include "platform/soap/InfoText.h"

#include <stdexcept>

namespace zsoap {

// Keeps the registrations in a vector and searches it from the front, so the first entry with a
// name wins. RegisterInterface has to come before the other Register calls, which find their entry
// by name and throw if there is none. The registry's public methods hold the mutex while they
// work, and find and interfaces return copies that can be read after it is released. Those copies
// still share the decl pointer.
const MethodRegistration *InterfaceRegistration::methodInfo(std::string_view method) const {
    for (const MethodRegistration &m : methods) {
        if (m.method == method) {
            return &m;
        }
    }
    return nullptr;
}

// The result points into this registration's params, so it must not outlive the registration, for
// instance a copy returned by find.
const ParamRegistration *InterfaceRegistration::paramInfo(std::string_view method,
                                                          std::string_view param) const {
    for (const ParamRegistration &p : params) {
        if (p.method == method && p.param == param) {
            return &p;
        }
    }
    return nullptr;
}

std::string InterfaceRegistration::returnName(const MethodDecl &m) const {
    if (const MethodRegistration *info = methodInfo(m.name)) {
        // An empty ReturnName counts as none. Without one, an operation "Load" answers with
        // "LoadResult" on a document port and "return" on others.
        std::string name = infoValue(info->info, "ReturnName");
        if (!name.empty()) {
            return name;
        }
    }
    return isDocument() ? m.name + "Result" : std::string("return");
}

// Hands out a reference into entries_, which a later push_back may move, so callers finish with it
// under their lock. It can't lock by itself, as std::mutex isn't recursive.
InterfaceRegistration &TInvokableClassRegistry::entry(std::string_view interfaceName) {
    for (InterfaceRegistration &r : entries_) {
        if (r.name() == interfaceName) {
            return r;
        }
    }
    throw std::invalid_argument("interface not registered: " + std::string(interfaceName));
}

void TInvokableClassRegistry::RegisterInterface(const InterfaceDecl *decl, std::string ns,
                                                std::string wsdlEncoding, std::string documentation,
                                                std::string externalName) {
    std::lock_guard lock(mutex_);
    InterfaceRegistration r;
    r.decl = decl;
    r.ns = std::move(ns);
    r.wsdlEncoding = std::move(wsdlEncoding);
    r.documentation = std::move(documentation);
    r.externalName = std::move(externalName);
    // Only the decl pointer is stored, and name() dereferences it in each lookup, so it must be
    // non-null and outlive the registry's use of it.
    entries_.push_back(std::move(r));
}

void TInvokableClassRegistry::RegisterDefaultSOAPAction(std::string_view interfaceName,
                                                        std::string actionTemplate) {
    std::lock_guard lock(mutex_);
    // The lookup comes before any change, so an unknown name throws and leaves the registry as it
    // was.
    InterfaceRegistration &r = entry(interfaceName);
    r.defaultSOAPAction = std::move(actionTemplate);
    r.options |= ioHasDefaultSOAPAction;
}

void TInvokableClassRegistry::RegisterInvokeOptions(std::string_view interfaceName,
                                                    std::uint32_t options) {
    std::lock_guard lock(mutex_);
    entry(interfaceName).options |= options;
}

void TInvokableClassRegistry::RegisterMethodInfo(std::string_view interfaceName, std::string method,
                                                 std::string externalName, std::string info,
                                                 std::uint32_t flags) {
    std::lock_guard lock(mutex_);
    entry(interfaceName)
        .methods.push_back({std::move(method), std::move(externalName), std::move(info), flags});
}

void TInvokableClassRegistry::RegisterParamInfo(std::string_view interfaceName, std::string method,
                                                std::string param, std::string externalName,
                                                std::string info, std::uint32_t flags) {
    std::lock_guard lock(mutex_);
    entry(interfaceName)
        .params.push_back(
            {std::move(method), std::move(param), std::move(externalName), std::move(info), flags});
}

std::optional<InterfaceRegistration>
TInvokableClassRegistry::find(std::string_view interfaceName) const {
    std::lock_guard lock(mutex_);
    for (const InterfaceRegistration &r : entries_) {
        if (r.name() == interfaceName) {
            return r;
        }
    }
    return std::nullopt;
}

std::vector<InterfaceRegistration> TInvokableClassRegistry::interfaces() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::string soapActionOf(const InterfaceRegistration &r, std::string_view operation) {
    // The option bit decides, not the text: a registered empty template gives an empty action.
    if ((r.options & ioHasDefaultSOAPAction) == 0) {
        return r.ns + "#" + std::string(operation);
    }
    std::string action = r.defaultSOAPAction;
    static constexpr std::string_view kPlaceholder = "%operationName%";
    // The search resumes behind the inserted name, so a placeholder inside the name itself can't
    // cause an endless loop. With "urn:%operationName%" and "Load", the match at 4 gives
    // "urn:Load" and the next search starts at 8.
    for (std::size_t pos = action.find(kPlaceholder); pos != std::string::npos;
         pos = action.find(kPlaceholder, pos + operation.size())) {
        action.replace(pos, kPlaceholder.size(), operation);
    }
    return action;
}

std::string TInvokableClassRegistry::soapAction(std::string_view interfaceName,
                                                std::string_view operation) const {
    std::lock_guard lock(mutex_);
    for (const InterfaceRegistration &r : entries_) {
        if (r.name() == interfaceName) {
            // Uses the free function, which takes no lock; calling find here would lock the mutex
            // a second time.
            return soapActionOf(r, operation);
        }
    }
    throw std::invalid_argument("interface not registered: " + std::string(interfaceName));
}

} // namespace zsoap
