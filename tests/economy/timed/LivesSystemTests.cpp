/*
 * Covers the lives counter: regular lives return one per 30-minute period of validated time, up to
 * five, and bonus lives sit on top with their own limit of two. Start may store a record first,
 * then builds the system and runs a frame, in which lives earned while away are credited. Gains
 * and losses are collected from the events, and the record is read back from the store or from the
 * system's own save data. A count runs from lastRegenerationTime, and an empty stamp means that
 * none is under way.
 */
#include "tests/economy/timed/TimedTestSupport.h"

#include "economy/timed/LivesSystem.h"
#include "economy/timed/TimedRecords.h"
#include "platform/json/Json.h"

#include <vector>

namespace Veltrane::App::TimeBased {
namespace {

using Platform::DateTime;
using Platform::TimeSpan;

class LivesSystemTest : public Testing::TimedTest {
protected:
    // The stored record, then the system started (its first frame run).
    LivesSystem& Start(const LivesSystemSaveData* record = nullptr, bool valid = true) {
        if (record != nullptr) {
            store->Set(LivesSystem::SAVE_KEY, Platform::Json::ToText(*record));
        }
        MakeValidator(valid);
        Platform::GameObject& object = scene.CreateGameObject("Lives");
        lives = &object.AddComponent<LivesSystem>();
        lives->Construct(ValidatorRef(), *store);
        // Attached before the first frame, because lives credited for time away are announced
        // during it.
        lives->OnLifeGained().Subscribe([this](int32_t total) { gained.push_back(total); }).Detach();
        lives->OnLifeLost().Subscribe([this](int32_t left) { lost.push_back(left); }).Detach();
        Frames(1);
        return *lives;
    }
    LivesSystemSaveData Saved() const { return Platform::Json::FromText<LivesSystemSaveData>(Pref(LivesSystem::SAVE_KEY)); }
    // Builds a record in the middle of a count that began the given time ago; a negative time puts
    // its start in the future.
    LivesSystemSaveData Counting(int32_t current, TimeSpan since, int32_t bonus = 0) const {
        LivesSystemSaveData record;
        record.currentLives = current;
        record.bonusLives = bonus;
        record.isRegenerating = true;
        record.lastRegenerationTime = TimedRecords::Stamp(clock.UtcNow() - since);
        return record;
    }

