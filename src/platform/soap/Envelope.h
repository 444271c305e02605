// SOAP 1.1 envelopes for the registered operations, written and read with Qt's XML stream
// classes. Document ports wrap the parameters in an element named after the operation in
// the port's namespace; RPC ports do the same with unqualified parameter accessors, in SOAP
// 1.1 section 5 encoding (encodingStyle on the operation, xsi:type on every element, arrays as
// SOAP-ENC:Array, an empty Variant as nil). The registrations decide the rest: optional
// elements only when present, nil for nillable ones without a value, unbounded elements
// inline, unqualified names, item names of arrays, ISO-8859-1 where a port declares it. A
// response is read back into objects through the type registry's look-up. Ports bound to
// plain HTTP take no envelopes (see HttpForm).
#pragma once

#include "platform/soap/TRemotable.h"

#include <QByteArray>

#include <stdexcept>
#include <string_view>
#include <vector>

namespace zsoap {

class TInvokableClassRegistry;
class TRemotableTypeRegistry;

inline constexpr const char *kSoapEnvelopeNs = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char *kXsiNs = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char *kXsdNs = "http://www.w3.org/2001/XMLSchema";
inline constexpr const char *kSoapEncodingNs = "http://schemas.xmlsoap.org/soap/encoding/";

class EnvelopeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EnvelopeWriter {
public:
    EnvelopeWriter(const TInvokableClassRegistry &interfaces, const TRemotableTypeRegistry &types);

    // `args` holds one value per parameter of the operation, in order; out parameters are not
    // sent. Throws EnvelopeError for an unknown interface or operation or a wrong count.
    QByteArray request(std::string_view interfaceName, std::string_view operation,
                       const std::vector<SoapValue> &args) const;
    // The result (nullptr for an operation without one) and, in `args`, the values of the
    // var and out parameters (the others are ignored).
    QByteArray response(std::string_view interfaceName, std::string_view operation,
                        const SoapValue *result, const std::vector<SoapValue> &args) const;

private:
    const TInvokableClassRegistry &interfaces_;
    const TRemotableTypeRegistry &types_;
};

class EnvelopeReader {
public:
    EnvelopeReader(const TInvokableClassRegistry &interfaces, const TRemotableTypeRegistry &types);

    // One value per parameter, in order (a parameter absent from the message stays empty).
    std::vector<SoapValue> request(std::string_view interfaceName, std::string_view operation,
                                   const QByteArray &xml) const;
    // The result element's value; var and out parameters into `args` when given (resized to
    // the parameter count). A SOAP fault or malformed XML throws EnvelopeError.
    SoapValue response(std::string_view interfaceName, std::string_view operation,
                       const QByteArray &xml, std::vector<SoapValue> *args = nullptr) const;

    // The answer of a port bound to plain HTTP: an XML document whose root element is the
    // result, named after its type. Throws EnvelopeError for a SOAP port, an operation without
    // a result, another root element or malformed XML.
    SoapValue httpResponse(std::string_view interfaceName, std::string_view operation,
                           const QByteArray &xml) const;

private:
    const TInvokableClassRegistry &interfaces_;
    const TRemotableTypeRegistry &types_;
};

// A value with every required element present and empty: an object for a complex type, with
// its required complex elements filled the same way (to `depth` levels), nothing else.
SoapValue emptyValueOf(const TypeRef &type, int depth = 6);

} // namespace zsoap
