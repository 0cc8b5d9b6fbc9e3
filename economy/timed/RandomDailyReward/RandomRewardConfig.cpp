/*
 * Tests whether a player may receive a drop-table row and, separately, makes its reward, so a
 * caller has to filter with CanDrop before GenerateReward.
 */
#include "economy/timed/RandomDailyReward/RandomRewardConfig.h"

#include <algorithm>

namespace Veltrane::App::TimeBased::RandomDailyReward {

bool RandomRewardConfig::CanDrop(int32_t playerLevel, bool hasPremium, const std::vector<std::string>& playerAchievements) const {
    if (playerLevel < minPlayerLevel || (requiresPremium && !hasPremium)) {
        return false;
    }
    return std::all_of(requiredAchievements.begin(), requiredAchievements.end(), [&](const std::string& achievement) {
        return std::find(playerAchievements.begin(), playerAchievements.end(), achievement) != playerAchievements.end();
    });
}

DailyReward RandomRewardConfig::GenerateReward(Platform::Random& random) const {
    DailyReward generated = reward.Clone();
    // Equal bounds keep the template's own amount and use up no random number.
    if (minAmount != maxAmount) {
        // Bounds given in reverse still work: 10 and 1 draw from 1 to 10.
        const int32_t low = std::min(minAmount, maxAmount);
        const int32_t high = std::max(minAmount, maxAmount);
        // Adding one in 64 bits cannot overflow, even at 2147483647.
        generated.rewardAmount = static_cast<int32_t>(random.NextInt64(low, static_cast<int64_t>(high) + 1));
    }
    return generated;
}

} // namespace Veltrane::App::TimeBased::RandomDailyReward
