// The zelta-soap commands over the SOAP registries.
#include "SoapCli.h"

#include "ValueJson.h"
#include "platform/core/InstallationSettings.h"
#include "platform/core/SystemError.h"
#include "platform/soap/Envelope.h"
#include "platform/soap/HttpForm.h"
#include "platform/soap/MessageBounds.h"
#include "platform/soap/ServiceDescription.h"
#include "platform/soap/SoapRuntime.h"
#include "services/ServiceDeclarations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryFile>
#include <QXmlStreamReader>

#include <cerrno>
#include <cstdio>

namespace zsoapcli {

namespace {

const char *kUsage =
    "uso: zelta-soap units\n"
    "     zelta-soap types UNIDADE\n"
    "     zelta-soap describe UNIDADE TIPO\n"
    "     zelta-soap operations INTERFACE\n"
    "     zelta-soap lookup NAMESPACE NOME\n"
    "     zelta-soap request INTERFACE OPERACAO [--values ARQUIVO.json]\n"
    "     zelta-soap decode INTERFACE OPERACAO < MENSAGEM\n"
    "     zelta-soap wsdl INTERFACE PASTA\n"
    "  Lista as declarações dos serviços web: as unidades, os tipos de uma unidade, os\n"
    "  elementos de um tipo (TIPO é o nome da classe), as operações de uma interface com seus\n"
    "  parâmetros, um tipo pelo nome qualificado. request escreve a requisição de uma operação\n"
    "  como a porta a recebe (envelope SOAP nos bytes da sua codificação, query string ou\n"
    "  corpo de formulário nas portas HTTP), com os valores do arquivo JSON quando dado.\n"
    "  decode lê da entrada padrão uma requisição ou resposta e escreve seus valores em JSON.\n"
    "  wsdl grava na pasta (que deve existir) a descrição WSDL da interface e um esquema XML\n"
    "  por namespace; o endereço é o da chave INTERFACE do grupo [Endpoints] das\n"
    "  configurações.\n";

QString q(const std::string &s) {
    return QString::fromStdString(s);
}

// The errors a command reports; run() prints them with the program's name.
class CliError : public std::runtime_error {
public:
    explicit CliError(const QString &message)
        : std::runtime_error(message.toStdString()) {}
};

struct Operation {
    zsoap::InterfaceRegistration iface;
    const zsoap::MethodDecl *method = nullptr;
};

Operation operationOf(const QString &name, const QString &operation) {
    auto iface = zsoap::invRegistry().find(name.toStdString());
    const zsoap::MethodDecl *m = iface ? iface->decl->method(operation.toStdString()) : nullptr;
    if (m == nullptr) {
        throw CliError(QStringLiteral("a interface %2 não tem a operação %1").arg(operation, name));
    }
    return {std::move(*iface), m};
}

const char *styleOf(const zsoap::InterfaceDecl &d) {
    switch (d.binding) {
    case zsoap::Binding::HttpGet:
        return "http-get";
    case zsoap::Binding::HttpPost:
        return "http-post";
    case zsoap::Binding::Soap:
        break;
    }
    return d.document ? "document" : "rpc";
}

int units(const zsoap::DeclarationSet &set, QTextStream &out) {
    for (const std::string &name : zservices::unitOrder()) {
        const zsoap::UnitDecl *u = set.unit(name);
        if (u == nullptr) {
            continue;
        }
        out << q(u->name) << '\t' << u->interfaces.size() << '\t' << u->operationCount() << '\t'
            << u->classCount() << '\t' << u->arrayCount() << '\t' << u->enumCount() << '\n';
    }
    return 0;
}

const zsoap::UnitDecl &unitOf(const zsoap::DeclarationSet &set, const QString &unit) {
    const zsoap::UnitDecl *u = set.unit(unit.toStdString());
    if (u == nullptr) {
        throw CliError(QStringLiteral("não há unidade %1").arg(unit));
    }
    return *u;
}

int types(const zsoap::DeclarationSet &set, const QString &unit, QTextStream &out) {
    for (const auto &t : unitOf(set, unit).types) {
        out << t->kindName() << '\t' << q(t->ns) << '\t' << q(t->xmlName) << '\t' << q(t->className)
            << '\n';
    }
    return 0;
}

QString flagWords(std::uint32_t flags) {
    QStringList words;
    const struct {
        std::uint32_t bit;
        const char *word;
    } kWords[] = {{zsoap::IS_OPTN, "optional"},
                  {zsoap::IS_NLBL, "nillable"},
                  {zsoap::IS_UNBD, "unbounded"},
                  {zsoap::IS_UNQL, "unqualified"},
                  {zsoap::IS_REF, "ref"}};
    for (const auto &w : kWords) {
        if ((flags & w.bit) != 0) {
            words << QLatin1String(w.word);
        }
    }
    return words.join(u',');
}

// The type's head line, then its elements in wire order (base first) or its values.
int describe(const zsoap::DeclarationSet &set, const QString &unit, const QString &name,
             QTextStream &out) {
    const zsoap::TypeInfo *t = unitOf(set, unit).typeByClassName(name.toStdString());
    if (t == nullptr) {
        throw CliError(QStringLiteral("a unidade %2 não tem o tipo %1").arg(name, unit));
    }
    out << t->kindName() << '\t' << q(t->ns) << '\t' << q(t->xmlName) << '\t' << q(t->className);
    if (t->base != nullptr) {
        out << "\tbase " << q(t->base->className);
    }
    if (t->kind == zsoap::TypeKind::Array) {
        out << "\tof " << q(t->itemType.xmlName());
    }
    out << '\n';
    for (const zsoap::ElementInfo *e : t->allElements()) {
        out << q(e->name) << '\t' << q(e->type.xmlName()) << '\t' << flagWords(e->flags);
        if (!e->itemName.empty()) {
            out << "\titem " << q(e->itemName);
        }
        out << '\n';
    }
    for (const std::string &v : t->enumValues) {
        out << q(v) << '\t' << q(v) << '\n'; // identifier, then the value on the wire
    }
    return 0;
}

QString paramList(const zsoap::MethodDecl &m) {
    QStringList params;
    for (const zsoap::ParamDecl &p : m.params) {
        const char *dir = p.direction == zsoap::ParamDirection::Var   ? "var "
                          : p.direction == zsoap::ParamDirection::Out ? "out "
                                                                      : "";
        params << QLatin1String(dir) + q(p.name) + u' ' + q(p.type.xmlName());
    }
    return params.join(QStringLiteral(", "));
}

int operations(const QString &name, QTextStream &out) {
    const auto iface = zsoap::invRegistry().find(name.toStdString());
    if (!iface) {
        throw CliError(QStringLiteral("não há interface %1").arg(name));
    }
    for (const zsoap::MethodDecl &m : iface->decl->methods) {
        out << q(m.name) << '\t' << q(zsoap::soapActionOf(*iface, m.name)) << '\t'
            << (m.hasResult ? q(iface->returnName(m)) : QString()) << '\t' << styleOf(*iface->decl)
            << '\t' << paramList(m) << '\t' << (m.hasResult ? q(m.result.xmlName()) : QString())
            << '\n';
    }
    return 0;
}

int lookup(const QString &ns, const QString &name, QTextStream &out) {
    const zsoap::TypeInfo *t =
        zsoap::remTypeRegistry().findType(ns.toStdString(), name.toStdString());
    if (t == nullptr) {
        throw CliError(QStringLiteral("nada está registrado como %1 em %2").arg(name, ns));
    }
    out << q(t->className) << '\t' << q(t->unit) << '\n';
    return 0;
}

QJsonObject readJsonFile(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        throw CliError(QStringLiteral("não foi possível ler %1: %2").arg(path, f.errorString()));
    }
    QJsonParseError e{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &e);
    if (e.error != QJsonParseError::NoError || !doc.isObject()) {
        throw CliError(QStringLiteral("%1 não é um objeto JSON: %2")
                           .arg(path, e.error != QJsonParseError::NoError
                                          ? e.errorString()
                                          : QStringLiteral("esperado {…}")));
    }
    return doc.object();
}

// The request's bytes: the envelope as the port declares its encoding, or for an HTTP port
// the query string (after the operation's name) or the form body.
int request(const Operation &op, const QString &valuesFile, QIODevice &out) {
    std::vector<zsoap::SoapValue> args;
    if (valuesFile.isEmpty()) {
        for (const zsoap::ParamDecl &p : op.method->params) {
            args.push_back(zsoap::emptyValueOf(p.type));
        }
    } else {
        args = paramsFromJson(op.iface, *op.method, readJsonFile(valuesFile));
    }
    const std::string &name = op.iface.name();
    QByteArray bytes;
    switch (op.iface.decl->binding) {
    case zsoap::Binding::Soap:
        bytes = zsoap::EnvelopeWriter(zsoap::invRegistry(), zsoap::remTypeRegistry())
                    .request(name, op.method->name, args);
        break;
    case zsoap::Binding::HttpGet:
        bytes = QByteArray::fromStdString(op.method->name) + '?' +
                zsoap::HttpForm(zsoap::invRegistry()).request(name, op.method->name, args);
        break;
    case zsoap::Binding::HttpPost:
        bytes = zsoap::HttpForm(zsoap::invRegistry()).request(name, op.method->name, args);
        break;
    }
    out.write(bytes + '\n');
    return 0;
}

// The local name of the Body's first child, or empty when the text is no envelope. Only the
// envelope's own elements are read, so this costs nothing the reader would not refuse.
QString wrapperOf(const QByteArray &xml) {
    QXmlStreamReader r(xml);
    if (!r.readNextStartElement()) {
        return {};
    }
    while (r.readNextStartElement()) {
        if (r.name() != QLatin1String("Body")) {
            r.skipCurrentElement();
            continue;
        }
        return r.readNextStartElement() ? r.name().toString() : QString();
    }
    return {};
}

// Standard input, refused past the readers' limit without reading much further.
QByteArray readMessage(QIODevice &in) {
    QByteArray message;
    while (message.size() <= zsoap::kMaxMessageBytes) {
        const QByteArray chunk = in.read(zsoap::kMaxMessageBytes + 1 - message.size());
        if (chunk.isEmpty()) {
            break;
        }
        message += chunk;
    }
    if (message.size() > zsoap::kMaxMessageBytes) {
        throw CliError(QStringLiteral("a mensagem passa do limite de 16 MB (%1 bytes)")
                           .arg(zsoap::kMaxMessageBytes));
    }
    return message;
}

// What indenting adds to a JSON value: a line of four blanks a level for each value inside.
qint64 indentationBytes(const QJsonValue &value, int depth) {
    qint64 bytes = 0;
    auto inside = [&bytes, depth](const auto &container) {
        for (const QJsonValue &v : container) {
            bytes += 4 * depth + 1 + indentationBytes(v, depth + 1);
        }
    };
    if (value.isObject()) {
        inside(value.toObject());
    } else if (value.isArray()) {
        inside(value.toArray());
    }
    return bytes;
}

int decode(const Operation &op, const QByteArray &message, QIODevice &out) {
    const std::string &name = op.iface.name();
    const std::string &method = op.method->name;
    if (op.iface.decl->binding == zsoap::Binding::Soap && message.trimmed().isEmpty()) {
        throw CliError(QStringLiteral("a mensagem está vazia"));
    }
    const bool xml =
        op.iface.decl->binding == zsoap::Binding::Soap || message.trimmed().startsWith('<');
    if (xml) {
        zsoap::checkMessageBounds(message); // before any XML reader looks at it
    }
    QJsonObject json;
    if (op.iface.decl->binding != zsoap::Binding::Soap && xml) {
        // The answer of an HTTP port: a bare document holding the result.
        const zsoap::EnvelopeReader reader(zsoap::invRegistry(), zsoap::remTypeRegistry());
        const zsoap::SoapValue result = reader.httpResponse(name, method, message);
        json = paramsToJson(op.iface, *op.method, {}, &result);
    } else if (op.iface.decl->binding != zsoap::Binding::Soap) {
        json = paramsToJson(op.iface, *op.method,
                            zsoap::HttpForm(zsoap::invRegistry()).read(name, method, message),
                            nullptr);
    } else if (wrapperOf(message) == q(method) + QStringLiteral("Response")) {
        const zsoap::EnvelopeReader reader(zsoap::invRegistry(), zsoap::remTypeRegistry());
        std::vector<zsoap::SoapValue> args;
        const zsoap::SoapValue result = reader.response(name, method, message, &args);
        json = paramsToJson(op.iface, *op.method, args, &result);
    } else {
        const zsoap::EnvelopeReader reader(zsoap::invRegistry(), zsoap::remTypeRegistry());
        json = paramsToJson(op.iface, *op.method, reader.request(name, method, message), nullptr);
    }
    // Deep messages of many small elements would grow several hundred times by indentation
    // alone: past a few times the message's size the same JSON goes on one line.
    const bool indented = indentationBytes(json, 1) <= 8 * message.size() + 4096;
    out.write(
        QJsonDocument(json).toJson(indented ? QJsonDocument::Indented : QJsonDocument::Compact));
    if (!indented) {
        out.write("\n");
    }
    return 0;
}

// A new file beside `path`, renamed over it: a symbolic link there is replaced, never
// written through, and a failed write leaves the old file whole.
void replaceFile(const QString &path, const QByteArray &content) {
    const QFileInfo target(path);
    QTemporaryFile file(
        target.dir().filePath(QLatin1Char('.') + target.fileName() + QStringLiteral(".XXXXXX")));
    errno = 0;
    if (!file.open() || file.write(content) != content.size() || !file.flush() ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                             QFileDevice::ReadGroup | QFileDevice::ReadOther)) {
        throw CliError(QStringLiteral("não foi possível gravar %1: %2")
                           .arg(path, zelta::fileErrorText(file, errno)));
    }
    if (::rename(QFile::encodeName(file.fileName()).constData(),
                 QFile::encodeName(path).constData()) != 0) {
        throw CliError(QStringLiteral("não foi possível gravar %1: %2")
                           .arg(path, zelta::systemErrorText(errno)));
    }
    file.setAutoRemove(false);
}

