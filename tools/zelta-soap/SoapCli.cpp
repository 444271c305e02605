// The zelta-soap commands over the SOAP registries.
#include "SoapCli.h"

#include "platform/core/InstallationSettings.h"
#include "platform/soap/Envelope.h"
#include "platform/soap/SoapRuntime.h"
#include "services/ServiceDeclarations.h"

namespace zsoapcli {

namespace {

const char *kUsage = "uso: zelta-soap units\n"
                     "     zelta-soap types UNIDADE\n"
                     "     zelta-soap operations INTERFACE\n"
                     "     zelta-soap lookup NAMESPACE NOME\n"
                     "     zelta-soap request INTERFACE OPERACAO\n"
                     "  Lista as declarações dos serviços web: as unidades, os tipos de uma\n"
                     "  unidade, as operações de uma interface, um tipo pelo nome qualificado,\n"
                     "  ou o envelope de requisição de uma operação.\n";

QString q(const std::string &s) {
    return QString::fromStdString(s);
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

int types(const zsoap::DeclarationSet &set, const QString &unit, QTextStream &out,
          QTextStream &err) {
    const zsoap::UnitDecl *u = set.unit(unit.toStdString());
    if (u == nullptr) {
        err << "zelta-soap: no unit " << unit << '\n';
        return 1;
    }
    for (const auto &t : u->types) {
        out << t->kindName() << '\t' << q(t->ns) << '\t' << q(t->xmlName) << '\t' << q(t->className)
            << '\n';
    }
    return 0;
}

int operations(const QString &name, QTextStream &out, QTextStream &err) {
    const auto iface = zsoap::InvRegistry().find(name.toStdString());
    if (!iface) {
        err << "zelta-soap: no interface " << name << '\n';
        return 1;
    }
    for (const zsoap::MethodDecl &m : iface->decl->methods) {
        out << q(m.name) << '\t' << q(zsoap::soapActionOf(*iface, m.name)) << '\t'
            << (m.hasResult ? q(iface->returnName(m)) : QString()) << '\t'
            << (iface->isDocument() ? "document" : "rpc") << '\n';
    }
    return 0;
}

int lookup(const QString &ns, const QString &name, QTextStream &out, QTextStream &err) {
    const zsoap::TypeInfo *t =
        zsoap::RemTypeRegistry().findType(ns.toStdString(), name.toStdString());
    if (t == nullptr) {
        err << "zelta-soap: nothing registered as " << name << " in " << ns << '\n';
        return 1;
    }
    out << q(t->className) << '\t' << q(t->unit) << '\n';
    return 0;
}

int request(const QString &name, const QString &operation, QTextStream &out, QTextStream &err) {
    const auto iface = zsoap::InvRegistry().find(name.toStdString());
    const zsoap::MethodDecl *m = iface ? iface->decl->method(operation.toStdString()) : nullptr;
    if (m == nullptr) {
        err << "zelta-soap: no operation " << operation << " in " << name << '\n';
        return 1;
    }
    std::vector<zsoap::SoapValue> args;
    for (const zsoap::ParamDecl &p : m->params) {
        args.push_back(zsoap::emptyValueOf(p.type));
    }
    const zsoap::EnvelopeWriter writer(zsoap::InvRegistry(), zsoap::RemTypeRegistry());
    const QByteArray xml = writer.request(name.toStdString(), operation.toStdString(), args);
    // Latin-1 envelopes keep their bytes: the declaration says how to read them.
    out << (iface->wsdlEncoding == "ISO-8859-1" ? QString::fromLatin1(xml) : QString::fromUtf8(xml))
        << '\n';
    return 0;
}

} // namespace

int run(const QStringList &args, QTextStream &out, QTextStream &err) {
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        out << kUsage;
        return 0;
    }
    const QString command = args.value(0);
    const qsizetype expected =
        command == QLatin1String("units")                                             ? 1
        : command == QLatin1String("types") || command == QLatin1String("operations") ? 2
        : command == QLatin1String("lookup") || command == QLatin1String("request")   ? 3
                                                                                      : -1;
    if (expected < 0 || args.size() != expected) {
        err << kUsage;
        return 2;
    }
    for (const QString &problem : zelta::InstallationSettings::load().problems) {
        err << problem << '\n';
    }
    try {
        zservices::ServicesInitialize();
        const zsoap::DeclarationSet &set = *zservices::serviceDeclarations();
        if (command == QLatin1String("units")) {
            return units(set, out);
        }
        if (command == QLatin1String("types")) {
            return types(set, args[1], out, err);
        }
        if (command == QLatin1String("operations")) {
            return operations(args[1], out, err);
        }
        if (command == QLatin1String("lookup")) {
            return lookup(args[1], args[2], out, err);
        }
        return request(args[1], args[2], out, err);
    } catch (const std::exception &e) {
        err << "zelta-soap: " << e.what() << '\n';
        return 1;
    }
}

} // namespace zsoapcli
