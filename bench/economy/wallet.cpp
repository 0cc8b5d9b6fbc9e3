// The wallet in the middle of a frame: a credit and a payment of three prices, in memory (goal:
// under 20 us each in a Release build), and the same with the currencies section's write, which
// is reported apart.

#include "bench/support/LoadedWallet.h"
#include "economy/CurrencyServant.h"
#include "gamedata/CurrenciesData.h"
#include "gamedata/PlayerData.h"
#include "platform/async/Scheduler.h"
#include "platform/base/LogService.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace Veltrane;
using App::CurrenciesType;
using App::InGamePrice;

using Wallet = Bench::LoadedWallet;

const std::vector<InGamePrice> ThreePrices{{CurrenciesType::Coins, 200}, {CurrenciesType::Diamonds, 5}, {CurrenciesType::Scrolls, 1}};
const std::vector<std::pair<CurrenciesType, int32_t>> Refill{
    {CurrenciesType::Coins, 200}, {CurrenciesType::Diamonds, 5}, {CurrenciesType::Scrolls, 1}};

void BM_WalletCreditInMemory(benchmark::State& state) {
    Wallet w;
    const std::pair<CurrenciesType, int32_t> coin{CurrenciesType::Coins, 1};
    for (auto _ : state) {
        w.wallet->AddResourcesUnsaved({&coin, 1});
    }
}
BENCHMARK(BM_WalletCreditInMemory)->Unit(benchmark::kMicrosecond);

void BM_WalletThreePricePaymentInMemory(benchmark::State& state) {
    Wallet w;
    w.wallet->AddResourcesUnsaved(Refill);
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.wallet->TrySubtractCurrenciesUnsaved(ThreePrices));
        state.PauseTiming();
        w.wallet->AddResourcesUnsaved(Refill);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WalletThreePricePaymentInMemory)->Unit(benchmark::kMicrosecond);

// The credit and the payment as the game makes them, each with its write of the section.
void BM_WalletAddResourceWritten(benchmark::State& state) {
    Wallet w;
    for (auto _ : state) {
        w.wallet->AddResource(CurrenciesType::Coins, Platform::Decimal(1));
    }
}
BENCHMARK(BM_WalletAddResourceWritten)->Unit(benchmark::kMicrosecond);

void BM_CurrenciesSectionWrite(benchmark::State& state) {
    Wallet w;
    for (auto _ : state) {
        w.currencies->Save();
    }
}
BENCHMARK(BM_CurrenciesSectionWrite)->Unit(benchmark::kMicrosecond);

} // namespace
