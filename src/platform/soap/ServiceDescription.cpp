// Putting together the WSDL document and the schemas of one registered port.
#include "ServiceDescription.h"

#include "platform/soap/SchemaWriter.h"
#include "platform/soap/WsdlWriter.h"

namespace zsoap {

// Builds one DescriptionModel and hands it to both writers, so the WSDL and its schemas come from
// the same view of the port. The constructor keeps only references: the registration and the type
// registry must outlive this object.
ServiceDescription::ServiceDescription(const InterfaceRegistration &iface,
                                       const TRemotableTypeRegistry &types)
    : iface_(iface)
    , types_(types) {}

std::vector<DescriptionFile> ServiceDescription::files(const QString &address) const {
    const description::DescriptionModel model(iface_, types_);
    std::vector<DescriptionFile> out;
    out.push_back({QString::fromStdString(iface_.name()) + QStringLiteral(".wsdl"),
                   {},
                   description::writeWsdl(model, address)});
    // Being non-document isn't enough: an HTTP GET or POST port can be that too, hence the binding
    // test.
    const bool rpc = !iface_.isDocument() && iface_.decl->binding == Binding::Soap;
    for (const std::string &ns : model.namespaces()) {
        out.push_back({model.fileOf(ns), QString::fromStdString(ns),
                       description::writeSchema(model, ns, rpc)});
    }
    return out;
}

} // namespace zsoap
