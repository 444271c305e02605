// Writing and reading the name=value messages of the ports bound to plain HTTP.
#include "HttpForm.h"

#include "platform/soap/Envelope.h"
#include "platform/soap/MessageBounds.h"
#include "platform/soap/SimpleValue.h"
#include "platform/soap/TInvokableClassRegistry.h"

#include <QStringDecoder>

#include <algorithm>
#include <stdexcept>

namespace zsoap {

namespace {

// Writes an operation's in and var parameters as a form of name=value pairs, and reads such a form
// back into values. Both request and read start with httpMethod, which finds the operation and
// turns away ports that take envelopes. read then checks the size, strips a GET prefix with
// formOf, splits the pairs and decodes each half with decoded. Splitting has to come before
// decoding, so that an escaped '&' or '=' stays part of its value.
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

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Form encoding: a space may come as '+'. A '%' without two hex digits after it, or bytes
// that are no UTF-8, are refused rather than read as something else.
QString decoded(QByteArray part) {
    for (qsizetype i = part.indexOf('%'); i >= 0; i = part.indexOf('%', i + 1)) {
        // Two characters must follow the '%': in "%4" i is 0 and the size 2, so i + 2 reaches the
        // end and it is refused before part[i + 2] is read.
        if (i + 2 >= part.size() || !isHex(part[i + 1]) || !isHex(part[i + 2])) {
            throw EnvelopeError("bad % escape in '" + part.left(64).toStdString() + "'");
        }
    }
    // The plus signs go before the escapes are decoded, so an escaped plus survives: "a+b%2Bc"
    // becomes "a b+c".
    part.replace('+', ' ');
    // Stateless makes a UTF-8 sequence cut off at the end count as an error instead of being held
    // back for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(QByteArray::fromPercentEncoding(part));
    if (utf8.hasError()) {
        throw EnvelopeError("'" + part.left(64).toStdString() + "' is not UTF-8 text");
    }
    return text;
}

// The pairs of a GET request ("…/Operation?…") or a form body; a GET request of another
// operation is refused.
QByteArray formOf(const MethodDecl &m, const QByteArray &text) {
    QByteArray form = text.trimmed();
    // For "/svc/Autenticar?Login=a" the part before '?' is cut after its last slash to
    // "Autenticar" and the form is "Login=a". Text without a '?' is taken as the form itself.
    if (const qsizetype q = form.indexOf('?'); q >= 0) {
        QByteArray op = form.left(q);
        op = op.mid(op.lastIndexOf('/') + 1);
        if (op != QByteArray::fromStdString(m.name)) {
            throw EnvelopeError("a request of operation '" + op.left(64).toStdString() + "', not " +
                                m.name);
        }
        form = form.mid(q + 1);
    }
    return form;
}

} // namespace

HttpForm::HttpForm(const TInvokableClassRegistry &interfaces)
    : interfaces_(interfaces) {}

QByteArray HttpForm::request(std::string_view interfaceName, std::string_view operation,
                             const std::vector<SoapValue> &args) const {
    const MethodDecl &m = httpMethod(interfaces_, interfaceName, operation);
    // args has a place for each parameter, out ones included, though those are not written.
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
        // Tests the text and not the index, since a skipped out parameter may come first and would
        // otherwise leave a leading '&'.
        if (!out.isEmpty()) {
            out += '&';
        }
        // Percent encoding escapes '&', '=', '+', '?' and '%', so no value can be mistaken for a
        // separator or a GET prefix when read back.
        out += QByteArray::fromStdString(p.name).toPercentEncoding() + '=' +
               simpleText(p.type, args[i]).toUtf8().toPercentEncoding();
    }
    return out;
}

std::vector<SoapValue> HttpForm::read(std::string_view interfaceName, std::string_view operation,
                                      const QByteArray &text) const {
    const MethodDecl &m = httpMethod(interfaces_, interfaceName, operation);
    if (text.size() > kMaxMessageBytes) {
        throw EnvelopeError("message of " + std::to_string(text.size()) +
                            " bytes, more than the limit of 16 MB");
    }
    // An operation with nothing but out parameters accepts an empty text.
    const bool takesParameters =
        std::any_of(m.params.begin(), m.params.end(),
                    [](const ParamDecl &p) { return p.direction != ParamDirection::Out; });
    if (text.trimmed().isEmpty() && takesParameters) {
        throw EnvelopeError("empty message: " + m.name + " takes parameters");
    }
    std::vector<SoapValue> args(m.params.size());
    std::vector<bool> seen(m.params.size(), false);
    for (const QByteArray &pair : formOf(m, text).split('&')) {
        // Doubled or trailing '&' signs give empty pieces, which are ignored.
        if (pair.isEmpty()) {
            continue;
        }
        // The first '=' divides the pair, so "a=b=c" is name a with value "b=c". A name without
        // '=' gets an empty value, which its type may still refuse.
        const qsizetype eq = pair.indexOf('=');
        const QString name = decoded(eq < 0 ? pair : pair.left(eq));
        const QString value = eq < 0 ? QString() : decoded(pair.mid(eq + 1));
        std::size_t i = 0;
        // Out parameters are passed over, so a form that names one is refused as having an unknown
        // parameter.
        while (i < m.params.size() && (m.params[i].direction == ParamDirection::Out ||
                                       name != QString::fromStdString(m.params[i].name))) {
            ++i;
        }
        if (i == m.params.size()) {
            throw EnvelopeError(m.name + " has no parameter " + name.left(64).toStdString());
        }
        if (seen[i]) {
            throw EnvelopeError("parameter " + m.params[i].name + " given twice");
        }
        seen[i] = true;
        try {
            args[i] = simpleFromText(m.params[i].type, value);
        } catch (const std::invalid_argument &e) {
            throw EnvelopeError("parameter " + m.params[i].name + ": " + e.what());
        }
    }
    return args;
}

} // namespace zsoap
