/*
 * Builds rewards and turns them into display text and a rarity colour, without changing the
 * reward.
 */
#include "economy/timed/DailyReward.h"

#include "platform/base/Format.h"

#include <utility>

namespace Veltrane::App::TimeBased {

// Fields not passed keep their in-class defaults, such as Common rarity and required day 1.
DailyReward::DailyReward(std::string name, int32_t amount, RewardType type)
    : rewardName(std::move(name)), rewardAmount(amount), rewardType(type) {}

DailyReward::DailyReward(std::string name, int32_t amount, RewardType type, std::string icon)
    : rewardName(std::move(name)), rewardAmount(amount), rewardType(type), rewardIcon(std::move(icon)) {}

std::string DailyReward::GetFormattedAmount() const {
    // Largest unit first, since a million also passes the thousand test: 2,500,000 gives "2.5M"
    // and 12,345 gives "12.3K". Negative amounts fall through to plain digits.
    if (rewardAmount >= 1'000'000) {
        return Platform::Format("{0:F1}M", static_cast<float>(rewardAmount) / 1'000'000.0f);
    }
    if (rewardAmount >= 1000) {
        return Platform::Format("{0:F1}K", static_cast<float>(rewardAmount) / 1000.0f);
    }
    return std::to_string(rewardAmount);
}

std::string DailyReward::GetRewardText() const { return rewardName + " x" + GetFormattedAmount(); }

Platform::Color DailyReward::GetRarityColor() const {
    switch (rarity) {
    case RewardRarity::Common: return TimedColors::White;
    case RewardRarity::Uncommon: return TimedColors::Green;
    case RewardRarity::Rare: return TimedColors::Blue;
    case RewardRarity::Epic: return TimedColors::Magenta;
    case RewardRarity::Legendary: return TimedColors::Yellow;
    }
    // Reached only when rarity holds a number outside the enum.
    return TimedColors::White;
}

// Shows the full amount, unlike GetRewardText.
std::string DailyReward::ToString() const { return Platform::Format("{0} ({1}): {2}", rewardName, rewardType, rewardAmount); }

} // namespace Veltrane::App::TimeBased
