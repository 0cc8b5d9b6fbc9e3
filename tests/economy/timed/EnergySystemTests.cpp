/*
 * Checks how energy is refilled from elapsed validated time, spent, and written to its record.
 * Start optionally stores a record, creates the system and runs one frame, in which the time away
 * is credited; the tests then move the clock or the validator and compare the live value, the
 * update stamp and the stored text. The stamp is the key state: it marks the moment up to which
 * time has been paid out.
 */
#include "tests/economy/timed/TimedTestSupport.h"

#include "economy/timed/EnergySystem.h"
#include "economy/timed/TimedRecords.h"
#include "platform/json/Json.h"

namespace Veltrane::App::TimeBased {
namespace {

using Platform::DateTime;
using Platform::TimeSpan;

class EnergySystemTest : public Testing::TimedTest {
protected:
    // The record must be stored and the two settings assigned before the frame runs, since the
    // first frame already credits energy at that rate. Passing no record stands for a fresh
    // install.
    EnergySystem& Start(std::optional<EnergySystemSaveData> record = std::nullopt, bool autoRegister = true, float rate = 1) {
        if (record) {
            store->Set(EnergySystem::ENERGY_SAVE_KEY, Platform::Json::ToText(*record));
        }
        MakeValidator(true);
        Platform::GameObject& object = scene.CreateGameObject("Energy");
        energy = &object.AddComponent<EnergySystem>();
        energy->autoRegister = autoRegister;
        energy->energyRegenerationPerMinute = rate;
        energy->Construct(ValidatorRef(), *store);
        Frames(1);
        return *energy;
    }
    // Age counts back from the present clock; a negative age puts the stamp in the future.
    EnergySystemSaveData Record(int32_t value, TimeSpan age) const {
        return EnergySystemSaveData{value, TimedRecords::Stamp(clock.UtcNow() - age)};
    }
    EnergySystemSaveData Saved() const { return Platform::Json::FromText<EnergySystemSaveData>(Pref(EnergySystem::ENERGY_SAVE_KEY)); }

