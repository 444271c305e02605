// What the service declarations add to the library's load: reading and resolving the
// compiled-in files, registering every unit into fresh registries, and building the JSON
// map, against the same steps with nothing to do (fresh registries alone).
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"
#include "services/ServiceDeclarations.h"
#include "services/UDeDadosParaJSON.h"

#include <benchmark/benchmark.h>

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

void BM_LoadWithAllRegistrations(benchmark::State &state) {
    std::size_t registered = 0;
    for (auto _ : state) {
        zsoap::TInvokableClassRegistry interfaces;
        zsoap::TRemotableTypeRegistry types;
        auto set = zservices::loadDeclarations({});
        zservices::registerServiceUnits(*set, interfaces, types,
                                        [] { zservices::UDeDadosParaJSONInitialize(); });
        registered = types.size();
        zservices::UDeDadosParaJSONFinalize();
    }
    state.counters["types"] = static_cast<double>(registered);
}
BENCHMARK(BM_LoadWithAllRegistrations)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
