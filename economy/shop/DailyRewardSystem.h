#pragma once

#include "core/startup/Servant.h"
#include "economy/CurrencyServant.h"
#include "gamedata/CurrenciesData.h"
#include "platform/base/Clock.h"
#include "platform/base/Random.h"
#include "platform/di/TypeInfo.h"
#include "platform/reactive/ReactiveProperty.h"
#include "services/purchase/PurchaseProduct.h"
#include "services/purchase/PurchaseProductsConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Veltrane::App {

// The shop's three free cards a day: the free products pooled, the day's roll, and the one claim
// a local calendar day allows (kept in the currencies section). It starts once the wallet has
// loaded that section, so a claim made today is found after a restart.
class DailyRewardSystem final : public Core::Servant {
public:
    MG_SERVANT(DailyRewardSystem, "Veltrane.App");
    using DependsOn = Platform::TypeList<CurrencyServant>;
    using Product = Core::Application::Servants::Purchase::PurchaseProduct;

    void Construct(std::shared_ptr<CurrenciesData> currenciesData,
                   std::shared_ptr<Core::Application::Servants::Purchase::PurchaseProductsConfig> purchaseProductsConfig,
                   Platform::IClock& clock, Platform::Random& random) {
        _currenciesData = std::move(currenciesData);
        _purchaseProductsConfig = std::move(purchaseProductsConfig);
        _clock = &clock;
        // The run's seed, its own stream: a check every 2 s in the menu must not move the draws
        // the battles take, which one seed repeats.
        _random.emplace(random.Seed() ^ RollsStream);
    }

    Platform::ReactiveProperty<bool> HasClaimedToday{false};
    std::vector<Product> TodaysRewards;

    void Initialize();
    void LoadData();
    // A new local day clears the claim (saved only when that changes the record), then a new roll.
    void CheckDailyReset();
    // The card at `index`, once a day; the record names the product that card shows (a card keeps
    // the product of the roll it was built from, which later checks roll again).
    bool TryClaimReward(int index, const std::string& claimedProductId);
    const std::vector<Product>& AvailableRewards() const noexcept { return _availableRewards; }
    int RewardsPerDay() const noexcept { return _rewardsPerDay; }
    const Platform::IClock& Clock() const noexcept { return *_clock; }

protected:
    Platform::Task<> InitializeAsync() override {
        Initialize();
        co_return;
    }

private:
    void GenerateDailyRewards();

    std::vector<Product> _availableRewards;
    int _rewardsPerDay = 3;
    std::shared_ptr<CurrenciesData> _currenciesData;
    std::shared_ptr<Core::Application::Servants::Purchase::PurchaseProductsConfig> _purchaseProductsConfig;
    Platform::IClock* _clock = nullptr;
    static constexpr uint64_t RollsStream = 0x5d41402abc4b2a76ull;
    std::optional<Platform::Random> _random;
};

} // namespace Veltrane::App
