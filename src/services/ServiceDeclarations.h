// The library's service units: their declarations, compiled by the build, read with the
// namespace roots of the installation, and registered with the runtime in the fixed unit
// order at load. The bank-slip JSON map is built at its place in that order.
#pragma once

#include "platform/soap/CompiledDeclarations.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zelta {
struct InstallationSettings;
}

namespace zsoap {
class TInvokableClassRegistry;
class TRemotableTypeRegistry;
} // namespace zsoap

namespace zservices {

// The name that stands for the JSON field map in the unit order.
inline constexpr const char *kJsonMapUnit = "UDeDadosParaJSON";

// Initialisation order of the units, the JSON map included.
const std::vector<std::string> &unitOrder();

// Scheme and host of the namespaces: group [Services] of the installation settings (keys
// DataContractRoot, SerializationRoot, ServiceHost, TrackingHost, MeatReaderHost,
// FreightHost), each with its default when absent or refused by the settings.
zsoap::NamespaceRoots namespaceRootsFromSettings(const zelta::InstallationSettings &settings);

// The declaration files of decl/, parsed and resolved by the build.
extern const zsoap::CompiledDeclarations kCompiledDeclarations;

// Every unit of the compiled declarations, with `roots` in their namespaces.
std::unique_ptr<zsoap::DeclarationSet> loadDeclarations(const zsoap::NamespaceRoots &roots);

// Registers the units present in `set`, in unitOrder(); at the JSON map's place calls
// `jsonMapStep` when given. Units without a file are skipped.
void registerServiceUnits(const zsoap::DeclarationSet &set,
                          zsoap::TInvokableClassRegistry &interfaces,
                          zsoap::TRemotableTypeRegistry &types,
                          const std::function<void()> &jsonMapStep = {});

// At library load: reads the declarations, registers them with the runtime's registries and
// builds the JSON map. Registers once per process; a later load only rebuilds the map.
void initializeServices();
// At unload: releases the JSON map. Registrations stay until the runtime goes.
void finalizeServices();
// The declarations registered at load; nullptr before initializeServices().
const zsoap::DeclarationSet *serviceDeclarations();

} // namespace zservices
