// The envelope reader (declared in Envelope.h): a request or response read back into values
// through the type registry's look-up, faults and bad values turned into EnvelopeError.
#include "Envelope.h"
#include "platform/soap/EnvelopeParts.h"
#include "platform/soap/SimpleValue.h"
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace zsoap {

using namespace envelope;

namespace {

class Reader {
public:
    Reader(QXmlStreamReader &r, const TRemotableTypeRegistry &types)
        : r_(r)
        , types_(types) {}

    // Positioned on a start element: reads it whole into a value of `type`. `nil` tells
    // whether it was written as nil.
    SoapValue value(const TypeRef &type, const std::string &itemName, bool &nil) {
        nil = r_.attributes().value(QLatin1String(kXsiNs), QStringLiteral("nil")) ==
              QLatin1String("true");
        if (nil) {
            r_.skipCurrentElement();
            return {};
        }
        if (type.builtin == Builtin::Xml) {
            return SoapValue::ofText(innerXml());
        }
        if (type.builtin == Builtin::AnyType) {
            const QString xsiType =
                r_.attributes().value(QLatin1String(kXsiNs), QStringLiteral("type")).toString();
            return variant(xsiType.mid(xsiType.indexOf(u':') + 1), readText());
        }
        if (type.builtin != Builtin::None) {
            return builtin(type.builtin, readText());
        }
        const TypeInfo &t = *type.type;
        switch (t.kind) {
        case TypeKind::Enum:
            try {
                return simpleFromText(type, readText());
            } catch (const std::invalid_argument &e) {
                fail(e.what());
            }
        case TypeKind::Text:
            return SoapValue::ofText(readText());
        case TypeKind::Array: {
            SoapValue out;
            (void)itemName; // items are taken by position, whatever their name
            while (r_.readNextStartElement()) {
                bool itemNil = false;
                out.items.push_back(value(t.itemType, {}, itemNil));
            }
            return out;
        }
        case TypeKind::Class:
            return SoapValue::ofObject(object(t));
        }
        return {};
    }

    [[noreturn]] void fail(const std::string &message) const {
        throw EnvelopeError("line " + std::to_string(r_.lineNumber()) + ": " + message);
    }

private:
    std::unique_ptr<TRemotable> object(const TypeInfo &declared) {
        // The registry's look-up: the first registration of the namespace and name, which
        // is the class with the elements even when the declaration names its alias.
        const TypeInfo *found = types_.findType(declared.ns, declared.xmlName);
        auto o = std::make_unique<TRemotable>(found != nullptr ? *found : declared);
        const auto elements = o->elements();
        while (r_.readNextStartElement()) {
            const ElementInfo *e = nullptr;
            for (const ElementInfo *candidate : elements) {
                if (r_.name() == QLatin1String(candidate->name.c_str())) {
                    e = candidate;
                    break;
                }
            }
            if (e == nullptr) {
                r_.skipCurrentElement(); // an element this declaration does not know
                continue;
            }
            bool nil = false;
            SoapValue v = value(e->type, e->itemName, nil);
            if ((e->flags & IS_UNBD) != 0) {
                o->append(e->name, std::move(v));
            } else if (nil) {
                o->markSpecified(e->name);
            } else {
                o->set(e->name, std::move(v));
            }
        }
        return o;
    }

    QString readText() {
        const QString text = r_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (r_.hasError()) {
            fail(r_.errorString().toStdString());
        }
        return text;
    }

    SoapValue builtin(Builtin b, const QString &text) {
        try {
            return simpleFromText(TypeRef{b, nullptr}, text);
        } catch (const std::invalid_argument &e) {
            fail(e.what());
        }
    }

    // A Variant takes the type its element declares (RPC messages say it), else text.
    SoapValue variant(const QString &xsiType, const QString &text) {
        const Builtin b = builtinFromName(xsiType.toStdString());
        SoapValue v;
        switch (b) {
        case Builtin::Int:
        case Builtin::Short:
        case Builtin::UnsignedByte:
            v.variant = static_cast<int>(builtin(b, text).integer);
            break;
        case Builtin::Long:
            v.variant = builtin(b, text).integer;
            break;
        case Builtin::Boolean:
            v.variant = builtin(b, text).boolean;
            break;
        case Builtin::Double:
            v.variant = builtin(b, text).number;
            break;
        default:
            v.variant = text;
            break;
        }
        return v;
    }

    QString innerXml() {
        QString xml;
        QXmlStreamWriter w(&xml);
        int depth = 0;
        while (!r_.atEnd()) {
            r_.readNext();
            if (r_.isEndElement() && depth == 0) {
                break;
            }
            if (r_.isStartElement()) {
                ++depth;
            } else if (r_.isEndElement()) {
                --depth;
            }
            w.writeCurrentToken(r_);
        }
        return xml;
    }

    QXmlStreamReader &r_;
    const TRemotableTypeRegistry &types_;
};

// Moves the reader onto the Body's first child (the wrapper), turning a fault into an error.
void enterWrapper(QXmlStreamReader &r, const QString &expected) {
    auto failHere = [&r](const std::string &message) {
        throw EnvelopeError("line " + std::to_string(r.lineNumber()) + ": " + message);
    };
    if (!r.readNextStartElement() || r.name() != QLatin1String("Envelope") ||
        r.namespaceUri() != QLatin1String(kSoapEnvelopeNs)) {
        failHere("not a SOAP envelope" +
                 (r.hasError() ? ": " + r.errorString().toStdString() : std::string()));
    }
    while (r.readNextStartElement()) {
        if (r.name() == QLatin1String("Body")) {
            if (!r.readNextStartElement()) {
                failHere("empty SOAP body");
            }
            if (r.name() == QLatin1String("Fault")) {
                QString fault;
                while (r.readNextStartElement()) {
                    if (r.name() == QLatin1String("faultstring")) {
                        fault = r.readElementText();
                    } else {
                        r.skipCurrentElement();
                    }
                }
                throw EnvelopeError("SOAP fault: " + fault.toStdString());
            }
            if (r.name() != expected) {
                failHere("expected " + expected.toStdString() + ", found " +
                         r.name().toString().toStdString());
            }
            return;
        }
        r.skipCurrentElement();
    }
    failHere("no SOAP body");
}

bool isDefaultReturnName(QStringView name) {
    for (const QString &n :
         QString::fromLatin1(TInvokableClassRegistry::kDefaultReturnNames).split(u';')) {
        if (name.compare(n, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// Reads the current element into the argument of the parameter it names, among the
// parameters whose direction is not `skipped`; an unbounded one gathers its inline items.
// An element that names none is skipped.
void readArgument(QXmlStreamReader &r, Reader &reader, const OperationContext &c,
                  ParamDirection skipped, std::vector<SoapValue> &args) {
    for (std::size_t i = 0; i < c.method->params.size(); ++i) {
        const ParamDecl &p = c.method->params[i];
        if (p.direction != skipped && r.name() == QLatin1String(p.name.c_str())) {
            const Part part = paramPart(c, p);
            bool nil = false;
            if ((part.flags & IS_UNBD) != 0) {
                args[i].items.push_back(reader.value(p.type, part.itemName, nil));
            } else {
                args[i] = reader.value(p.type, part.itemName, nil);
            }
            return;
        }
    }
    r.skipCurrentElement();
}

} // namespace

EnvelopeReader::EnvelopeReader(const TInvokableClassRegistry &interfaces,
                               const TRemotableTypeRegistry &types)
    : interfaces_(interfaces)
    , types_(types) {}

std::vector<SoapValue> EnvelopeReader::request(std::string_view interfaceName,
                                               std::string_view operation,
                                               const QByteArray &xml) const {
    const OperationContext c = operationOf(interfaces_, interfaceName, operation);
    QXmlStreamReader r(xml);
    enterWrapper(r, q(c.method->name));
    std::vector<SoapValue> args(c.method->params.size());
    Reader reader(r, types_);
    while (r.readNextStartElement()) {
        readArgument(r, reader, c, ParamDirection::Out, args);
    }
    if (r.hasError()) {
        reader.fail(r.errorString().toStdString());
    }
    return args;
}

SoapValue EnvelopeReader::response(std::string_view interfaceName, std::string_view operation,
                                   const QByteArray &xml, std::vector<SoapValue> *args) const {
    const OperationContext c = operationOf(interfaces_, interfaceName, operation);
    QXmlStreamReader r(xml);
    enterWrapper(r, q(c.method->name) + QStringLiteral("Response"));
    if (args != nullptr) {
        args->clear();
        args->resize(c.method->params.size());
    }
    SoapValue result;
    Reader reader(r, types_);
    const Part returnPart = c.method->hasResult ? resultPart(c) : Part{};
    while (r.readNextStartElement()) {
        bool nil = false;
        if (c.method->hasResult && (r.name() == returnPart.name || isDefaultReturnName(r.name()))) {
            result = reader.value(returnPart.type, returnPart.itemName, nil);
            continue;
        }
        if (args != nullptr) {
            readArgument(r, reader, c, ParamDirection::In, *args);
        } else {
            r.skipCurrentElement();
        }
    }
    if (r.hasError()) {
        reader.fail(r.errorString().toStdString());
    }
    return result;
}

SoapValue EnvelopeReader::httpResponse(std::string_view interfaceName, std::string_view operation,
                                       const QByteArray &xml) const {
    const std::optional<InterfaceRegistration> port = interfaces_.find(interfaceName);
    if (!port || port->decl->binding == Binding::Soap) {
        throw EnvelopeError("not a port bound to plain HTTP: " + std::string(interfaceName));
    }
    const MethodDecl *m = port->decl->method(operation);
    if (m == nullptr || !m->hasResult) {
        throw EnvelopeError(port->name() + " has no operation " + std::string(operation) +
                            " with a result");
    }
    QXmlStreamReader r(xml);
    Reader reader(r, types_);
    const QString expected = q(m->result.xmlName());
    if (!r.readNextStartElement()) {
        reader.fail("no document" +
                    (r.hasError() ? ": " + r.errorString().toStdString() : std::string()));
    }
    if (r.name() != expected) {
        reader.fail("expected " + expected.toStdString() + ", found " +
                    r.name().toString().toStdString());
    }
    bool nil = false;
    SoapValue result = reader.value(m->result, {}, nil);
    if (r.hasError()) {
        reader.fail(r.errorString().toStdString());
    }
    return result;
}

} // namespace zsoap
