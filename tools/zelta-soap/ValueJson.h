// The values of an operation's parameters as JSON, both ways, for people who fill a request
// or read a message by hand. An element that is absent is an absent key, nil is null, an
// unbounded element or an array is a JSON array, decimals and date-times are strings (exact,
// ISO 8601), doubles that JSON cannot hold are the strings "INF", "-INF" and "NaN".
#pragma once

#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotable.h"

#include <QJsonObject>
#include <QJsonValue>

#include <stdexcept>
#include <vector>

namespace zsoapcli {

class ValueJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One value of `type`; `flags` are the element's (unbounded: a list of items).
QJsonValue toJson(const zsoap::TypeRef &type, std::uint32_t flags, const zsoap::SoapValue &v);
// Throws ValueJsonError naming `path` ("smp.Pontos[2].Codigo") for a value that does not fit.
zsoap::SoapValue fromJson(const zsoap::TypeRef &type, std::uint32_t flags, const QJsonValue &j,
                          const QString &path);

// Throws ValueJsonError naming `path` when a JSON null cannot travel as the element: only a
// nillable element (written as nil), an object and a Variant take one.
void refuseNull(const zsoap::TypeRef &type, std::uint32_t flags, const QString &path);

// The parameters of an operation as one object keyed by parameter name. `request` picks the
// parameters a request carries (all but out ones), else those a response carries (var and
// out), with the result under its element name.
QJsonObject paramsToJson(const zsoap::InterfaceRegistration &iface, const zsoap::MethodDecl &m,
                         const std::vector<zsoap::SoapValue> &args, const zsoap::SoapValue *result);
// One value per parameter from an object of a request's parameters; a parameter without a
// key gets the value an empty request has. Throws ValueJsonError for an unknown key.
std::vector<zsoap::SoapValue> paramsFromJson(const zsoap::InterfaceRegistration &iface,
                                             const zsoap::MethodDecl &m, const QJsonObject &o);

} // namespace zsoapcli
