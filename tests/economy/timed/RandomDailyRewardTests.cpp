/*
 * Exercises the random daily reward from its small rules up to the running system: first the
 * weighted pick, the conditions on a row and the reading of history, then whole days of drawing,
 * rerolling and claiming. The fixture puts the system on a scene object over a fake clock and a
 * preference store, so a test moves time by advancing the clock and then running frames until the
 * system notices. Two systems started in one test share the store, the clock and the run's random
 * service, and a saved record has to be deleted between them if both are to draw.
 */
#include "tests/economy/timed/TimedTestSupport.h"

#include "core/startup/UserInfo.h"
#include "economy/timed/RandomDailyReward/RandomDailyRewardSystem.h"
#include "economy/timed/RewardFactory.h"
#include "economy/timed/TimedRecords.h"
#include "platform/base/Hash.h"
#include "platform/base/Random.h"
#include "platform/json/Json.h"

#include <algorithm>

namespace Veltrane::App::TimeBased::RandomDailyReward {
namespace {

using Platform::DateTime;
using Platform::TimeSpan;

// The template amount is fixed at 100, so a reward of 100 from a row whose range is 5 to 5 or 1 to
// 1 shows that the range was not used.
RandomRewardConfig Row(const char* name, float chance, int32_t min, int32_t max, int32_t weight) {
    RandomRewardConfig row;
    row.reward = DailyReward(name, 100, RewardType::Coins);
    row.dropChancePercent = chance;
    row.minAmount = min;
    row.maxAmount = max;
    row.weight = weight;
    return row;
}

class RandomDailyRewardTest : public Testing::TimedTest {
protected:
    RandomDailyRewardSystem& Start(const std::string& objectName = "Random") {
        // A second Start in the same test keeps the validator already made; another one would
        // leave the first system on a different validator.
        if (validator == nullptr) {
            MakeValidator(true);
        }
        // The install id goes into the store before the user info is built over it. It becomes
        // part of the day's seed, so a fixed value makes the seed predictable.
        store->Set(Core::UserInfo::InstallIdKey, "device-one");
        userInfo = std::make_shared<Core::UserInfo>();
        userInfo->Construct(store.get());
        Platform::GameObject& object = scene.CreateGameObject(objectName);
        auto& random = object.AddComponent<RandomDailyRewardSystem>();
        // The rows are set before the first frame, because the first draw happens during the
        // frames run below. Their weights add up to 10.
        random.rewardConfigs = {Row("Монеты", 100, 10, 500, 5), Row("Кристаллы", 100, 1, 50, 3), Row("Опыт", 100, 100, 900, 2)};
        random.Construct(ValidatorRef(), *store, runRandom, userInfo, std::nullopt);
        // One frame starts the component, then 1.1 s makes 22 steps of 0.05 s, after which the
        // tests expect a reward to be waiting.
        Frames(1);
        Run(1.1);
        return random;
    }
    // Joins name and amount, so two draws compare equal only when both agree.
    std::string Waiting(const RandomDailyRewardSystem& system) const {
        const auto& reward = system.TodaysReward().Value();
        return reward ? reward->rewardName + " " + std::to_string(reward->rewardAmount) : "none";
    }