    LivesSystem* lives = nullptr;
    std::vector<int32_t> gained;
    std::vector<int32_t> lost;
};

TEST_F(LivesSystemTest, AFreshInstallStartsFullAndStoresItsRecordASecondLater) {
    Start();
    EXPECT_EQ(lives->CurrentLives().Value(), 5);
    EXPECT_FALSE(lives->IsRegenerating().Value());
    EXPECT_EQ(lives->TimeToNextLife().Value(), TimeSpan::Zero());
    // Nothing is stored right after the first frame; the record follows within the next second.
    EXPECT_EQ(Pref(LivesSystem::SAVE_KEY), "");
    Run(1.1);
    EXPECT_EQ(Pref(LivesSystem::SAVE_KEY),
              R"({"currentLives":5,"lastLifeLostTime":"","lastRegenerationTime":"","bonusLives":0,"isRegenerating":false})");
}

TEST_F(LivesSystemTest, ALongAbsenceCreditsTheWholePeriodsUpToTheMaximum) {
    const LivesSystemSaveData record = Counting(2, TimeSpan::FromMinutes(130));
    Start(&record);
    EXPECT_EQ(lives->CurrentLives().Value(), 5);
    // 130 minutes hold four whole periods, but 2 + 4 is cut to 5. Each life gained raises its own
    // event with the new total.
    EXPECT_EQ(gained, (std::vector<int32_t>{3, 4, 5}));
    EXPECT_FALSE(lives->IsRegenerating().Value());
    Run(1.1);
    EXPECT_EQ(Saved().currentLives, 5);
    // Full: no count runs on, so a life spent later counts from its own spend.
    EXPECT_EQ(Saved().lastRegenerationTime, "");
}

TEST_F(LivesSystemTest, APartPeriodIsDroppedAndTheNextLifeCountsFromNow) {
    const LivesSystemSaveData record = Counting(3, TimeSpan::FromMinutes(45));
    Start(&record);
    EXPECT_EQ(lives->CurrentLives().Value(), 4);
    EXPECT_EQ(gained, (std::vector<int32_t>{4}));
    EXPECT_TRUE(lives->IsRegenerating().Value());
    Run(1.0);
    // 45 minutes give one life and leave 15 over. Had those been kept, the next life would be 15
    // minutes away instead of nearly 30.
    EXPECT_GE(lives->TimeToNextLife().Value(), TimeSpan::FromMinutes(29));
    EXPECT_LE(lives->TimeToNextLife().Value(), TimeSpan::FromMinutes(30));
}

TEST_F(LivesSystemTest, BonusLivesAreSpentAfterTheRegularOnesAndStartNoCount) {
    LivesSystemSaveData record;
    record.currentLives = 0;
    record.bonusLives = 2;
    Start(&record);
    lost.clear();
    EXPECT_TRUE(lives->ConsumeLife());
    EXPECT_EQ(lives->BonusLives().Value(), 1);
    // The loss event carries the regular lives left, which is 0 here although one bonus life
    // remains.
    EXPECT_EQ(lost, (std::vector<int32_t>{0}));
    EXPECT_TRUE(lives->ConsumeLife());
    EXPECT_FALSE(lives->ConsumeLife());
    EXPECT_EQ(lives->GetTotalLives(), 0);
}

TEST_F(LivesSystemTest, BonusLivesStopAtTheLimitAndFullNeedsThemToo) {
    LivesSystemSaveData record;
    record.bonusLives = 1;
    Start(&record);
    EXPECT_FALSE(lives->HasFullLives().Value());
    lives->AddBonusLives(5);
    EXPECT_EQ(lives->BonusLives().Value(), 2);
    // 1 + 5 is cut to the limit of 2. The whole addition raises one event, and its value is the
    // total with bonus lives, 5 + 2 = 7.
    EXPECT_EQ(gained, (std::vector<int32_t>{7}));
    EXPECT_TRUE(lives->HasFullLives().Value());
    lives->AddBonusLife();
    EXPECT_EQ(lives->BonusLives().Value(), 2);
}

TEST_F(LivesSystemTest, ALifeSpentWhileTimeIsNotValidComesBackOnlyAPeriodAfterTheNextValidation) {
    Start(nullptr, false);
    EXPECT_FALSE(lives->IsRegenerating().Value());
    EXPECT_TRUE(lives->ConsumeLife());
    EXPECT_EQ(lives->CurrentLives().Value(), 4);
    // Without validated time no stamp is set at the spend. Had there been one, the hour that
    // follows would pay the life back on validation.
    EXPECT_EQ(lives->SaveData().lastRegenerationTime, "");
    clock.Advance(TimeSpan::FromHours(1));
    Run(2.0);
    EXPECT_EQ(lives->CurrentLives().Value(), 4);
    Validate(true);
    EXPECT_EQ(lives->CurrentLives().Value(), 4);
    // The validation starts the count, so the life returns 30 minutes from here and not from the
    // spend.
    EXPECT_TRUE(lives->IsRegenerating().Value());
    clock.Advance(TimeSpan::FromMinutes(30));
    Run(1.0);
    EXPECT_EQ(lives->CurrentLives().Value(), 5);
}

TEST_F(LivesSystemTest, AStampLeftFromAnEarlierFullRecordGivesNothingAtOnce) {
    // Written by a build that kept the stamp after filling up.
    LivesSystemSaveData record = Counting(5, TimeSpan::FromHours(5));
    record.isRegenerating = false;
    Start(&record);
    EXPECT_TRUE(lives->ConsumeLife());
    Run(1.0);
    EXPECT_EQ(lives->CurrentLives().Value(), 4);
}

TEST_F(LivesSystemTest, TimeMovingBackTakesNothingAndIsLogged) {
    const LivesSystemSaveData record = Counting(3, TimeSpan::FromMinutes(-120));
    // The stamp is 120 minutes ahead of the clock, so the elapsed time is negative; no life may be
    // taken for it.
    Start(&record);
    Run(2.0);
    EXPECT_EQ(lives->CurrentLives().Value(), 3);
    EXPECT_TRUE(Logged("[LivesSystem] The validated time is 120 min before the regeneration time"));
}

TEST_F(LivesSystemTest, ADamagedRecordOrStampStartsFreshAndIsLogged) {
    store->Set(LivesSystem::SAVE_KEY, "{not json");
    Start();
    EXPECT_EQ(lives->CurrentLives().Value(), 5);
    EXPECT_TRUE(Logged("[LivesSystem] The record LivesSystemData cannot be read"));
}

TEST_F(LivesSystemTest, AnUnreadableStampCountsFromNow) {
    LivesSystemSaveData record = Counting(2, TimeSpan::Zero());
    record.lastRegenerationTime = "tomorrow";
    Start(&record);
    // Neither a gain nor a loss: the unreadable stamp is replaced by the present, and a full
    // period from there brings the third life.
    EXPECT_EQ(lives->CurrentLives().Value(), 2);
    EXPECT_TRUE(Logged("[LivesSystem] The stored regeneration time \"tomorrow\" cannot be read; the count starts now"));
    clock.Advance(TimeSpan::FromMinutes(30));
    Run(1.0);
    EXPECT_EQ(lives->CurrentLives().Value(), 3);
}

TEST_F(LivesSystemTest, AnOversizedRecordStartsFresh) {
    // Leading spaces are valid JSON, so the text would parse; it is the size of just over 70 KB
    // that gets it turned down.
    store->Set(LivesSystem::SAVE_KEY, std::string(70 * 1024, ' ') + "{}");
    Start();
    EXPECT_EQ(lives->CurrentLives().Value(), 5);
    EXPECT_TRUE(Logged("[LivesSystem] The record LivesSystemData holds"));
}

TEST_F(LivesSystemTest, ARefillFillsClearsTheCountAndTheTimeToFullCountsWholePeriods) {
    const LivesSystemSaveData record = Counting(2, TimeSpan::FromMinutes(10));
    Start(&record);
    // Three missing lives take 3 x 30 = 90 minutes. The 10 minutes already counted are not taken
    // off.
    EXPECT_EQ(lives->GetTimeToFullLives(), TimeSpan::FromMinutes(90));
    lives->RefillLives();
    EXPECT_EQ(lives->CurrentLives().Value(), 5);
    EXPECT_FALSE(lives->IsRegenerating().Value());
    // Clearing the stamp keeps a later spend from being repaid out of the old count.
    EXPECT_EQ(lives->SaveData().lastRegenerationTime, "");
    EXPECT_EQ(gained.back(), 5);
    EXPECT_TRUE(Logged("Все жизни восстановлены!"));
    // No time has run since the refill, so it writes its record at once instead of waiting as the
    // fresh install does.
    EXPECT_EQ(Saved().currentLives, 5);
}

} // namespace
} // namespace Veltrane::App::TimeBased
