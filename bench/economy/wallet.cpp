// The wallet in the middle of a frame: a credit and a payment of three prices, in memory (goal:
// under 20 us each in a Release build), and the same with the currencies section's write, which
// is reported apart.

#include "core/data/AppData.h"
#include "core/data/DataServant.h"
#include "core/data/DataSettings.h"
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

struct Wallet {
    Platform::LogService log;
    Platform::LogService::Scope logScope{log};
    Platform::Scheduler scheduler;
    Platform::Scheduler::Scope scope{scheduler};
    fs::path root;
    std::shared_ptr<Core::AppData> app = std::make_shared<Core::AppData>();
    std::shared_ptr<App::CurrenciesData> currencies = std::make_shared<App::CurrenciesData>();
    std::shared_ptr<App::PlayerData> player = std::make_shared<App::PlayerData>();
    std::shared_ptr<Core::DataServant> data;
    std::shared_ptr<App::CurrencyServant> wallet = std::make_shared<App::CurrencyServant>();
    Platform::Task<> dataLoad;
    Platform::Task<> walletLoad;

    Wallet() {
        std::string pattern = (fs::temp_directory_path() / "mossgate-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        root = pattern;
        auto settings = std::make_shared<Core::DataSettings>();
        settings->dataDirectory = root / "datas";
        settings->encryptContent = true;
        settings->json.write.indented = false;
        data = std::make_shared<Core::DataServant>(std::vector<std::shared_ptr<Core::DataModule>>{currencies, player, app}, app, settings,
                                                   nullptr);
        std::vector<Core::Servant*> servants{data.get()};
        data->CollectDependencies(servants);
        dataLoad = data->Load();
        data->LoadUserModules();
        wallet->Construct(currencies, player);
        walletLoad = wallet->Load();
        for (int i = 0; i < 3 && !wallet->IsLoaded(); ++i) {
            scheduler.BeginFrame(1.0 / 60);
            scheduler.RunUpdate();
            scheduler.RunContinuations();
            scheduler.RunEndOfFrame();
        }
        if (!wallet->IsLoaded()) std::abort();
    }
    ~Wallet() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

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
