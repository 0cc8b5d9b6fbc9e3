#pragma once

#include "economy/timed/DailyReward.h"

#include <string>
#include <vector>

namespace Veltrane::App::TimeBased {

// Ready-made rewards with the standard names and rarities; each carries `requiredDay` = day.
struct RewardFactory {
    static RewardRarity GetRarityByAmount(int amount);
    static DailyReward CreateCoinReward(int amount, int day);
    static DailyReward CreateGemReward(int amount, int day);
    static DailyReward CreateExperienceReward(int amount, int day);
    static DailyReward CreateSpecialReward(std::string name, int amount, RewardType type, int day);
    // The seven days of the streak, in day order.
    static std::vector<DailyReward> CreateWeeklyRewards();
    static std::vector<DailyReward> CreateProgressiveRewards(int baseAmount);
    static std::string GetRewardNameByType(RewardType type);
};

} // namespace Veltrane::App::TimeBased
