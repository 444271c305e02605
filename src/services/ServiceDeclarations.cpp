// Reading the service units' declarations and registering them at load.
#include "ServiceDeclarations.h"

#include "platform/core/InstallationSettings.h"
#include "platform/soap/SoapRuntime.h"
#include "services/DeclarationFiles.h"
#include "services/UDeDadosParaJSON.h"

namespace zservices {

const std::vector<std::string> &unitOrder() {
    static const std::vector<std::string> order = {
        "WSIntegracaoRavex",
        "WSIntegracaoSafeTrace",
        "WS_CEP",
        "WSCargas",
        "WSNFe",
        "WSCTe",
        "WSMDFe",
        "InvoiceCareServices1",
        "WS_MDE",
        "U_RoterizacaoVisilogWS",
        "ApisulLog",
        "WS_PamCard",
        kJsonMapUnit,
        "U_AverbacaoSeguroATM",
    };
    return order;
}

zsoap::NamespaceRoots namespaceRootsFromSettings(const zelta::InstallationSettings &settings) {
    zsoap::NamespaceRoots roots;
    const struct {
        const char *key;
        std::string zsoap::NamespaceRoots::*field;
    } keys[] = {
        {"DataContractRoot", &zsoap::NamespaceRoots::dataContract},
        {"SerializationRoot", &zsoap::NamespaceRoots::serialization},
        {"ServiceHost", &zsoap::NamespaceRoots::service},
        {"TrackingHost", &zsoap::NamespaceRoots::tracking},
        {"MeatReaderHost", &zsoap::NamespaceRoots::meatReader},
        {"FreightHost", &zsoap::NamespaceRoots::freight},
    };
    for (const auto &k : keys) {
        QString value = settings.services.value(QLatin1String(k.key));
        while (value.endsWith(u'/')) {
            value.chop(1); // the paths bring their own slash
        }
        if (!value.isEmpty()) {
            roots.*k.field = value.toStdString();
        }
    }
    return roots;
}

std::unique_ptr<zsoap::DeclarationSet> loadDeclarations(const zsoap::NamespaceRoots &roots) {
    auto set = std::make_unique<zsoap::DeclarationSet>(roots);
    for (std::size_t i = 0; i < kDeclarationFileCount; ++i) {
        set->addFile(kDeclarationFiles[i].path, kDeclarationFiles[i].text);
    }
    set->build();
    return set;
}

void registerServiceUnits(const zsoap::DeclarationSet &set,
                          zsoap::TInvokableClassRegistry &interfaces,
                          zsoap::TRemotableTypeRegistry &types,
                          const std::function<void()> &jsonMapStep) {
    for (const std::string &name : unitOrder()) {
        if (name == kJsonMapUnit) {
            if (jsonMapStep) {
                jsonMapStep();
            }
        } else if (const zsoap::UnitDecl *unit = set.unit(name)) {
            zsoap::registerUnit(*unit, interfaces, types);
        }
    }
}

namespace {

// Lives until the process or the library goes: the registries point into it.
std::unique_ptr<zsoap::DeclarationSet> &loaded() {
    static std::unique_ptr<zsoap::DeclarationSet> set;
    return set;
}

bool registrationsQueued = false; // once per process, like the registrations themselves

} // namespace

void ServicesInitialize() {
    if (!registrationsQueued) {
        registrationsQueued = true;
        // Nothing at load reads the registries, so reading the declarations waits for the
        // first reader; the roots are the installation's at load all the same.
        zsoap::deferRegistrations(
            [roots = namespaceRootsFromSettings(zelta::InstallationSettings::load())](
                zsoap::TInvokableClassRegistry &interfaces, zsoap::TRemotableTypeRegistry &types) {
                loaded() = loadDeclarations(roots);
                registerServiceUnits(*loaded(), interfaces, types);
            });
    }
    // The map is made at load, and made anew on a later load after an unload released it.
    if (ListaTitulo == nullptr) {
        UDeDadosParaJSONInitialize();
    }
}

void ServicesFinalize() {
    UDeDadosParaJSONFinalize();
}

const zsoap::DeclarationSet *serviceDeclarations() {
    if (registrationsQueued) {
        zsoap::completeRegistrations();
    }
    return loaded().get();
}

} // namespace zservices
