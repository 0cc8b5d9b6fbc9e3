// One analytics event as the facade makes it: a level event of 12 pairs built from both reports
// (5 levels pairs, 7 currencies), its text form for the log and the second network's JSON.
// Goal: under 10 us per event. Counters: goal_met.
#include "platform/base/Decimal.h"
#include "services/analytics/AppEvents.h"
#include "services/analytics/AppMetricaNetwork.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace Veltrane;
using App::CurrenciesType;
using Platform::Decimal;

void BM_LevelEventWithBothReports(benchmark::State& state) {
    const App::CurrenciesReport::Balances wallet{{CurrenciesType::Coins, Decimal(2500)},
                                                 {CurrenciesType::Diamonds, Decimal::Parse("1.50")},
                                                 {CurrenciesType::Energy, Decimal(5)},
                                                 {CurrenciesType::Experience, Decimal(120)},
                                                 {CurrenciesType::PlayerExperience, Decimal(45)},
                                                 {CurrenciesType::Revives, Decimal(1)},
                                                 {CurrenciesType::Scrolls, Decimal(7)}};
    const auto start = std::chrono::steady_clock::now();
    int64_t events = 0;
    for (auto _ : state) {
        const Core::LevelsReport levels(12, 3, 14, 2, "main");
        const App::CurrenciesReport currencies(wallet);
        const App::LevelOpen event(levels, currencies);
        std::string text = event.ToString();
        std::string json = Core::AppMetricaNetwork::ToJson(event.GetParams());
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(json);
        ++events;
    }
    const double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    state.counters["goal_met"] = events > 0 && micros / static_cast<double>(events) < 10.0 ? 1 : 0;
}
BENCHMARK(BM_LevelEventWithBothReports)->Unit(benchmark::kMicrosecond);

} // namespace
