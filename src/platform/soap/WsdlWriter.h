// The WSDL 1.1 document of a port's description: messages, port type, the binding its kind
// takes (SOAP document/literal, SOAP RPC encoded, HTTP GET or POST) and the service address.
#pragma once

#include "platform/soap/DescriptionModel.h"

#include <QByteArray>

namespace zsoap::description {

// `address` empty: a placeholder address and a note that none is configured.
QByteArray writeWsdl(const DescriptionModel &model, const QString &address);

} // namespace zsoap::description
