/*
 * Runs the daily reward system against a controlled clock and an in-memory view of its stored
 * record, checking claims, streaks, the seven-day cycle and recovery from bad data. Start builds
 * the system and collects its events in claims and broken; Claim and NextDay then move it along,
 * and Saved and States read back what was stored and what the buttons show. A record meant to be
 * loaded has to be in the store before Start. The last two tests use the save record alone,
 * without a system.
 */
#include "tests/economy/timed/TimedTestSupport.h"

#include "economy/timed/DailyRewardButton.h"
#include "economy/timed/DailyRewardSystemV2.h"
#include "economy/timed/RewardFactory.h"
#include "economy/timed/TimedRecords.h"
#include "platform/base/KillPoint.h"
#include "platform/json/Json.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace Veltrane::App::TimeBased {
namespace {

using Platform::DateTime;
using Platform::TimeSpan;

class DailyRewardSystemTest : public Testing::TimedTest {
protected:
    // Order matters here: the validator exists before a reference to it is taken, the reward list
    // is set before Construct, and the listeners are attached before the first frame so that
    // events raised during startup are collected too.
    DailyRewardSystemV2& Start(std::vector<DailyReward> rewards = RewardFactory::CreateWeeklyRewards()) {
        MakeValidator(true);
        Platform::GameObject& object = scene.CreateGameObject("Daily");
        daily = &object.AddComponent<DailyRewardSystemV2>();
        daily->weeklyRewards = std::move(rewards);
        daily->Construct(ValidatorRef(), *store);
        Platform::GameObject& parent = scene.CreateGameObject("Days");
        daily->rewardButtonsParent = Platform::Ref<Platform::Transform>(parent.GetTransform());
        // These buttons get none of the texts, images or icons that the button tests wire up.
        // Their state is read through flags alone.
        daily->rewardButtonTemplate = [](Platform::Transform& under) {
            return &under.GetGameObject().CreateChild("Day").AddComponent<DailyRewardButton>();
        };
        daily->OnRewardClaimed()
            .Subscribe([this](const DailyRewardSystemV2::ClaimedReward& claimed) { claims.push_back(claimed); })
            .Detach();
        daily->OnStreakBroken().Subscribe([this](int previous) { broken.push_back(previous); }).Detach();
        Frames(1);
        Run(1.1); // the validator's time stream has ticked
        return *daily;
    }
    bool Claim() {
        // The claim holds a 300 ms wait, which the 0.4 s run outlasts. If the task were still
        // open, the check on completion keeps Result from being read and the helper gives false.
        Platform::Task<bool> claim = daily->ClaimDailyRewardAsync();
        Run(0.4);
        return claim.IsCompleted() && claim.Result();
    }
    void NextDay(int days = 1) {
        // Moving the clock is not enough: the run that follows lets the validator tick, so the
        // system sees the new day.
        clock.Advance(TimeSpan::FromDays(days));
        Run(1.1);
    }
    RewardSaveData Saved() const { return Platform::Json::FromText<RewardSaveData>(Pref(DailyRewardSystemV2::SAVE_KEY)); }
    std::vector<std::string> States() const {
        std::vector<std::string> states;
        for (const auto& ref : daily->Buttons()) {
            const DailyRewardButton* b = ref.Get();
            // The order decides the label: a claimed day reads as claimed whatever its other flags
            // say, and a day that is not available reads as locked even if it is the current one.
            states.push_back(b == nullptr        ? "gone"
                             : b->IsClaimed()    ? "claimed"
                             : !b->IsAvailable() ? "locked"
                             : b->IsCurrentDay() ? "current"
                                                 : "available");
        }
        return states;
    }

