/*
 * Rolls the day's free products and records the one claim allowed per day. Initialize fills the
 * pool, derives the claimed flag from the saved record, then runs the first check. CheckDailyReset
 * clears a claim from an earlier day and rolls again each time it runs, so TodaysRewards can
 * change between two checks on the same day.
 */
#include "economy/shop/DailyRewardSystem.h"

#include "platform/base/Log.h"

namespace Veltrane::App {

void DailyRewardSystem::Initialize() {
    const auto free = _purchaseProductsConfig->GetFreeProducts();
    _availableRewards.insert(_availableRewards.end(), free.begin(), free.end());
    LoadData();
    CheckDailyReset();
}

void DailyRewardSystem::LoadData() {
    const ShopDailyRewardData& data = _currenciesData->ShopDailyRewardData;
    const bool claimed = data.DAILY_REWARDS_CLAIMED.has_value() && !data.DAILY_REWARDS_CLAIMED->empty();
    HasClaimedToday.Value(claimed && data.LAST_CLAIM_DATE.Date() == _clock->LocalToday());
}

void DailyRewardSystem::CheckDailyReset() {
    ShopDailyRewardData& data = _currenciesData->ShopDailyRewardData;
    // Only dates are compared, so a claim made at 23:59 is cleared by the first check after
    // midnight.
    if (data.LAST_CLAIM_DATE.Date() < _clock->LocalToday()) {
        HasClaimedToday.Value(false);
        // Saved once: the same reset every 2 s until the next claim changes nothing.
        const bool changed = data.DAILY_REWARDS_CLAIMED != std::optional<std::string>("") || data.SELECTED_REWARD_INDEX != -1;
        data.DAILY_REWARDS_CLAIMED = "";
        data.SELECTED_REWARD_INDEX = -1;
        if (changed) {
            _currenciesData->Save();
        }
    }
    GenerateDailyRewards();
}

void DailyRewardSystem::GenerateDailyRewards() {
    TodaysRewards.clear();
    std::vector<Product> pool = _availableRewards;
    // A pool smaller than the daily count gives fewer rewards, and an empty one gives none.
    const size_t n = std::min(static_cast<size_t>(_rewardsPerDay), pool.size());
    for (size_t i = 0; i < n; ++i) {
        const int32_t index = _random->Next(static_cast<int32_t>(pool.size()));
        TodaysRewards.push_back(pool[static_cast<size_t>(index)]);
        // Drawn without replacement, so no pool entry is picked twice in one roll.
        pool.erase(pool.begin() + index);
    }
}

bool DailyRewardSystem::TryClaimReward(int index, const std::string& claimedProductId) {
    if (index < 0 || index >= static_cast<int>(TodaysRewards.size()) || HasClaimedToday.Value()) {
        return false;
    }
    // Raised before the record is written; a second claim then stops at the check above.
    HasClaimedToday.Value(true);
    ShopDailyRewardData& data = _currenciesData->ShopDailyRewardData;
    data.LAST_CLAIM_DATE = _clock->LocalNow();
    data.DAILY_REWARDS_CLAIMED = claimedProductId.empty() ? TodaysRewards[static_cast<size_t>(index)].Id : claimedProductId;
    data.SELECTED_REWARD_INDEX = index;
    _currenciesData->Save();
    return true;
}

} // namespace Veltrane::App