    Platform::Random runRandom{7};
    std::shared_ptr<Core::UserInfo> userInfo;
};

TEST(RandomRewardConfig, TheWeightedPickAndItsEdges) {
    const std::vector<int32_t> weights{1, 3, 6};
    // The roll counts from 0 against running totals of 1, 4 and 10: roll 0 falls to the first
    // weight, 1 to 3 to the second and 4 to 9 to the third.
    EXPECT_EQ(RandomDailyRewardSystem::PickWeighted(weights, 0), 0u);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(RandomDailyRewardSystem::PickWeighted(weights, r), 1u) << r;
    }
    for (int r = 4; r <= 9; ++r) {
        EXPECT_EQ(RandomDailyRewardSystem::PickWeighted(weights, r), 2u) << r;
    }
    // With zero weights no roll lies below the running total, so the pick ends on the last index
    // instead of running off the list.
    EXPECT_EQ(RandomDailyRewardSystem::PickWeighted({0, 0, 0}, 0), 2u);
}

TEST(RandomRewardConfig, ConditionsAndAmounts) {
    RandomRewardConfig row = Row("Монеты", 100, 5, 5, 1);
    Platform::Random random(1);
    EXPECT_EQ(row.GenerateReward(random).rewardAmount, 100); // one value: the template's amount stays
    // Both ends of the range are allowed results, so 3 and 4 pass and anything else fails.
    row.minAmount = 3;
    row.maxAmount = 4;
    for (int i = 0; i < 20; ++i) {
        const int amount = row.GenerateReward(random).rewardAmount;
        EXPECT_TRUE(amount == 3 || amount == 4) << amount;
    }
    row.minPlayerLevel = 5;
    row.requiredAchievements = {"boss"};
    // The arguments are level, premium and achievements. Level 4 misses the minimum of 5, level 5
    // meets it, and an extra achievement beside the required one does no harm.
    EXPECT_FALSE(row.CanDrop(4, false, {"boss"}));
    EXPECT_FALSE(row.CanDrop(5, false, {}));
    EXPECT_TRUE(row.CanDrop(5, false, {"x", "boss"}));
    row.requiresPremium = true;
    EXPECT_FALSE(row.CanDrop(9, false, {"boss"}));
    EXPECT_TRUE(row.CanDrop(9, true, {"boss"}));
}

TEST(RandomRewardConfig, HistoryEntriesThatDoNotReadAreSkipped) {
    // An entry is date, name, amount and type. Dropped are the one whose name contains separators,
    // the amount "x", the date "bad" and the unknown type "Rubies". The last entry has an empty
    // name and is still kept, so two remain.
    const auto history = RandomDailyRewardSystem::ParseHistory({"2025-03-01|Монеты|120|Coins", "2025-03-02|Ящик|с|замком|1|Chest",
                                                                "2025-03-03|Опыт|x|Experience", "bad|Опыт|5|Experience",
                                                                "2025-03-04|Кристаллы|7|Rubies", "2025-03-05||3|Gems"});
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(std::get<1>(history[0]), "Монеты");
    EXPECT_EQ(std::get<2>(history[0]), 120);
    EXPECT_EQ(std::get<3>(history[1]), RewardType::Gems);
}

TEST_F(RandomDailyRewardTest, OneDeviceAndOneDayDrawTheSameRewardOnTwoFreshStarts) {
    RandomDailyRewardSystem& first = Start("First");
    ASSERT_TRUE(first.HasRewardGenerated().Value());
    const std::string drawn = Waiting(first);
    const std::string seed = first.SaveData().randomSeed;
    // Without this the second system would find the first one's saved reward, and equal results
    // would prove nothing about the draw.
    store->Delete(RandomDailyRewardSystem::SAVE_KEY);
    RandomDailyRewardSystem& second = Start("Second");
    EXPECT_EQ(Waiting(second), drawn);
    EXPECT_EQ(second.SaveData().randomSeed, seed);
    // The seed is the day's and the device's: the install id never reaches the log.
    EXPECT_FALSE(Logged("device-one"));
    EXPECT_EQ(seed, std::to_string(Platform::Fnv1a32("2025-03-01_device-one")));
}

TEST_F(RandomDailyRewardTest, ARerollDrawsFromItsOwnSeed) {
    RandomDailyRewardSystem& random = Start();
    std::vector<std::string> seen{Waiting(random)};
    for (int i = 1; i <= 3; ++i) {
        random.RerollTodaysReward();
        EXPECT_EQ(random.SaveData().rerollCount, i);
        // The reroll number is appended to the day and device text before hashing, so the first
        // reroll hashes "2025-03-01_device-one_1".
        EXPECT_EQ(random.SaveData().randomSeed, std::to_string(Platform::Fnv1a32("2025-03-01_device-one_" + std::to_string(i))));
        seen.push_back(Waiting(random));
    }
    // Four seeds, four draws: not all of them alike.
    EXPECT_NE(std::count(seen.begin(), seen.end(), seen[0]), 4);
    EXPECT_TRUE(Logged("Rerolled today's reward"));
}

TEST_F(RandomDailyRewardTest, AClaimBeforeMidnightIsFollowedByADrawAfterIt) {
    clock.Set(DateTime(2025, 3, 1, 23, 50, 0, Platform::DateTimeKind::Utc));
    RandomDailyRewardSystem& random = Start();
    ASSERT_TRUE(random.CanClaimToday().Value());
    Platform::Task<> claim = random.ClaimTodaysReward();
    Run(0.5);
    EXPECT_TRUE(random.HasClaimedToday());
    EXPECT_EQ(random.GetTotalRewardsClaimed(), 1);
    EXPECT_TRUE(Logged("Added "));
    random.RerollTodaysReward();
    EXPECT_TRUE(Logged("Cannot reroll: reward already claimed or not generated"));
    // The clock is now near 23:50:33, still the same day, so the claimed reward is not replaced
    // yet.
    Run(31);
    EXPECT_FALSE(random.HasRewardGenerated().Value());
    // Advancing the clock runs no frame by itself; the 31 s that follow give the system time to
    // notice that the day has changed.
    clock.Advance(TimeSpan::FromMinutes(10));
    Run(31);
    EXPECT_TRUE(random.HasRewardGenerated().Value());
    EXPECT_FALSE(random.HasClaimedToday());
    EXPECT_TRUE(random.CanClaimToday().Value());
}

TEST_F(RandomDailyRewardTest, TheThirtyFirstClaimDropsTheOldestEntry) {
    RandomDailyRewardSystem& random = Start();
    for (int day = 1; day <= 31; ++day) {
        ASSERT_TRUE(random.CanClaimToday().Value()) << day;
        Platform::Task<> claim = random.ClaimTodaysReward();
        // Each round adds a day and 31 s, about 16 minutes of drift over the loop, so the time of
        // day stays far from midnight.
        clock.Advance(TimeSpan::FromDays(1));
        Run(31);
    }
    EXPECT_EQ(random.GetTotalRewardsClaimed(), 31);
    // The total goes on counting to 31 while the history is capped at 30, and its front entry is
    // the oldest.
    ASSERT_EQ(random.SaveData().claimedRewardHistory.size(), 30u);
    EXPECT_EQ(random.SaveData().claimedRewardHistory.front().substr(0, 10), "2025-03-02");
    EXPECT_EQ(random.GetRewardHistory().size(), 30u);
}

TEST_F(RandomDailyRewardTest, ACorruptRecordStartsFreshWithItsLogLine) {
    store->Set(RandomDailyRewardSystem::SAVE_KEY, "[1,2,");
    RandomDailyRewardSystem& random = Start();
    EXPECT_TRUE(Logged("[RandomDailyRewardSystem] The record RandomDailyRewardData cannot be read"));
    EXPECT_TRUE(random.HasRewardGenerated().Value());
}

TEST_F(RandomDailyRewardTest, AWaitingRewardThatDoesNotReadIsDroppedAndDrawnAgain) {
    RandomRewardSaveData record;
    // The outer record reads well and only the reward text inside it is broken, so the failure is
    // limited to the waiting reward.
    record.lastGeneratedRewardJson = "{\"rewardAmount\":\"many\"}";
    store->Set(RandomDailyRewardSystem::SAVE_KEY, Platform::Json::ToText(record));
    RandomDailyRewardSystem& random = Start();
    EXPECT_TRUE(Logged("Failed to load today's reward: "));
    EXPECT_TRUE(random.HasRewardGenerated().Value());
}

TEST_F(RandomDailyRewardTest, TheAchievementsAreKeptAsACopy) {
    RandomDailyRewardSystem& random = Start();
    random.rewardConfigs = {Row("Монеты", 100, 1, 1, 1)};
    random.rewardConfigs[0].requiredAchievements = {"boss"};
    {
        // The list is destroyed at the end of this block, before the draw that requires "boss", so
        // the draw succeeds only if the system holds its own copy.
        std::vector<std::string> achievements{"boss"};
        random.SetPlayerData(3, false, achievements);
    }
    random.DebugForceGenerateReward();
    EXPECT_EQ(Waiting(random), "Монеты 100");
}

TEST_F(RandomDailyRewardTest, WithoutTheDaysSeedTheRunsRandomServiceDraws) {
    RandomDailyRewardSystem& random = Start();
    Platform::Random untouched = runRandom; // the day's seed drew none of the run's numbers
    random.useDeterministicSeed = false;
    random.DebugForceGenerateReward();
    EXPECT_TRUE(random.HasRewardGenerated().Value());
    // The copy and the service had the same state before the draw; their next numbers differ only
    // because the draw consumed some of the service's.
    EXPECT_NE(untouched.NextUInt64(), runRandom.NextUInt64());
}

} // namespace
} // namespace Veltrane::App::TimeBased::RandomDailyReward
