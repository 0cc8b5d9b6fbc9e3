#pragma once

#include "gamedata/configs/ConfigLink.h"
#include "gamedata/configs/RewardTable.h"
#include "gamedata/economy/CurrenciesPrice.h"
#include "platform/base/TypeName.h"
#include "platform/json/JsonMembers.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Veltrane::App {

// Revive share, the refresh price of the ability offers, the reward table and resource prices.
class RewardsConfig {
public:
    MG_TYPE_NAME(RewardsConfig, "Veltrane.App");
    static constexpr std::string_view AssetName = "rewards_config";

    // Share of the wall's maximum health a revive restores.
    float DefaultHealthAdRewardPercent = 0.3f;
    // Coins price of refreshing the ability offers.
    int32_t RefreshPrice = 100;
    ConfigLink<::Veltrane::App::RewardTable> RewardTable{std::string(::Veltrane::App::RewardTable::AssetName)};

    // The first price entry of the currency; none logs "cant find <text>" and answers null, which
    // callers read as "not for sale" (the fail flow: no revive).
    const CurrenciesPrice* GetResourcePrice(CurrenciesType currenciesType) const;

    const std::vector<CurrenciesPrice>& ResourcePrices() const noexcept { return _resourcePrices; }

private:
    std::vector<CurrenciesPrice> _resourcePrices;

    MG_JSON_MEMBERS(RewardsConfig, DefaultHealthAdRewardPercent, RefreshPrice, RewardTable, _resourcePrices)
};

} // namespace Veltrane::App
