// Loading and binding every config at start; the goal is under 50 ms.
#include "gamedata/configs/GameConfigs.h"
#include "platform/base/LogService.h"
#include "platform/di/Container.h"

#include <benchmark/benchmark.h>

namespace {

void ConfigLoadAndBind(benchmark::State& state) {
    Platform::LogService log; // binding lines go nowhere
    Platform::LogService::Scope scope(log);
    const auto folder = Veltrane::App::GameConfigs::FindFolder(nullptr);
    for (auto _ : state) {
        Veltrane::App::GameConfigs configs = Veltrane::App::GameConfigs::Load(folder);
        Platform::Container container;
        configs.Bind(container);
        benchmark::DoNotOptimize(container.Resolve<Veltrane::App::UnitsConfig>());
    }
}
BENCHMARK(ConfigLoadAndBind)->Unit(benchmark::kMillisecond);

} // namespace
