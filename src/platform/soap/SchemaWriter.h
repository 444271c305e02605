// One XML schema of a port's description: the types of one namespace and, for a document
// port's own namespace, the operations' wrapper elements, as the envelope writer writes them.
#pragma once

#include "platform/soap/DescriptionModel.h"

#include <QByteArray>

namespace zsoap::description {

QByteArray writeSchema(const DescriptionModel &model, const std::string &ns, bool rpc);

} // namespace zsoap::description
