#pragma once

#include "economy/timed/DailyReward.h"
#include "platform/base/Random.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltrane::App::TimeBased::RandomDailyReward {

// One row of the random reward's drop table.
struct RandomRewardConfig {
    DailyReward reward;
    // 0..100: the chance that the row takes part in a draw.
    float dropChancePercent = 10;
    int32_t minAmount = 1;
    int32_t maxAmount = 10;
    int32_t minPlayerLevel = 1;
    bool requiresPremium = false;
    std::vector<std::string> requiredAchievements;
    int32_t weight = 1;

    float DropChance() const { return dropChancePercent / 100.0f; }
    bool CanDrop(int32_t playerLevel, bool hasPremium, const std::vector<std::string>& playerAchievements) const;
    // A copy of the template; its amount drawn from the range unless the range is one value.
    DailyReward GenerateReward(Platform::Random& random) const;
};

} // namespace Veltrane::App::TimeBased::RandomDailyReward
