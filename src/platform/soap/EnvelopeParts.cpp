// An operation's registration, the travel rules of its parameters and result, and URI escaping.
#include "EnvelopeParts.h"

#include "platform/soap/Envelope.h"
#include "platform/soap/InfoText.h"

namespace zsoap::envelope {

// Resolves an operation by name and tells how its parameters and result travel. operationOf must
// come first, since paramPart and resultPart read the registration and method it returns and do
// not check the method pointer.
OperationContext operationOf(const TInvokableClassRegistry &interfaces,
                             std::string_view interfaceName, std::string_view operation) {
    std::optional<InterfaceRegistration> r = interfaces.find(interfaceName);
    if (!r) {
        throw EnvelopeError("interface not registered: " + std::string(interfaceName));
    }
    if (r->decl->binding != Binding::Soap) {
        throw EnvelopeError(r->name() +
                            " takes no SOAP envelopes: its parameters travel as an HTTP query "
                            "string or form body");
    }
    // The registration moves into c before the method is looked up, and r is not read after that.
    OperationContext c{std::move(*r), nullptr};
    c.method = c.iface.decl->method(operation);
    if (c.method == nullptr) {
        throw EnvelopeError(c.iface.name() + " has no operation " + std::string(operation));
    }
    return c;
}

Part paramPart(const OperationContext &c, const ParamDecl &p) {
    Part part{q(p.name), p.type, 0, {}};
    // A parameter without registered details keeps flags 0 and no item name, which makes it a
    // plain, non-nillable element.
    if (const ParamRegistration *r = c.iface.paramInfo(c.method->name, p.name)) {
        part.flags = r->flags;
        part.itemName = infoValue(r->info, "ArrayItemName");
    }
    return part;
}

Part resultPart(const OperationContext &c) {
    // The result's details are stored like a parameter's, under its return name, so the same
    // look-up serves both.
    const std::string name = c.iface.returnName(*c.method);
    Part part{q(name), c.method->result, 0, {}};
    if (const ParamRegistration *r = c.iface.paramInfo(c.method->name, name)) {
        part.flags = r->flags;
        part.itemName = infoValue(r->info, "ArrayItemName");
    }
    return part;
}

// Elements of a class with the namespace of the class level that declares each.
} // namespace zsoap::envelope
