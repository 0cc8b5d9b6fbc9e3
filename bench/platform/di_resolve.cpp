// Resolving from a container of 200 bindings: one hash lookup on (type, id), no allocation for a
// single resolve of a made instance.

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "platform/di/Container.h"

namespace {

using namespace Platform;

class IService {
public:
    virtual ~IService() = default;
};

// Each N makes a separate type, and so a separate binding key, from one definition.
template <int N>
class Service : public IService {
public:
    int value = N;
};

// The comma fold makes one Bind call per number, from left to right, and registers each service
// under its own type and under IService.
template <int... N>
void BindAll(Container& container, std::integer_sequence<int, N...>) {
    (container.Bind<Service<N>, IService>().template To<Service<N>>(), ...);
}

// The container each benchmark builds afresh, outside its timed loop. Its 200 bindings are 160 by
// type and 40 by identifier.
struct Populated {
    Container container;
    std::string ids[8];

    Populated() {
        // 160 by type (each also as IService), 40 by identifier.
        BindAll(container, std::make_integer_sequence<int, 160>{});
        for (int i = 0; i < 40; ++i) {
            std::string id = "Pool" + std::to_string(i);
            // Service<0> is also bound by type above; the identifier is what tells these 40
            // instances apart from it and from each other.
            container.Bind<Service<0>>().WithId(id).FromInstance(std::make_shared<Service<0>>());
            if (i < 8) ids[i] = id;
        }
        container.Start();
        // Resolves the service and the eight named instances once, after Start, so that the
        // pointer benchmarks time lookups of instances already made.
        benchmark::DoNotOptimize(container.ResolvePtr<Service<137>>());
        for (const std::string& id : ids) benchmark::DoNotOptimize(container.ResolvePtr<Service<0>>(id));
    }
};

void BM_ResolvePtrByType(benchmark::State& state) {
    Populated p;
    for (auto _ : state) benchmark::DoNotOptimize(p.container.ResolvePtr<Service<137>>());
}
BENCHMARK(BM_ResolvePtrByType);

void BM_ResolveSharedByType(benchmark::State& state) {
    Populated p;
    for (auto _ : state) benchmark::DoNotOptimize(p.container.Resolve<Service<42>>());
}
BENCHMARK(BM_ResolveSharedByType);

void BM_ResolvePtrById(benchmark::State& state) {
    Populated p;
    std::size_t i = 0;
    // The mask cycles through indexes 0 to 7, which works because ids has eight entries, a power
    // of two.
    for (auto _ : state) benchmark::DoNotOptimize(p.container.ResolvePtr<Service<0>>(p.ids[i++ & 7]));
}
BENCHMARK(BM_ResolvePtrById);

void BM_ResolveFromChildFallingBackToParent(benchmark::State& state) {
    Populated p;
    Container child(&p.container);
    child.Bind<Service<1000>>();
    child.Start();
    // The child binds only Service<1000>, so Service<99> is not found there and has to come from
    // the parent.
    for (auto _ : state) benchmark::DoNotOptimize(child.ResolvePtr<Service<99>>());
}
BENCHMARK(BM_ResolveFromChildFallingBackToParent);

void BM_TryResolveMissing(benchmark::State& state) {
    Populated p;
    // Only 0 to 159 are bound by type, so this measures a lookup that finds nothing.
    for (auto _ : state) benchmark::DoNotOptimize(p.container.TryResolvePtr<Service<5000>>());
}
BENCHMARK(BM_TryResolveMissing);

void BM_ResolveAll160(benchmark::State& state) {
    Populated p;
    // Yields the 160 typed services; the 40 named ones are bound without IService and do not
    // count.
    for (auto _ : state) benchmark::DoNotOptimize(p.container.ResolveAllPtr<IService>());
}
BENCHMARK(BM_ResolveAll160);

} // namespace
