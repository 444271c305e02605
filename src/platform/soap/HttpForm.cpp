// Writing and reading the name=value messages of the ports bound to plain HTTP.
#include "HttpForm.h"

#include "platform/soap/Envelope.h"
#include "platform/soap/SimpleValue.h"
#include "platform/soap/TInvokableClassRegistry.h"

#include <stdexcept>

namespace zsoap {

namespace {

const MethodDecl &httpMethod(const TInvokableClassRegistry &interfaces,
                             std::string_view interfaceName, std::string_view operation) {
    const std::optional<InterfaceRegistration> r = interfaces.find(interfaceName);
    if (!r) {
        throw EnvelopeError("interface not registered: " + std::string(interfaceName));
    }
    if (r->decl->binding == Binding::Soap) {
        throw EnvelopeError(r->name() + " takes SOAP envelopes, not HTTP forms");
    }
    const MethodDecl *m = r->decl->method(operation);
    if (m == nullptr) {
        throw EnvelopeError(r->name() + " has no operation " + std::string(operation));
    }
    return *m;
}

// Form encoding: a space may come as '+'.
QString decoded(QByteArray part) {
    part.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
}

} // namespace

HttpForm::HttpForm(const TInvokableClassRegistry &interfaces)
    : interfaces_(interfaces) {}

QByteArray HttpForm::request(std::string_view interfaceName, std::string_view operation,
                             const std::vector<SoapValue> &args) const {
    const MethodDecl &m = httpMethod(interfaces_, interfaceName, operation);
    if (args.size() != m.params.size()) {
        throw EnvelopeError(m.name + " takes " + std::to_string(m.params.size()) +
                            " parameters, got " + std::to_string(args.size()));
    }
    QByteArray out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const ParamDecl &p = m.params[i];
        if (p.direction == ParamDirection::Out) {
            continue;
        }
        if (!isSimple(p.type)) {
            throw EnvelopeError("parameter " + p.name + " of " + m.name +
                                " is no simple type and cannot travel in a form");
        }
        if (!out.isEmpty()) {
            out += '&';
        }
        out += QByteArray::fromStdString(p.name).toPercentEncoding() + '=' +
               simpleText(p.type, args[i]).toUtf8().toPercentEncoding();
    }
    return out;
}

std::vector<SoapValue> HttpForm::read(std::string_view interfaceName, std::string_view operation,
                                      const QByteArray &text) const {
    const MethodDecl &m = httpMethod(interfaces_, interfaceName, operation);
    QByteArray form = text.trimmed();
    if (const qsizetype q = form.indexOf('?'); q >= 0) {
        form = form.mid(q + 1); // "Operation?…" as a GET request shows it
    }
    std::vector<SoapValue> args(m.params.size());
    for (const QByteArray &pair : form.split('&')) {
        if (pair.isEmpty()) {
            continue;
        }
        const qsizetype eq = pair.indexOf('=');
        const QString name = decoded(eq < 0 ? pair : pair.left(eq));
        const QString value = eq < 0 ? QString() : decoded(pair.mid(eq + 1));
        for (std::size_t i = 0; i < m.params.size(); ++i) {
            if (name == QString::fromStdString(m.params[i].name)) {
                try {
                    args[i] = simpleFromText(m.params[i].type, value);
                } catch (const std::invalid_argument &e) {
                    throw EnvelopeError("parameter " + m.params[i].name + ": " + e.what());
                }
            }
        }
    }
    return args;
}

} // namespace zsoap
