/*
 * Updates the streak record's lists and totals and answers questions about its dates. Dates are
 * stored as text, so each reader parses them through TimedRecords and has a fixed answer for text
 * that cannot be read. AddToRewardHistory changes the history, the claim count and the earned
 * totals together; the streak, claimedDays and the record's own date fields stay with the caller.
 */
#include "economy/timed/RewardSaveData.h"

#include "economy/timed/TimedRecords.h"
#include "platform/base/Clock.h"
#include "platform/base/Format.h"

#include <algorithm>

namespace Veltrane::App::TimeBased {

Platform::DateTime ClaimedRewardData::GetClaimDateTime() const {
    return TimedRecords::ReadStamp(claimDate).value_or(Platform::DateTime::MinValue());
}

std::string ClaimedRewardData::GetFormattedClaimDate(const Platform::IClock& device) const {
    const std::optional<Platform::DateTime> stamp = TimedRecords::ReadStamp(claimDate);
    if (!stamp) {
        return "Unknown";
    }
    // The offset is the one in force at the claim, not today's, so a summer claim viewed in winter
    // still shows its summer hour.
    return (*stamp + device.LocalOffsetAt(*stamp)).ToString("dd/MM/yyyy HH:mm");
}

Platform::TimeSpan ClaimedRewardData::GetTimeSinceClaim(const Platform::IClock& device) const {
    const std::optional<Platform::DateTime> stamp = TimedRecords::ReadStamp(claimDate);
    // Zero stands both for an unreadable date and for a claim made this instant. The result is
    // negative if the device clock is behind the stamp.
    return stamp ? device.UtcNow() - *stamp : Platform::TimeSpan::Zero();
}

bool RewardSaveData::HasClaimedDay(int32_t day) const {
    return std::find(claimedDays.begin(), claimedDays.end(), day) != claimedDays.end();
}

void RewardSaveData::AddClaimedDay(int32_t day) {
    if (!HasClaimedDay(day)) {
        claimedDays.push_back(day);
    }
}

void RewardSaveData::RemoveClaimedDay(int32_t day) {
    // Erases the first match only, which is enough while days are added through AddClaimedDay, as
    // it refuses duplicates.
    if (auto it = std::find(claimedDays.begin(), claimedDays.end(), day); it != claimedDays.end()) {
        claimedDays.erase(it);
    }
}

bool RewardSaveData::HasClaimedSpecialReward(const std::string& rewardId) const {
    return std::find(claimedSpecialRewards.begin(), claimedSpecialRewards.end(), rewardId) != claimedSpecialRewards.end();
}

void RewardSaveData::AddSpecialReward(const std::string& rewardId) {
    if (!HasClaimedSpecialReward(rewardId)) {
        claimedSpecialRewards.push_back(rewardId);
    }
}

void RewardSaveData::AddToRewardHistory(const DailyReward& reward, int32_t day, Platform::DateTime claimTime) {
    rewardHistory.push_back(
        ClaimedRewardData{reward.rewardName, reward.rewardType, reward.rewardAmount, day, TimedRecords::Stamp(claimTime), reward.rarity});
    // One entry is added per call, so removing one restores the limit. New entries go to the back,
    // which makes the front the oldest.
    if (rewardHistory.size() > MaxHistory) {
        rewardHistory.erase(rewardHistory.begin());
    }
    // Totals are not reduced when an entry is dropped: after 101 claims on a fresh record the
    // history holds 100 and this count reads 101.
    totalRewardsClaimed += 1;
    switch (reward.rewardType) {
    case RewardType::Coins: totalCoinsEarned += reward.rewardAmount; break;
    case RewardType::Gems: totalGemsEarned += reward.rewardAmount; break;
    case RewardType::Experience: totalExperienceEarned += reward.rewardAmount; break;
    // Other types, such as a chest, count as a claim but have no earned total.
    default: break;
    }
}

std::vector<ClaimedRewardData> RewardSaveData::GetRecentRewards(int32_t count) const {
    // Clamped at both ends: with 3 entries, a count of 10 takes 3 and a count of -1 takes none.
    // The negative has to go before the cast, which would turn it into a huge size.
    const std::size_t take = std::min(rewardHistory.size(), static_cast<std::size_t>(std::max(count, 0)));
    // The newest entries, still in order from oldest to newest.
    return std::vector<ClaimedRewardData>(rewardHistory.end() - static_cast<std::ptrdiff_t>(take), rewardHistory.end());
}

int32_t RewardSaveData::GetRewardsClaimedThisWeek(const Platform::IClock& device) const {
    if (!TimedRecords::ReadStamp(lastClaimDate)) {
        return 0;
    }
    const Platform::DateTime now = device.UtcNow();
    const Platform::DateTime weekStart = now - Platform::TimeSpan::FromDays(static_cast<int>(now.DayOfWeek()));
    int32_t count = 0;
    for (const ClaimedRewardData& entry : rewardHistory) {
        const std::optional<Platform::DateTime> stamp = TimedRecords::ReadStamp(entry.claimDate);
        // An entry with an unreadable date is left out of the count.
        count += stamp && *stamp >= weekStart ? 1 : 0;
    }
    return count;
}

Platform::TimeSpan RewardSaveData::GetTimeSinceFirstClaim(const Platform::IClock& device) const {
    const std::optional<Platform::DateTime> stamp = TimedRecords::ReadStamp(firstClaimDate);
    return stamp ? device.UtcNow() - *stamp : Platform::TimeSpan::Zero();
}

std::string RewardSaveData::GetDebugInfo() const {
    return Platform::Format("Streak: {0}/{1}, ", currentStreak, maxStreak) + Platform::Format("Total Claimed: {0}, ", totalRewardsClaimed) +
           "Last Claim: " + lastClaimDate;
}

} // namespace Veltrane::App::TimeBased
