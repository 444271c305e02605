// Reading the service units' declarations and registering them at load.
#include "ServiceDeclarations.h"

#include "platform/core/InstallationSettings.h"
#include "platform/soap/SoapRuntime.h"
#include "services/UDeDadosParaJSON.h"

namespace zservices {

// Reads the compiled service declarations with the installation's namespace roots and registers
// them with the runtime in the fixed order listed here. initializeServices drives this: settings
// become roots, roots give a declaration set, and the set is registered unit by unit. The JSON map
// has no declaration unit; its name only marks the place, thirteenth of fourteen, where its
// builder runs. The set is kept in a static because the registries point into it.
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
    // Pairs each settings key with the member it fills, so a new root needs only a new row.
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
        // Strips every trailing slash: "host//" becomes "host". A value of slashes alone ends up
        // empty and so keeps the default.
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
    return zsoap::readCompiled(kCompiledDeclarations, roots);
}

// The order comes from unitOrder(), not from the set, so a unit in the set whose name is not
// listed there is never registered.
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

} // namespace

void initializeServices() {
    if (loaded()) {
        // Loaded again in the same process: the registrations stay with the runtime, the
        // map released at the last unload is built anew.
        if (ListaTitulo == nullptr) {
            // ListaTitulo stands for all five lists, which are built and released together.
            initializeDeDadosParaJson();
        }
        return;
    }
    zsoap::TInvokableClassRegistry &interfaces = zsoap::invRegistry();
    zsoap::TRemotableTypeRegistry &types = zsoap::remTypeRegistry();
    // The set is stored before registration, as the registries keep pointers into it. If reading
    // throws, loaded() stays empty and a later call starts afresh.
    loaded() = loadDeclarations(namespaceRootsFromSettings(zelta::InstallationSettings::load()));
    registerServiceUnits(*loaded(), interfaces, types, [] { initializeDeDadosParaJson(); });
}

void finalizeServices() {
    finalizeDeDadosParaJson();
}

// The pointer is borrowed; the static set keeps ownership.
const zsoap::DeclarationSet *serviceDeclarations() {
    return loaded().get();
}

} // namespace zservices
