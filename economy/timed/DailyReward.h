#pragma once

#include "platform/base/Color.h"
#include "platform/base/EnumInfo.h"
#include "platform/json/JsonMembers.h"

#include <cstdint>
#include <string>

namespace Veltrane::App::TimeBased {

enum class RewardType : int32_t {
    Coins = 0,
    Gems = 1,
    Experience = 2,
    Items = 3,
    Lives = 4,
    Energy = 5,
    Tokens = 6,
    Premium = 7,
    Booster = 8,
    Chest = 9
};
MG_ENUM(RewardType, Coins, Gems, Experience, Items, Lives, Energy, Tokens, Premium, Booster, Chest);

enum class RewardRarity : int32_t { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4 };
MG_ENUM(RewardRarity, Common, Uncommon, Rare, Epic, Legendary);

// One reward of the timed-reward module, as the streak's days and the random table hold it and
// as the random reward is stored. The icon is a sprite key: the sprite itself is looked up where
// the reward is shown, so a stored reward needs nothing but text.
struct DailyReward {
    DailyReward() = default;
    DailyReward(std::string name, int32_t amount, RewardType type);
    DailyReward(std::string name, int32_t amount, RewardType type, std::string icon);

    std::string rewardName = "Reward";
    int32_t rewardAmount = 100;
    RewardType rewardType = RewardType::Coins;
    std::string rewardIcon;
    Platform::Color rewardColor = Platform::Color::White();
    RewardRarity rarity = RewardRarity::Common;
    std::string description;
    bool isSpecialReward = false;
    int32_t requiredDay = 1;

    // "999", "1.5K", "2.0M" (invariant: the game's texts never follow the machine's locale).
    std::string GetFormattedAmount() const;
    std::string GetRewardText() const;
    Platform::Color GetRarityColor() const;
    bool IsValid() const { return !rewardName.empty() && rewardAmount > 0; }
    DailyReward Clone() const { return *this; }
    std::string ToString() const;

    bool operator==(const DailyReward&) const = default;

    MG_JSON_MEMBERS(DailyReward, rewardName, rewardAmount, rewardType, rewardIcon, rewardColor, rarity, description, isSpecialReward,
                    requiredDay)
};

// The colours the module paints with (r, g, b, a in 0..1).
struct TimedColors {
    static constexpr Platform::Color Yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    static constexpr Platform::Color Green{0, 1, 0, 1};
    static constexpr Platform::Color Red{1, 0, 0, 1};
    static constexpr Platform::Color Grey{0.5f, 0.5f, 0.5f, 1};
    static constexpr Platform::Color Blue{0, 0, 1, 1};
    static constexpr Platform::Color Cyan{0, 1, 1, 1};
    static constexpr Platform::Color Magenta{1, 0, 1, 1};
    static constexpr Platform::Color White{1, 1, 1, 1};
};

} // namespace Veltrane::App::TimeBased
