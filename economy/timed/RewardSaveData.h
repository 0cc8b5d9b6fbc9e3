/*
 * Holds the daily streak's counters, claimed days, special rewards and a bounded list of past
 * claims, each a copy of the reward's main values. Dates are kept as text and parsed when a method
 * needs the instant; methods that depend on the present take the clock from the caller. The fields
 * are public, so the duplicate checks and the history limit hold only for changes made through the
 * add methods.
 */
#pragma once

#include "economy/timed/DailyReward.h"
#include "platform/base/Clock.h"
#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"
#include "platform/json/JsonMembers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltrane::App::TimeBased {

// One entry of the streak's history.
struct ClaimedRewardData {
    std::string rewardName;
    RewardType rewardType = RewardType::Coins;
    int32_t rewardAmount = 0;
    // The day number passed to AddToRewardHistory, which does not compare it with currentStreak.
    int32_t streakDay = 0;
    std::string claimDate;
    RewardRarity rarity = RewardRarity::Common;

    // The instant, or the earliest one when unreadable.
    Platform::DateTime GetClaimDateTime() const;
    // "dd/MM/yyyy HH:mm" in the device's local time; "Unknown" when unreadable.
    std::string GetFormattedClaimDate(const Platform::IClock& device) const;
    Platform::TimeSpan GetTimeSinceClaim(const Platform::IClock& device) const;

    MG_JSON_MEMBERS(ClaimedRewardData, rewardName, rewardType, rewardAmount, streakDay, claimDate, rarity)
};

// The daily streak's record under "DailyRewardDataV2".
struct RewardSaveData {
    // The oldest entry is dropped beyond this size, so the history alone cannot rebuild the
    // totals.
    static constexpr std::size_t MaxHistory = 100;

    std::string lastClaimDate;
    int32_t currentStreak = 0;
    int32_t maxStreak = 0;
    std::vector<int32_t> claimedDays;
    int32_t totalRewardsClaimed = 0;
    // The three earned totals are 64 bits wide, which leaves room for sums of many 32-bit amounts.
    int64_t totalCoinsEarned = 0;
    int64_t totalGemsEarned = 0;
    int64_t totalExperienceEarned = 0;
    std::vector<std::string> claimedSpecialRewards;
    std::vector<ClaimedRewardData> rewardHistory;
    std::string firstClaimDate;
    std::string lastLoginDate;
    int32_t streakBonusMultiplier = 1;
    bool hasClaimedWeeklyBonus = false;
    std::string lastWeeklyBonusDate;

    bool HasClaimedDay(int32_t day) const;
    void AddClaimedDay(int32_t day);
    void RemoveClaimedDay(int32_t day);
    void ClearClaimedDays() { claimedDays.clear(); }
    bool HasClaimedSpecialReward(const std::string& rewardId) const;
    void AddSpecialReward(const std::string& rewardId);
    void AddToRewardHistory(const DailyReward& reward, int32_t day, Platform::DateTime claimTime);
    std::vector<ClaimedRewardData> GetRecentRewards(int32_t count) const;
    // Entries since as many days before the device's UTC time as its weekday (Sunday 0).
    int32_t GetRewardsClaimedThisWeek(const Platform::IClock& device) const;
    Platform::TimeSpan GetTimeSinceFirstClaim(const Platform::IClock& device) const;
    // Assigning a fresh record restores the initialisers, so streakBonusMultiplier goes back to 1,
    // not 0.
    void Reset() { *this = RewardSaveData{}; }
    // A streak of 5 with a maximum of 3 fails; a fresh record passes with its three zeros. Dates
    // and lists are not looked at.
    bool IsValid() const { return currentStreak >= 0 && maxStreak >= currentStreak && totalRewardsClaimed >= 0; }
    std::string GetDebugInfo() const;

    MG_JSON_MEMBERS(RewardSaveData, lastClaimDate, currentStreak, maxStreak, claimedDays, totalRewardsClaimed, totalCoinsEarned,
                    totalGemsEarned, totalExperienceEarned, claimedSpecialRewards, rewardHistory, firstClaimDate, lastLoginDate,
                    streakBonusMultiplier, hasClaimedWeeklyBonus, lastWeeklyBonusDate)
};

} // namespace Veltrane::App::TimeBased