// The description files into `folder`, one path a line.
int wsdl(const QString &name, const QString &folder, const QString &address, QTextStream &out) {
    const auto iface = zsoap::invRegistry().find(name.toStdString());
    if (!iface) {
        throw CliError(QStringLiteral("não há interface %1").arg(name));
    }
    if (!QDir(folder).exists()) {
        throw CliError(QStringLiteral("a pasta %1 não existe").arg(folder));
    }
    const zsoap::ServiceDescription description(*iface, zsoap::remTypeRegistry());
    for (const zsoap::DescriptionFile &f : description.files(address)) {
        const QString path = QDir(folder).filePath(f.name);
        replaceFile(path, f.content);
        out << path << '\n';
    }
    return 0;
}

qsizetype expectedArgs(const QString &command) {
    if (command == QLatin1String("units")) {
        return 1;
    }
    if (command == QLatin1String("types") || command == QLatin1String("operations")) {
        return 2;
    }
    if (command == QLatin1String("lookup") || command == QLatin1String("request") ||
        command == QLatin1String("decode") || command == QLatin1String("describe") ||
        command == QLatin1String("wsdl")) {
        return 3;
    }
    return -1;
}

int dispatch(const QStringList &args, const zelta::InstallationSettings &settings, QIODevice &out,
             QIODevice &in) {
    const QString &command = args[0];
    QTextStream text(&out);
    const zsoap::DeclarationSet &set = *zservices::serviceDeclarations();
    int rc = 0;
    if (command == QLatin1String("units")) {
        rc = units(set, text);
    } else if (command == QLatin1String("types")) {
        rc = types(set, args[1], text);
    } else if (command == QLatin1String("describe")) {
        rc = describe(set, args[1], args[2], text);
    } else if (command == QLatin1String("operations")) {
        rc = operations(args[1], text);
    } else if (command == QLatin1String("lookup")) {
        rc = lookup(args[1], args[2], text);
    } else if (command == QLatin1String("wsdl")) {
        rc = wsdl(args[1], args[2], settings.endpoints.value(args[1]), text);
    } else if (command == QLatin1String("request")) {
        rc = request(operationOf(args[1], args[2]), args.value(4), out);
    } else {
        const Operation op = operationOf(args[1], args[2]);
        rc = decode(op, readMessage(in), out);
    }
    text.flush();
    return rc;
}

} // namespace

