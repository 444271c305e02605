// A WSDL 1.1 description of one registered port and an XML schema for each namespace its
// messages use, made from the declarations so that they describe exactly the messages the
// envelope writer produces: document ports as literal wrapper elements, RPC ports as section
// 5 encoded parts, the HTTP GET/POST ports with an HTTP binding. The library holds no endpoint
// address: the caller passes one, or a placeholder that says so.
#pragma once

#include "platform/soap/TInvokableClassRegistry.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace zsoap {

class TRemotableTypeRegistry;

struct DescriptionFile {
    QString name;       // file name, no folder: "ICargas.wsdl", "tempuri.org.xsd"
    QString ns;         // the schema's target namespace; empty for the WSDL
    QByteArray content; // UTF-8 XML
};

class ServiceDescription {
public:
    ServiceDescription(const InterfaceRegistration &iface, const TRemotableTypeRegistry &types);

    // The WSDL first, then the schemas in the order the port first uses their namespaces.
    // `address` is the port's endpoint; empty: a placeholder address, with a note saying
    // that none is configured.
    std::vector<DescriptionFile> files(const QString &address) const;

private:
    const InterfaceRegistration &iface_;
    const TRemotableTypeRegistry &types_;
};

} // namespace zsoap