    EnergySystem* energy = nullptr;
};

TEST_F(EnergySystemTest, AFreshInstallIsFullAndWritesItsRecordAtOnce) {
    Start();
    EXPECT_EQ(energy->CurrentEnergy().Value(), 100);
    EXPECT_FALSE(energy->IsRegenerating().Value());
    EXPECT_EQ(Saved().currentEnergy, 100);
    EXPECT_EQ(Saved().lastUpdateTime, TimedRecords::Stamp(clock.UtcNow()));
    // Flushed, as the other records are: the file holds it.
    Platform::PreferenceStore reread(store->File());
    reread.Load();
    EXPECT_TRUE(reread.Has(EnergySystem::ENERGY_SAVE_KEY));
}

TEST_F(EnergySystemTest, WholeMinutesAwayAreCreditedOnceAndAPartMinuteWaits) {
    Start(Record(60, TimeSpan::FromMinutes(25)));
    // 25 whole minutes at one unit a minute: 60 + 25 = 85.
    EXPECT_EQ(energy->CurrentEnergy().Value(), 85);
    EXPECT_EQ(Saved().currentEnergy, 85);
    EXPECT_EQ(Saved().lastUpdateTime, TimedRecords::Stamp(energy->LastEnergyUpdate()));
    const DateTime stamp = energy->LastEnergyUpdate();
    // 40 s and the 11 s run stay short of a minute, so nothing is credited. The stamp must not
    // move either, or the part minute would be lost.
    clock.Advance(TimeSpan::FromSeconds(40));
    Run(11);
    EXPECT_EQ(energy->CurrentEnergy().Value(), 85);
    EXPECT_EQ(energy->LastEnergyUpdate(), stamp);
}

TEST_F(EnergySystemTest, SpendsAFixedOrGivenAmountAndRefusesMoreThanItHas) {
    Start(Record(12, TimeSpan::Zero()));
    EXPECT_FALSE(energy->ConsumeEnergy(15));
    EXPECT_EQ(energy->CurrentEnergy().Value(), 12);
    // Zero is not a free spend: it stands for the fixed cost, here 12 - 2 = 10 units.
    EXPECT_TRUE(energy->ConsumeEnergy(0));
    EXPECT_EQ(energy->CurrentEnergy().Value(), 2);
    EXPECT_EQ(Saved().currentEnergy, 2);
    energy->RefillEnergy();
    EXPECT_EQ(energy->CurrentEnergy().Value(), 100);
}

TEST_F(EnergySystemTest, TheTimeToFullCountsTheMissingUnitsAtTheRate) {
    Start(Record(96, TimeSpan::Zero()), true, 0.5f);
    // 100 - 96 = 4 missing units at half a unit a minute take 8 minutes.
    EXPECT_EQ(energy->TimeToFullEnergy().Value(), TimeSpan::FromMinutes(8));
}

TEST_F(EnergySystemTest, AtTheCapAValidationMovesTheStampWithoutASave) {
    Start(Record(100, TimeSpan::FromMinutes(5)));
    const std::string written = Pref(EnergySystem::ENERGY_SAVE_KEY);
    clock.Advance(TimeSpan::FromMinutes(5));
    Validate(false);
    Validate(true);
    // Time spent at the cap is used up by moving the stamp; otherwise the next spend would be
    // repaid at once from those idle minutes. The stored text stays as it was.
    EXPECT_EQ(energy->LastEnergyUpdate(), clock.UtcNow());
    EXPECT_EQ(energy->CurrentEnergy().Value(), 100);
    EXPECT_EQ(Pref(EnergySystem::ENERGY_SAVE_KEY), written);
}

TEST_F(EnergySystemTest, WithoutRegistrationNoStepRunsButTheFlagFollowsTheValidator) {
    Start(Record(50, TimeSpan::FromMinutes(30)), false);
    EXPECT_TRUE(energy->IsTimeValid().Value());
    Validate(false);
    EXPECT_FALSE(energy->IsTimeValid().Value());
    // Validity is still tracked without registration, but the missing log lines show that the
    // validation handlers did not run.
    EXPECT_FALSE(Logged("[EnergySystem] Time validation failed"));
    Validate(true);
    EXPECT_FALSE(Logged("[EnergySystem] Time validated"));
}

TEST_F(EnergySystemTest, AnUnreadableStampCountsFromNowAndAnAbsenceNeverOverflows) {
    // Month 99 cannot be parsed. Counting from now leaves the 10 units alone, neither lost nor
    // topped up.
    EnergySystemSaveData broken{10, "0001-99-99"};
    Start(broken);
    EXPECT_EQ(energy->CurrentEnergy().Value(), 10);
    EXPECT_TRUE(Logged("[EnergySystem] The stored update time \"0001-99-99\" cannot be read; the count starts now"));

    // Centuries away: the gain is capped before it becomes whole units.
    store->Set(EnergySystem::ENERGY_SAVE_KEY, Platform::Json::ToText(EnergySystemSaveData{10, "1000-01-01T00:00:00.0000000Z"}));
    Platform::GameObject& object = scene.CreateGameObject("Energy2");
    // A second system on the same store and key picks up the new record, since the first one has
    // already loaded its own.
    auto& second = object.AddComponent<EnergySystem>();
    second.Construct(ValidatorRef(), *store);
    Frames(1);
    EXPECT_EQ(second.CurrentEnergy().Value(), 100);
}

TEST_F(EnergySystemTest, TimeMovingBackTakesNothingAndIsLogged) {
    // The stamp lies 90 minutes ahead of the clock, which would be a negative gain; the energy
    // must stay at 40.
    Start(Record(40, TimeSpan::FromMinutes(-90)));
    Run(11);
    EXPECT_EQ(energy->CurrentEnergy().Value(), 40);
    EXPECT_TRUE(Logged("[EnergySystem] The validated time is 90 min before the last update"));
}

} // namespace
} // namespace Veltrane::App::TimeBased