int run(const QStringList &args, QIODevice &out, QIODevice &in, QTextStream &err) {
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        QTextStream(&out) << kUsage;
        return 0;
    }
    const QString command = args.value(0);
    const qsizetype expected = expectedArgs(command);
    const bool withValues = command == QLatin1String("request") && args.size() == 5 &&
                            args[3] == QLatin1String("--values");
    if (expected < 0 || (args.size() != expected && !withValues)) {
        err << kUsage;
        if (args.isEmpty()) {
            err << "zelta-soap: falta o comando\n";
        } else if (expected < 0) {
            err << "zelta-soap: comando desconhecido: " << command << '\n';
        } else {
            err << "zelta-soap: número errado de argumentos para " << command << '\n';
        }
        return 2;
    }
    const zelta::InstallationSettings settings = zelta::InstallationSettings::load();
    for (const QString &problem : settings.problems) {
        err << problem << '\n';
    }
    if (!settings.refusedKeys.isEmpty()) {
        // Namespaces built from such a value would describe services nobody offers.
        err << "zelta-soap: configuração recusada: " << settings.refusedKeys.join(", ") << '\n';
        return 1;
    }
    try {
        zservices::initializeServices();
        return dispatch(args, settings, out, in);
    } catch (const std::exception &e) {
        err << "zelta-soap: " << e.what() << '\n';
        return 1;
    }
}

} // namespace zsoapcli
