#pragma once

#include "core/data/DataModule.h"
#include "platform/base/DateTime.h"
#include "platform/json/JsonMembers.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Veltrane::App {

// State of the shop's daily free reward.
class ShopDailyRewardData {
public:
    Platform::DateTime LAST_CLAIM_DATE;
    std::optional<std::string> DAILY_REWARDS_CLAIMED;
    int32_t SELECTED_REWARD_INDEX = 0;

    MG_JSON_MEMBERS(ShopDailyRewardData, LAST_CLAIM_DATE, DAILY_REWARDS_CLAIMED, SELECTED_REWARD_INDEX)
};

// The wallet, the bought equipment and the daily shop reward.
class CurrenciesData final : public Core::DataModule {
public:
    MG_DATA_MODULE(CurrenciesData, "Veltrane.App");

    ::Veltrane::App::ShopDailyRewardData ShopDailyRewardData;

    MG_JSON_MEMBERS_WITH_BASE(CurrenciesData, Core::DataModule, ShopDailyRewardData)
};

} // namespace Veltrane::App
