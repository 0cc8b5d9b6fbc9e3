#pragma once

#include "platform/json/JsonMembers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltrane::App::TimeBased::RandomDailyReward {

// The random reward's record under "RandomDailyRewardData".
struct RandomRewardSaveData {
    static constexpr std::size_t MaxHistory = 30;

    std::string lastClaimDate;
    // The waiting reward's JSON; empty when none waits.
    std::string lastGeneratedRewardJson;
    int32_t totalRandomRewardsClaimed = 0;
    std::vector<std::string> claimedRewardHistory;
    std::string randomSeed;
    bool hasClaimedToday = false;
    // Rerolls since the day's first draw: each reroll seeds with its own count, so it can change
    // the reward.
    int32_t rerollCount = 0;

    MG_JSON_MEMBERS(RandomRewardSaveData, lastClaimDate, lastGeneratedRewardJson, totalRandomRewardsClaimed, claimedRewardHistory,
                    randomSeed, hasClaimedToday, rerollCount)
};

} // namespace Veltrane::App::TimeBased::RandomDailyReward
