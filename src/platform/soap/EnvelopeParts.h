// What the envelope writer and reader share about one operation: its registration, how each
// parameter and the result travel (name, flags, item name), and the escaping of namespace
// URIs. Internal to the envelope code.
#pragma once

#include "platform/soap/TInvokableClassRegistry.h"

#include <QString>

#include <string>
#include <string_view>

namespace zsoap::envelope {

inline QString q(const std::string &s) {
    return QString::fromStdString(s);
}

// A namespace URI as the XML writer takes it. The writer puts namespace declarations out
// unescaped, so a URI from the settings with '&' or '<' would break the document: every
// namespace goes through here, escaped, which also keeps the writer's prefix look-up exact.
inline QString nsq(const std::string &uri) {
    return q(uri).toHtmlEscaped();
}

// What the envelope needs of one operation.
struct OperationContext {
    InterfaceRegistration iface;
    const MethodDecl *method = nullptr;
};

// Throws EnvelopeError for an unknown interface or operation and for a port that takes no
// SOAP envelopes.
OperationContext operationOf(const TInvokableClassRegistry &interfaces,
                             std::string_view interfaceName, std::string_view operation);

// How one parameter or the result travels: name, flags, item name.
struct Part {
    QString name;
    TypeRef type;
    std::uint32_t flags = 0;
    std::string itemName;
};

Part paramPart(const OperationContext &c, const ParamDecl &p);
Part resultPart(const OperationContext &c);

} // namespace zsoap::envelope
