// The messages of a port bound to plain HTTP: an operation's parameters as name=value pairs,
// percent-encoded UTF-8, in declaration order. A GET port sends them as the query string of
// the operation's address ("Autenticar?Login=a&Senha=b"), a POST port as a form body
// (application/x-www-form-urlencoded). Only simple types travel this way.
#pragma once

#include "platform/soap/TRemotable.h"

#include <QByteArray>

#include <string_view>
#include <vector>

namespace zsoap {

class TInvokableClassRegistry;

class HttpForm {
public:
    explicit HttpForm(const TInvokableClassRegistry &interfaces);

    // The query string (GET, after the operation's name and '?') or the form body (POST).
    // Throws EnvelopeError for a port that takes SOAP envelopes, an unknown operation, a
    // wrong count or a parameter that is not a simple type.
    QByteArray request(std::string_view interfaceName, std::string_view operation,
                       const std::vector<SoapValue> &args) const;
    // One value per parameter, in order; a parameter the text lacks stays empty. Takes a GET
    // request with or without its "Operation?" prefix. Throws EnvelopeError for another
    // operation's request, a name the operation does not take or given twice, a bad '%'
    // escape, text that is no UTF-8, an empty text for an operation with parameters, and a
    // text over kMaxMessageBytes.
    std::vector<SoapValue> read(std::string_view interfaceName, std::string_view operation,
                                const QByteArray &text) const;

private:
    const TInvokableClassRegistry &interfaces_;
};

} // namespace zsoap
