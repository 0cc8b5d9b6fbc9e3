#pragma once

#include "gamedata/levels/Reward.h"

#include <utility>
#include <vector>

namespace Veltrane::App {

// What a finished level pays on a win and on a loss.
class RewardsData {
public:
    std::vector<Reward> WinRewards;
    std::vector<Reward> LoseRewards;

    RewardsData() = default;
    RewardsData(std::vector<Reward> winRewards, std::vector<Reward> loseRewards)
        : WinRewards(std::move(winRewards)), LoseRewards(std::move(loseRewards)) {}
};

} // namespace Veltrane::App