    DailyRewardSystemV2* daily = nullptr;
    std::vector<DailyRewardSystemV2::ClaimedReward> claims;
    std::vector<int> broken;
};

TEST_F(DailyRewardSystemTest, TheFirstClaimIsDayOneAndASecondOneThatDayIsRefused) {
    Start();
    EXPECT_TRUE(daily->CanClaimToday().Value());
    ASSERT_TRUE(Claim());
    EXPECT_EQ(daily->CurrentStreak().Value(), 1);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].first.rewardAmount, 100);
    EXPECT_EQ(Saved().claimedDays, (std::vector<int32_t>{1}));
    EXPECT_EQ(Saved().maxStreak, 1);
    // A refused claim must leave no trace but the log line: the event count below stays at one.
    EXPECT_FALSE(Claim());
    EXPECT_TRUE(Logged("Cannot claim reward: either already claimed today or time not validated"));
    EXPECT_EQ(claims.size(), 1u);
}

TEST_F(DailyRewardSystemTest, SevenDaysGiveTheCycleAndTheEighthStartsItAgain) {
    Start();
    for (int day = 1; day <= 7; ++day) {
        ASSERT_TRUE(Claim()) << day;
        EXPECT_EQ(daily->CurrentStreak().Value(), day);
        NextDay();
    }
    EXPECT_EQ(claims.back().first.rewardName, "Легендарный сундук");
    // The clock already stands on the eighth day, yet all seven stay claimed: the cycle wraps with
    // the next claim, not with the date.
    EXPECT_EQ(States(), (std::vector<std::string>{"claimed", "claimed", "claimed", "claimed", "claimed", "claimed", "claimed"}));
    ASSERT_TRUE(Claim());
    EXPECT_EQ(daily->CurrentStreak().Value(), 1);
    // The wrap clears the list of claimed days before day 1 is added, while the best streak of 7
    // survives.
    EXPECT_EQ(Saved().claimedDays, (std::vector<int32_t>{1}));
    EXPECT_EQ(Saved().maxStreak, 7);
}

TEST_F(DailyRewardSystemTest, AMissedDayBreaksTheStreakAndTheNextClaimIsDayOne) {
    Start();
    for (int day = 1; day <= 3; ++day) {
        ASSERT_TRUE(Claim());
        NextDay();
    }
    // The day after the third claim: day 4 is the one to claim.
    EXPECT_EQ(States(), (std::vector<std::string>{"claimed", "claimed", "claimed", "current", "locked", "locked", "locked"}));
    // The loop ended on the day after the third claim; one more day without a claim makes the gap
    // that breaks the streak.
    NextDay();
    Run(10.5);
    // A single entry after more than ten seconds of running shows that the break is reported once,
    // with the streak as it was before the reset.
    EXPECT_EQ(broken, (std::vector<int>{3}));
    EXPECT_EQ(daily->CurrentStreak().Value(), 0);
    EXPECT_TRUE(Logged("Daily reward streak broken. Previous streak: 3"));
    ASSERT_TRUE(Claim());
    EXPECT_EQ(daily->CurrentStreak().Value(), 1);
}

TEST_F(DailyRewardSystemTest, TheNextClaimOpensAtUtcMidnight) {
    clock.Set(DateTime(2025, 3, 1, 22, 0, 0, Platform::DateTimeKind::Utc));
    Start();
    ASSERT_TRUE(Claim());
    Run(1.1);
    const TimeSpan left = daily->TimeUntilNextClaim().Value();
    // From 22:00 UTC there are two hours to midnight, whereas a full day counted from the claim
    // would give about 24. The three seconds of slack below cover the 1.1 + 0.4 + 1.1 = 2.6 s run
    // by Start, Claim and the line above.
    EXPECT_LE(left, TimeSpan::FromHours(2));
    EXPECT_GE(left, TimeSpan::FromHours(2) - TimeSpan::FromSeconds(3));
}

TEST_F(DailyRewardSystemTest, AShortListRepeatsOverTheCycle) {
    std::vector<DailyReward> five;
    for (int i = 1; i <= 5; ++i) {
        five.push_back(RewardFactory::CreateCoinReward(10 * i, i));
    }
    Start(five);
    // With five rewards the list wraps: day 6 takes the first (10) and day 7 the second (20).
    EXPECT_EQ(daily->GetRewardForDay(6).rewardAmount, 10);
    EXPECT_EQ(daily->GetRewardForDay(7).rewardAmount, 20);
    // An empty list leaves nothing to wrap over, so the lookup must answer with a reward named
    // "Error" and a log line.
    daily->weeklyRewards.clear();
    EXPECT_EQ(daily->GetRewardForDay(1).rewardName, "Error");
    EXPECT_TRUE(Logged("No rewards configured!"));
}

