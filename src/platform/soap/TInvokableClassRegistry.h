// The interface registry of the SOAP runtime: the service interfaces with their namespace,
// WSDL encoding, invoke options, default SOAP action and the method and parameter information
// of their operations. Every operation takes the registry's own lock for its duration.
#pragma once

#include "platform/soap/SoapTypes.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zsoap {

enum InvokeOption : std::uint32_t {
    ioDefault = 0,
    ioDocument = 1,             // document/literal messages instead of RPC ones
    ioHasDefaultSOAPAction = 2, // the SOAP action comes from the registered template
};

struct MethodRegistration {
    std::string method;
    std::string externalName;
    std::string info;
    std::uint32_t flags = 0;
};

struct ParamRegistration {
    std::string method;
    std::string param;
    std::string externalName;
    std::string info;
    std::uint32_t flags = 0;
};

struct InterfaceRegistration {
    const InterfaceDecl *decl = nullptr;
    std::string ns;
    std::string wsdlEncoding;
    std::string documentation;
    std::string externalName;
    std::string defaultSOAPAction; // template with %operationName%
    std::uint32_t options = ioDefault;
    std::vector<MethodRegistration> methods;
    std::vector<ParamRegistration> params;

    const std::string &name() const { return decl->name; }
    bool isDocument() const { return (options & ioDocument) != 0; }
    const MethodRegistration *methodInfo(std::string_view method) const;
    const ParamRegistration *paramInfo(std::string_view method, std::string_view param) const;
    // The name of an operation's result element: the registered ReturnName, else the
    // runtime's default for the style (operation + "Result" for documents, "return" for RPC).
    std::string returnName(const MethodDecl &m) const;
};

class TInvokableClassRegistry {
public:
    // The runtime's list of names it accepts for a result element it was not told about.
    static constexpr const char *kDefaultReturnNames = "Result;Return";

    void RegisterInterface(const InterfaceDecl *decl, std::string ns, std::string wsdlEncoding,
                           std::string documentation, std::string externalName);
    // Sets ioHasDefaultSOAPAction as well, also for an empty template.
    void RegisterDefaultSOAPAction(std::string_view interfaceName, std::string actionTemplate);
    // Adds to the options already set.
    void RegisterInvokeOptions(std::string_view interfaceName, std::uint32_t options);
    void RegisterMethodInfo(std::string_view interfaceName, std::string method,
                            std::string externalName, std::string info, std::uint32_t flags);
    void RegisterParamInfo(std::string_view interfaceName, std::string method, std::string param,
                           std::string externalName, std::string info, std::uint32_t flags);

    std::optional<InterfaceRegistration> find(std::string_view interfaceName) const;
    std::vector<InterfaceRegistration> interfaces() const;
    // The SOAP action of an operation: the template with %operationName% replaced, or
    // namespace + "#" + operation without one. Throws std::invalid_argument for an unknown
    // interface.
    std::string soapAction(std::string_view interfaceName, std::string_view operation) const;

private:
    InterfaceRegistration &entry(std::string_view interfaceName); // lock held by the caller

    mutable std::mutex mutex_;
    std::vector<InterfaceRegistration> entries_;
};

// The SOAP action of `operation` under a registered interface (lock-free helper).
std::string soapActionOf(const InterfaceRegistration &r, std::string_view operation);

} // namespace zsoap
