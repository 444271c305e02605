// What an integrator's tools cost per port: writing the request of every operation of every
// port (the envelope, or the form of the HTTP ports), reading each back, and describing every
// port (WSDL and schemas), side by side in one run.
#include "platform/soap/Envelope.h"
#include "platform/soap/HttpForm.h"
#include "platform/soap/ServiceDescription.h"
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"
#include "services/ServiceDeclarations.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Members are initialised in declaration order, so the declarations are loaded before the
// constructor body registers from them, and they are destroyed last, after both registries.
struct Registered {
    std::unique_ptr<zsoap::DeclarationSet> set = zservices::loadDeclarations({});
    zsoap::TInvokableClassRegistry interfaces;
    zsoap::TRemotableTypeRegistry types;
    Registered() { zservices::registerServiceUnits(*set, interfaces, types); }
};

// Built on the first call and kept until the process exits, so the benchmarks share one set of
// registries and the references they hold stay valid.
Registered &registered() {
    static Registered r;
    return r;
}

// One empty value per declared parameter, in declaration order; a method without parameters gives
// an empty vector.
std::vector<zsoap::SoapValue> emptyArgs(const zsoap::MethodDecl &m) {
    std::vector<zsoap::SoapValue> args;
    for (const zsoap::ParamDecl &p : m.params) {
        args.push_back(zsoap::emptyValueOf(p.type));
    }
    return args;
}

// Every operation's request, in port order.
std::vector<QByteArray> everyRequest() {
    Registered &r = registered();
    const zsoap::EnvelopeWriter writer(r.interfaces, r.types);
    const zsoap::HttpForm form(r.interfaces);
    std::vector<QByteArray> out;
    for (const zsoap::InterfaceRegistration &port : r.interfaces.interfaces()) {
        for (const zsoap::MethodDecl &m : port.decl->methods) {
            // The port's binding picks the writer: a SOAP envelope for Binding::Soap, the HTTP
            // form for any other. BM_ReadEveryRequest must make the same choice to read the bytes
            // back.
            out.push_back(port.decl->binding == zsoap::Binding::Soap
                              ? writer.request(port.name(), m.name, emptyArgs(m))
                              : form.request(port.name(), m.name, emptyArgs(m)));
        }
    }
    return out;
}

void BM_WriteEveryRequest(benchmark::State &state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter reports the size of one full set of requests and not
        // a sum that grows with the iterations.
        bytes = 0;
        for (const QByteArray &b : everyRequest()) {
            bytes += static_cast<std::size_t>(b.size());
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteEveryRequest)->Unit(benchmark::kMillisecond);

void BM_ReadEveryRequest(benchmark::State &state) {
    Registered &r = registered();
    // Written once before the timed loop, so only the reading is measured.
    const std::vector<QByteArray> requests = everyRequest();
    const zsoap::EnvelopeReader reader(r.interfaces, r.types);
    const zsoap::HttpForm form(r.interfaces);
    for (auto _ : state) {
        // Requests lie in one flat list, so these loops must walk ports and methods in the order
        // everyRequest() used: if the first port has 2 methods, the second port starts at
        // requests[2].
        std::size_t i = 0;
        for (const zsoap::InterfaceRegistration &port : r.interfaces.interfaces()) {
            for (const zsoap::MethodDecl &m : port.decl->methods) {
                auto args = port.decl->binding == zsoap::Binding::Soap
                                ? reader.request(port.name(), m.name, requests[i])
                                : form.read(port.name(), m.name, requests[i]);
                benchmark::DoNotOptimize(args.data());
                ++i;
            }
        }
    }
}
BENCHMARK(BM_ReadEveryRequest)->Unit(benchmark::kMillisecond);

void BM_DescribeEveryPort(benchmark::State &state) {
    Registered &r = registered();
    for (auto _ : state) {
        for (const zsoap::InterfaceRegistration &port : r.interfaces.interfaces()) {
            // The description is constructed and its files produced inside the loop, so both are
            // timed for each port.
            const auto files = zsoap::ServiceDescription(port, r.types).files({});
            benchmark::DoNotOptimize(files.data());
        }
    }
}
BENCHMARK(BM_DescribeEveryPort)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
