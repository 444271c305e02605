// What the service declarations add to the library's load: reading the compiled tables (and,
// to compare, parsing and resolving the files as the build does), registering every unit into
// fresh registries, and building the JSON map, against the same steps with nothing to do
// (fresh registries alone).
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"
#include "services/DeclarationFiles.h"
#include "services/ServiceDeclarations.h"
#include "services/UDeDadosParaJSON.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_LoadWithoutRegistrations(benchmark::State &state) {
    for (auto _ : state) {
        zsoap::TInvokableClassRegistry interfaces;
        zsoap::TRemotableTypeRegistry types;
        benchmark::DoNotOptimize(types.size() + interfaces.interfaces().size());
    }
}
BENCHMARK(BM_LoadWithoutRegistrations)->Unit(benchmark::kMillisecond);

void BM_ReadDeclarations(benchmark::State &state) {
    for (auto _ : state) {
        auto set = zservices::loadDeclarations({});
        benchmark::DoNotOptimize(set.get());
    }
}
BENCHMARK(BM_ReadDeclarations)->Unit(benchmark::kMillisecond);

void BM_ParseDeclarations(benchmark::State &state) {
    for (auto _ : state) {
        zsoap::DeclarationSet set;
        for (std::size_t i = 0; i < zservices::kDeclarationFileCount; ++i) {
            set.addFile(zservices::kDeclarationFiles[i].path, zservices::kDeclarationFiles[i].text);
        }
        set.build();
        benchmark::DoNotOptimize(set.unit("WSCargas"));
    }
}
BENCHMARK(BM_ParseDeclarations)->Unit(benchmark::kMillisecond);

void BM_LoadWithAllRegistrations(benchmark::State &state) {
    std::size_t registered = 0;
    for (auto _ : state) {
        zsoap::TInvokableClassRegistry interfaces;
        zsoap::TRemotableTypeRegistry types;
        auto set = zservices::loadDeclarations({});
        zservices::registerServiceUnits(*set, interfaces, types,
                                        [] { zservices::initializeDeDadosParaJson(); });
        registered = types.size();
        zservices::finalizeDeDadosParaJson();
    }
    state.counters["types"] = static_cast<double>(registered);
}
BENCHMARK(BM_LoadWithAllRegistrations)->Unit(benchmark::kMillisecond);

// Until the transport units are declared, a stand-in of their size: one shared library of
// 234 complex types (8 elements each, with aliases), 89 arrays and 91 enumerations, taken
// whole by one unit and in part by three more: 1,694 registrations over the four units, a
// little above the 1,394 that the table of services counts for them.
std::string transportSizedLibrary() {
    std::string text = "library transport\n";
    const char *sections[] = {"WSCargas WSNFe WSCTe WSMDFe", "WSCargas WSCTe", "WSCargas WSNFe",
                              "WSCargas"};
    const int share[] = {47, 72, 40, 75}; // complex types per section
    int type = 0;
    for (int s = 0; s < 4; ++s) {
        text += "namespace S" + std::to_string(s) + " = contract:Dominio.S" + std::to_string(s) +
                " units " + sections[s] + "\n";
        const int first = type;
        for (int i = 0; i < share[s]; ++i, ++type) {
            text += "class T" + std::to_string(type) + ": Codigo int; Descricao string?; Valor " +
                    "decimal; Data string?; Ativo boolean; Situacao E" + std::to_string(type % 91) +
                    "; Itens A" + std::to_string(type % 89) + "? [T" + std::to_string(first) +
                    "]; Outro T" + std::to_string(first) + "?\n";
        }
    }
    text += "namespace E = contract:Dominio.Enumeradores units WSCargas WSNFe WSCTe WSMDFe\n";
    for (int i = 0; i < 91; ++i) {
        text += "enum E" + std::to_string(i) + ": Nenhum, Pendente, Enviado, Autorizado, Todos\n";
    }
    text += "namespace A = contract:Dominio.Arrays units WSCargas WSNFe WSCTe WSMDFe\n";
    for (int i = 0; i < 89; ++i) {
        text += "array A" + std::to_string(i) + " of S0:T" + std::to_string(i % 47) + "\n";
    }
    return text;
}

void BM_LoadTransportSizedDeclarations(benchmark::State &state) {
    const std::string library = transportSizedLibrary();
    std::size_t registered = 0;
    for (auto _ : state) {
        zsoap::TInvokableClassRegistry interfaces;
        zsoap::TRemotableTypeRegistry types;
        zsoap::DeclarationSet set;
        set.addFile("transport.zsd", library);
        for (const char *unit : {"WSCargas", "WSNFe", "WSCTe", "WSMDFe"}) {
            set.addFile(std::string(unit) + ".zsd",
                        std::string("unit ") + unit + "\naliases all\nimport transport\n");
        }
        set.build();
        for (const char *unit : {"WSCargas", "WSNFe", "WSCTe", "WSMDFe"}) {
            zsoap::registerUnit(*set.unit(unit), interfaces, types);
        }
        registered = types.size();
    }
    state.counters["types"] = static_cast<double>(registered);
}
BENCHMARK(BM_LoadTransportSizedDeclarations)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