TEST_F(DailyRewardSystemTest, TheClaimIsWrittenBeforeItsWait) {
    Start();
    Platform::Task<bool> claim = daily->ClaimDailyRewardAsync();
    // Still waiting its 300 ms: a kill now keeps the claim.
    EXPECT_FALSE(claim.IsCompleted());
    // Read before any time has run, so the write has to happen inside the call, ahead of the wait.
    EXPECT_EQ(Saved().currentStreak, 1);
    EXPECT_FALSE(Saved().lastClaimDate.empty());
    Run(0.4);
    EXPECT_TRUE(claim.Result());
}

TEST_F(DailyRewardSystemTest, AnUnreadableClaimTimeReadsAsNowSoNoSecondClaimOpens) {
    RewardSaveData record;
    record.lastClaimDate = "garbage";
    record.currentStreak = 2;
    record.maxStreak = 2;
    store->Set(DailyRewardSystemV2::SAVE_KEY, Platform::Json::ToText(record));
    Start();
    // Treating the bad date as no claim at all would open a claim today. Reading it as now costs
    // at most a day and keeps the streak of 2, which the next day's claim takes to 3.
    EXPECT_FALSE(daily->CanClaimToday().Value());
    EXPECT_TRUE(Logged("[DailyRewardSystem] The stored claim time \"garbage\" cannot be read; it reads as now"));
    NextDay();
    ASSERT_TRUE(Claim());
    EXPECT_EQ(daily->CurrentStreak().Value(), 3);
}

TEST(RewardSaveData, TheHistoryKeepsTheLatestHundredAndCountsEveryEntry) {
    RewardSaveData record;
    const DateTime at(2025, 3, 1, 9, 0, 0, Platform::DateTimeKind::Utc);
    for (int i = 1; i <= 101; ++i) {
        record.AddToRewardHistory(RewardFactory::CreateCoinReward(i, 1), i, at);
    }
    EXPECT_EQ(record.rewardHistory.size(), 100u);
    // The 101st entry pushes out the oldest, the one with amount 1, so the list now starts at 2.
    EXPECT_EQ(record.rewardHistory.front().rewardAmount, 2);
    EXPECT_EQ(record.totalRewardsClaimed, 101);
    // The totals still include the dropped entry: 1 + 2 + ... + 101 = 5151.
    EXPECT_EQ(record.totalCoinsEarned, 101 * 102 / 2);
    // Recent rewards come oldest first, so the newest is at the back.
    EXPECT_EQ(record.GetRecentRewards(2).back().rewardAmount, 101);
    record.AddClaimedDay(3);
    // Adding the same day twice must leave one entry.
    record.AddClaimedDay(3);
    EXPECT_EQ(record.claimedDays, (std::vector<int32_t>{3}));
    EXPECT_TRUE(record.IsValid());
    record.maxStreak = -1;
    EXPECT_FALSE(record.IsValid());
    record.Reset();
    EXPECT_TRUE(record.rewardHistory.empty());
}

TEST(RewardSaveData, ItsKeysStandInTheirOrder) {
    const std::string text = Platform::Json::ToText(RewardSaveData{});
    // The exact text pins key names, order and defaults, and shows that empty strings and lists
    // are written rather than left out.
    EXPECT_EQ(text, R"({"lastClaimDate":"","currentStreak":0,"maxStreak":0,"claimedDays":[],"totalRewardsClaimed":0,"totalCoinsEarned":0,)"
                    R"("totalGemsEarned":0,"totalExperienceEarned":0,"claimedSpecialRewards":[],"rewardHistory":[],"firstClaimDate":"",)"
                    R"("lastLoginDate":"","streakBonusMultiplier":1,"hasClaimedWeeklyBonus":false,"lastWeeklyBonusDate":""})");
}

} // namespace
} // namespace Veltrane::App::TimeBased
