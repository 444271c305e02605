// Namespace hosts from the installation settings as the library reads them at load: a value
// that is no namespace root leaves that key at its default, and a value with markup
// characters still gives well-formed envelopes.
#include "platform/core/InstallationSettings.h"
#include "platform/soap/Envelope.h"
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"
#include "services/ServiceDeclarations.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

TEST(NamespaceSettings, RefusedHostKeepsItsDefaultAndEscapedOnesStayWellFormed) {
    QTemporaryDir dir;
    const QString path = dir.filePath("installation.ini");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Services]\nDataContractRoot=http://x/a&b\nTrackingHost=http://x/a&b<c\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray before = qgetenv("ZELTA_SETTINGS");
    qputenv("ZELTA_SETTINGS", path.toUtf8());
    const zelta::InstallationSettings settings = zelta::InstallationSettings::load();
    qputenv("ZELTA_SETTINGS", before);

    ASSERT_EQ(settings.problems.size(), 1); // where the library's settings warnings go
    EXPECT_TRUE(settings.problems[0].contains("Services/TrackingHost"));
    const zsoap::NamespaceRoots roots = zservices::namespaceRootsFromSettings(settings);
    EXPECT_EQ(roots.tracking, zsoap::NamespaceRoots{}.tracking);
    EXPECT_EQ(roots.dataContract, "http://x/a&b");

    const auto set = zservices::loadDeclarations(roots);
    zsoap::TInvokableClassRegistry interfaces;
    zsoap::TRemotableTypeRegistry types;
    zservices::registerServiceUnits(*set, interfaces, types);
    const zsoap::MethodDecl &m = *interfaces.find("ICargas")->decl->method("AtualizarCarga");
    std::vector<zsoap::SoapValue> args;
    for (const zsoap::ParamDecl &p : m.params) {
        args.push_back(zsoap::emptyValueOf(p.type));
    }
    const QByteArray xml =
        zsoap::EnvelopeWriter(interfaces, types).request("ICargas", "AtualizarCarga", args);
    QXmlStreamReader r(xml);
    QStringList contracts;
    while (!r.atEnd()) {
        r.readNext();
        for (const QXmlStreamNamespaceDeclaration &d : r.namespaceDeclarations()) {
            if (d.namespaceUri().startsWith(QLatin1String("http://x/"))) {
                contracts << d.namespaceUri().toString();
            }
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    ASSERT_FALSE(contracts.isEmpty()) << xml.toStdString();
    // The reader sees the URI exactly as configured, not its escaped form.
    EXPECT_TRUE(contracts[0].startsWith("http://x/a&b/2004/07/")) << contracts[0].toStdString();
}

} // namespace
