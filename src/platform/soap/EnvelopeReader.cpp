// The envelope reader (declared in Envelope.h): a request or response read back into values
// through the type registry's look-up, faults and bad values turned into EnvelopeError.
#include "Envelope.h"
#include "platform/soap/EnvelopeParts.h"
#include "platform/soap/MessageBounds.h"
#include "platform/soap/SimpleValue.h"
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace zsoap {

using namespace envelope;

namespace {

// Turns the text of a SOAP message, or of a plain HTTP reply, into SoapValue trees, pulling tokens
// from one QXmlStreamReader that the helpers share and move forward. request and response look the
// operation up, check the message's bounds, step onto the wrapper with enterWrapper, give its
// children one by one to an ArgumentReader and end with leaveEnvelope. ArgumentReader picks the
// slot a child fills and lets Reader read the content, which recurses through arrays and classes.
// Each step starts from the position the step before left, so their order is fixed. httpResponse
// has no envelope and uses Reader straight on the document's element.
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
        // A nil element's content is dropped. Skipping to its end tag still matters, since the
        // callers' loops expect the reader to stand there before they ask for the next sibling.
        if (nil) {
            r_.skipCurrentElement();
            SoapValue v;
            v.isNil = true;
            return v;
        }
        // The builtin kinds are settled before type.type is touched, because a builtin TypeRef may
        // carry a null pointer there, as the one made in builtin() does.
        if (type.builtin == Builtin::Xml) {
            return SoapValue::ofText(innerXml());
        }
        if (type.builtin == Builtin::AnyType) {
            // The attribute is copied before readText moves the reader on to the end tag, where it
            // is gone. The prefix is cut at the colon: "xsd:int" has it at 2, so mid(3) gives
            // "int"; with no colon indexOf gives -1 and mid(0) keeps the whole name.
            const QString xsiType =
                r_.attributes().value(QLatin1String(kXsiNs), QStringLiteral("type")).toString();
            return variant(xsiType.mid(xsiType.indexOf(u':') + 1), readText());
        }
        if (type.builtin != Builtin::None) {
            return builtin(type.builtin, readText());
        }
        // From here on type.type must not be null: a TypeRef whose builtin is None has to name a
        // registered type.
        const TypeInfo &t = *type.type;
        switch (t.kind) {
        case TypeKind::Enum:
            try {
                return simpleFromText(type, readText());
            } catch (const std::invalid_argument &e) {
                // A value the type does not accept becomes an EnvelopeError with its line. fail
                // does not return, so control cannot run on into the Text case.
                fail(e.what());
            }
        case TypeKind::Text:
            return SoapValue::ofText(readText());
        case TypeKind::Array: {
            SoapValue out;
            (void)itemName; // items are taken by position, whatever their name
            // The loop ends at the array's own end tag, which works because each recursive value()
            // leaves the reader on the end tag of its item. A nil item is kept with isNil set, so
            // later items hold their positions.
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

    // The line is where the reader stands now; after readText that is the end of the text, which
    // for a value over several lines lies below its start tag.
    [[noreturn]] void fail(const std::string &message) const {
        throw EnvelopeError("line " + std::to_string(r_.lineNumber()) + ": " + message);
    }

private:
    std::unique_ptr<TRemotable> object(const TypeInfo &declared) {
        // The registry's look-up: the first registration of the namespace and name, which
        // is the class with the elements even when the declaration names its alias.
        const TypeInfo *found = types_.findType(declared.ns, declared.xmlName);
        // A type the registry does not find by namespace and name is read with the declaration
        // itself.
        auto o = std::make_unique<TRemotable>(found != nullptr ? *found : declared);
        const auto elements = o->elements();
        while (r_.readNextStartElement()) {
            const ElementInfo *e = nullptr;
            // Elements are matched by local name and the first match wins. Their order in the
            // message is free, since each child is searched for in the whole list.
            for (const ElementInfo *candidate : elements) {
                if (r_.name() == QLatin1String(candidate->name.c_str())) {
                    e = candidate;
                    break;
                }
            }
            if (e == nullptr) {
                // Without the skip the next readNextStartElement would step into this element's
                // children and match them against the fields of the outer object.
                r_.skipCurrentElement(); // an element this declaration does not know
                continue;
            }
            bool nil = false;
            SoapValue v = value(e->type, e->itemName, nil);
            // An unbounded element repeats inline, so each occurrence appends one item. This test
            // comes before the nil one, so a nil occurrence still takes its place in the list.
            if ((e->flags & IS_UNBD) != 0) {
                o->append(e->name, std::move(v));
            } else if (nil) {
                // A nil element sets no value but is recorded as present, which tells it apart
                // from an element the message left out.
                o->markSpecified(e->name);
            } else {
                o->set(e->name, std::move(v));
            }
        }
        return o;
    }

    QString readText() {
        // A child element inside simple content raises a reader error instead of being merged or
        // dropped. The error shows up in hasError, not in the returned text, so it is tested
        // before the text is used.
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
        // A declared type outside the cases below ends in the default branch and keeps its text
        // unchanged.
        const Builtin b = builtinFromName(xsiType.toStdString());
        SoapValue v;
        switch (b) {
        case Builtin::Int:
        case Builtin::Short:
        case Builtin::UnsignedByte:
            // The three small integer types share one variant type, int, so "12" declared as short
            // and as int give equal variants. Long keeps the full width of the integer field.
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

    // Copies the tokens between the current start tag and its matching end tag, which is itself
    // not written. depth counts the open child elements: for a child b inside a, b's start makes
    // it 1 and b's end 0, so the next end tag met at 0 is a's own.
    QString innerXml() {
        QString xml;
        QXmlStreamWriter w(&xml);
        int depth = 0;
        // Broken XML also ends this loop, as atEnd is true after an error. The text is then
        // partial, and the error stays in the reader for the hasError test that request, response
        // and httpResponse reach at the end.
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

[[noreturn]] void failAt(const QXmlStreamReader &r, const std::string &message) {
    throw EnvelopeError("line " + std::to_string(r.lineNumber()) + ": " + message);
}

std::string str(QStringView s) {
    return s.toString().toStdString();
}

// "X in namespace 'N'" or "X without a namespace".
std::string whereIs(const QXmlStreamReader &r) {
    return r.namespaceUri().isEmpty()
               ? str(r.name()) + " without a namespace"
               : str(r.name()) + " in namespace '" + str(r.namespaceUri()) + "'";
}

// Compares the local name and the namespace, so the prefix a sender chose does not matter.
bool isSoapElement(const QXmlStreamReader &r, QLatin1String name) {
    return r.name() == name && r.namespaceUri() == QLatin1String(kSoapEnvelopeNs);
}

// Moves the reader onto the Body's first child (the wrapper), turning a fault into an error.
void enterWrapper(QXmlStreamReader &r, const QString &ns, const QString &expected) {
    // A false return covers both an empty document and malformed XML; the reader's own error is
    // added when there is one.
    if (!r.readNextStartElement() || !isSoapElement(r, QLatin1String("Envelope"))) {
        failAt(r, "not a SOAP envelope" +
                      (r.hasError() ? ": " + r.errorString().toStdString() : std::string()));
    }
    while (r.readNextStartElement()) {
        if (!isSoapElement(r, QLatin1String("Body"))) {
            r.skipCurrentElement(); // the header
            continue;
        }
        // The wrapper is taken as the first child of the Body. A Body that closes at once and one
        // cut off by an XML error both end here, with different messages.
        if (!r.readNextStartElement()) {
            failAt(r, r.hasError() ? r.errorString().toStdString() : "empty SOAP body");
        }
        // The fault is looked for before the expected name is compared, so the caller gets the
        // server's own text and not a complaint about a wrong wrapper.
        if (isSoapElement(r, QLatin1String("Fault"))) {
            QString fault;
            while (r.readNextStartElement()) {
                if (r.name() == QLatin1String("faultstring")) {
                    fault = r.readElementText();
                } else {
                    // Other fault children are skipped whole, so a faultstring nested deeper in
                    // one of them is not picked up.
                    r.skipCurrentElement();
                }
            }
            throw EnvelopeError("SOAP fault: " + fault.toStdString());
        }
        // On success the reader stays on the wrapper's start tag, and the caller's next
        // readNextStartElement gives its first child.
        if (r.name() != expected || r.namespaceUri() != ns) {
            failAt(r, "expected " + expected.toStdString() + " in namespace '" + ns.toStdString() +
                          "', found " + whereIs(r));
        }
        return;
    }
    // Reached when the envelope ends, or breaks off, before a Body was seen.
    failAt(r, r.hasError() ? r.errorString().toStdString() : "no SOAP body");
}

// After the wrapper's end: the Body holds nothing else, the envelope no second Body, and
// nothing but comments follows the envelope.
void leaveEnvelope(QXmlStreamReader &r) {
    // The reader must stand on the wrapper's end tag. With nothing more in the Body this call
    // stops at the Body's end tag, and the loop below then walks the Body's siblings up to the
    // envelope's end.
    if (r.readNextStartElement()) {
        failAt(r, "a second element in the SOAP body: " + whereIs(r));
    }
    while (r.readNextStartElement()) {
        if (isSoapElement(r, QLatin1String("Body"))) {
            failAt(r, "a second SOAP body");
        }
        r.skipCurrentElement(); // SOAP 1.1 lets qualified elements follow the body
    }
    // Reading on to the end makes the reader parse what follows the envelope. A second root
    // element or stray text there is an XML error, reported just below along with any error that
    // ended the loops above.
    while (!r.atEnd()) {
        r.readNext();
    }
    if (r.hasError()) {
        failAt(r, r.errorString().toStdString());
    }
}

bool isDefaultReturnName(QStringView name) {
    for (const QString &n :
         QString::fromLatin1(TInvokableClassRegistry::kDefaultReturnNames).split(u';')) {
        // Letter case is ignored for these names, while declared parameter and return names are
        // compared exactly.
        if (name.compare(n, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// The namespace a parameter or the result travels in.
QString partNs(const OperationContext &c, const Part &part) {
    // The two conditions together choose the empty namespace: RPC parts are unqualified, and so is
    // a document part flagged IS_UNQL. Other parts take the interface's namespace.
    return !c.iface.isDocument() || (part.flags & IS_UNQL) != 0 ? QString() : q(c.iface.ns);
}

// The wrapper's children: each must be a parameter whose direction is not `skipped` (or,
// with `result`, the result), in its own namespace, given once unless it repeats inline.
class ArgumentReader {
public:
    // args must already hold one slot per parameter, because read writes by index. seen_ has one
    // more entry than that: with 3 parameters indexes 0 to 2 are theirs and 3 is the result's.
    ArgumentReader(QXmlStreamReader &r, Reader &reader, const OperationContext &c,
                   ParamDirection skipped, std::vector<SoapValue> &args)
        : r_(r)
        , reader_(reader)
        , c_(c)
        , skipped_(skipped)
        , args_(args)
        , seen_(c.method->params.size() + 1, false) {}

    // Reads the current element; true when it was the result (into `result`).
    void read(SoapValue *result) {
        // The result is tried before the parameters, under its declared name or one of the default
        // ones. request passes null, so there a return name is treated like any other name.
        if (result != nullptr && c_.method->hasResult) {
            const Part part = resultPart(c_);
            if (r_.name() == part.name || isDefaultReturnName(r_.name())) {
                take(part, seen_.size() - 1, *result);
                return;
            }
        }
        for (std::size_t i = 0; i < c_.method->params.size(); ++i) {
            const ParamDecl &p = c_.method->params[i];
            // A parameter of the skipped direction does not match, so an out parameter sent in a
            // request is refused as unknown.
            if (p.direction != skipped_ && r_.name() == QLatin1String(p.name.c_str())) {
                take(paramPart(c_, p), i, args_[i]);
                return;
            }
        }
        failAt(r_, c_.method->name + " has no parameter " + whereIs(r_));
    }

private:
    void take(const Part &part, std::size_t index, SoapValue &into) {
        const QString ns = partNs(c_, part);
        // An unqualified part has an empty namespace here, so a qualified element is refused for
        // it just as a missing namespace is for a qualified part.
        if (r_.namespaceUri() != ns) {
            failAt(r_, "parameter " + whereIs(r_) + ", expected " +
                           (ns.isEmpty() ? std::string("none")
                                         : "namespace '" + ns.toStdString() + "'"));
        }
        const bool unbounded = (part.flags & IS_UNBD) != 0;
        // An unbounded parameter arrives as several elements of one name, so repeats are allowed
        // for it and each adds an item in message order. For the others a second element would
        // overwrite the first.
        if (seen_[index] && !unbounded) {
            failAt(r_, "parameter " + part.name.toStdString() + " given twice");
        }
        seen_[index] = true;
        bool nil = false;
        if (unbounded) {
            into.items.push_back(reader_.value(part.type, part.itemName, nil));
        } else {
            into = reader_.value(part.type, part.itemName, nil);
        }
    }

    QXmlStreamReader &r_;
    Reader &reader_;
    const OperationContext &c_;
    ParamDirection skipped_;
    std::vector<SoapValue> &args_;
    std::vector<bool> seen_; // per parameter, then the result
};

} // namespace

EnvelopeReader::EnvelopeReader(const TInvokableClassRegistry &interfaces,
                               const TRemotableTypeRegistry &types)
    : interfaces_(interfaces)
    , types_(types) {}

std::vector<SoapValue> EnvelopeReader::request(std::string_view interfaceName,
                                               std::string_view operation,
                                               const QByteArray &xml) const {
    const OperationContext c = operationOf(interfaces_, interfaceName, operation);
    // The bounds must be checked before the XML reader is built on these bytes, as the checks are
    // what limit its work.
    checkMessageBounds(xml);
    QXmlStreamReader r(xml);
    enterWrapper(r, q(c.iface.ns), q(c.method->name));
    // The slots follow declaration order and include the out parameters, which stay empty. A
    // parameter the message leaves out also keeps its default value, with no error.
    std::vector<SoapValue> args(c.method->params.size());
    Reader reader(r, types_);
    ArgumentReader arguments(r, reader, c, ParamDirection::Out, args);
    while (r.readNextStartElement()) {
        arguments.read(nullptr);
    }
    leaveEnvelope(r);
    return args;
}

SoapValue EnvelopeReader::response(std::string_view interfaceName, std::string_view operation,
                                   const QByteArray &xml, std::vector<SoapValue> *args) const {
    const OperationContext c = operationOf(interfaces_, interfaceName, operation);
    checkMessageBounds(xml);
    QXmlStreamReader r(xml);
    enterWrapper(r, q(c.iface.ns), q(c.method->name) + QStringLiteral("Response"));
    std::vector<SoapValue> ownArgs;
    // A caller that does not want the var and out parameters passes null; they are then read and
    // checked into a local vector and dropped.
    std::vector<SoapValue> &out = args != nullptr ? *args : ownArgs;
    // Clearing first throws away the values of an earlier call. With resize alone an unbounded
    // parameter would append its items to the old ones. If reading fails later, the caller's
    // vector may be left partly filled.
    out.clear();
    out.resize(c.method->params.size());
    // A response without a result element gives this default value back and not an error.
    SoapValue result;
    Reader reader(r, types_);
    ArgumentReader arguments(r, reader, c, ParamDirection::In, out);
    while (r.readNextStartElement()) {
        arguments.read(&result);
    }
    leaveEnvelope(r);
    return result;
}

SoapValue EnvelopeReader::httpResponse(std::string_view interfaceName, std::string_view operation,
                                       const QByteArray &xml) const {
    const std::optional<InterfaceRegistration> port = interfaces_.find(interfaceName);
    // Ports with the Soap binding go through response; here the reply is the bare result element
    // with no envelope round it.
    if (!port || port->decl->binding == Binding::Soap) {
        throw EnvelopeError("not a port bound to plain HTTP: " + std::string(interfaceName));
    }
    const MethodDecl *m = port->decl->method(operation);
    if (m == nullptr || !m->hasResult) {
        throw EnvelopeError(port->name() + " has no operation " + std::string(operation) +
                            " with a result");
    }
    checkMessageBounds(xml);
    QXmlStreamReader r(xml);
    Reader reader(r, types_);
    // The document's element is named after the result's type, not after the operation.
    const QString expected = q(m->result.xmlName());
    if (!r.readNextStartElement()) {
        reader.fail("no document" +
                    (r.hasError() ? ": " + r.errorString().toStdString() : std::string()));
    }
    if (r.name() != expected) {
        reader.fail("expected " + expected.toStdString() + ", found " +
                    r.name().toString().toStdString());
    }
    // Only a result with a registered type has a namespace to compare; for a builtin one the
    // element's name alone decides.
    if (m->result.type != nullptr && r.namespaceUri() != q(m->result.type->ns)) {
        reader.fail("expected " + expected.toStdString() + " in namespace '" + m->result.type->ns +
                    "', found " + whereIs(r));
    }
    bool nil = false;
    SoapValue result = reader.value(m->result, {}, nil);
    while (!r.atEnd()) {
        r.readNext(); // nothing but comments after the document's element
    }
    // Catches errors from the value itself, such as embedded XML cut short, and from anything but
    // comments or processing instructions after the root.
    if (r.hasError()) {
        reader.fail(r.errorString().toStdString());
    }
    return result;
}

} // namespace zsoap
