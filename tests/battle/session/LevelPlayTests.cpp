// Levels played from start to end over groups and saved states of the tests' own.
#include "LevelPlayFixture.h"

#include "abilities/experience/SoulObject.h"
#include "abilities/experience/SoulsObjectsFactory.h"
#include "battle/health/HealthController.h"
#include "battle/scenes/GameManager.h"
#include "battle/session/GameToken.h"
#include "battle/session/SubLevelsController.h"
#include "battle/spawn/UnitContainers.h"
#include "battle/spawn/UnitsSpawnerController.h"
#include "battle/stages/StagesProgressController.h"
#include "battle/stages/TimerController.h"
#include "battle/time/TimeScaleManager.h"
#include "battle/units/UnitSteps.h"
#include "gamedata/GameData.h"
#include "gamedata/LevelProgressData.h"
#include "platform/async/Lifetime.h"

#include <optional>

using namespace LevelPlayTest;

namespace {

// The kinds as numbers, the form in which the stage texts take them; where the tests ask the
// battle itself they use UnitType.
constexpr int Default = 1;
constexpr int WombOfEnemies = 3;
constexpr int BigGuy = 8;
constexpr int ShowMan = 9;

// Every live unit on the board that can be hit takes a deadly blow.
void KillAll(Platform::Container& battle) {
    // Reaches just the units on the board now, so tests call it every frame to catch later batches
    // and units whose hiding step has ended.
    for (IUnitController* unit : battle.Resolve<UnitsContainersController>()->GetActiveControllers()) {
        if (!unit->IsDestroyed() && !unit->IsAnyStepsVisualizing({typeid(HidingUnitStep)})) {
            unit->TakeDamageUnitStep(DamageType::Auto, 1'000'000, 0, 0.0f, false, false);
        }
    }
}

// Finds the panel anew on each call, so no reference is held while frames run and stages change.
StagesProgressPanel& ProgressPanel() {
    auto panels = Platform::FindObjectsOfType<StagesProgressPanel>();
    EXPECT_EQ(panels.size(), 1u);
    return *panels.front();
}

} // namespace

TEST_F(LevelPlay, TenMainUnitsAndFourFinishUnitsBringTheFinishWaveFiveSecondsAfterTheTenthGoes) {
    // An entry gives kind, count and wave, and true marks the finish wave. The first stage has 5 +
    // 5 main and 4 finish units, 14 in all. The two lists after the entries are the spawn delays
    // and the batch densities.
    WriteGroup({{{{Default, 5, 0}, {Default, 5, 1}, {Default, 4, 2, true}}, {2.0, 2.0, 2.0}, {3, 3, 4}},
                {{{Default, 4, 0}}, {2.0}, {2}},
                {{{Default, 2, 0}, {BigGuy, 1, 1, true}}, {2.0}, {2}}});
    Start();
    Platform::Container& battle = *Battle();
    auto session = battle.Resolve<SessionController>();
    auto clock = battle.Resolve<TimeScaleManager>();
    auto saved = battle.Resolve<LevelProgressData>();
    ASSERT_EQ(session->TotalUnits(), 14);
    ASSERT_EQ(session->FinishUnits(), 4);
    Script("expect text \"Wave 1/3\" visible\n"
           // Takes the first card of every level-up window and kills nothing itself.
           "debug battle.autokill 10000 cards\n");

    // Adds up the clock's frame times, so the five seconds are measured in battle time even if a
    // level-up window pauses the fight.
    double battleTime = 0.0;
    std::optional<double> tenthRemoved;
    std::optional<double> finishStarted;
    Platform::Lifetime life;
    session->FinishWaveStarted().Subscribe(life, [&](Platform::Unit) { finishStarted = battleTime; });
    for (int frame = 0; frame < 60 * 120 && !finishStarted; ++frame) {
        KillAll(battle);
        run.RunFrames(1);
        battleTime += clock->DeltaTime.Value();
        // 14 - 10 = 4: the tenth main unit is gone and the finish units are all that is left to
        // come.
        if (!tenthRemoved && session->TotalUnits() == 4) {
            tenthRemoved = battleTime;
        }
        // KillAll strikes every frame, so a finish unit that came early would die at once and
        // bring the count below 4.
        ASSERT_GE(session->TotalUnits(), 4) << "no finish unit comes before the wave starts";
    }
    ASSERT_TRUE(tenthRemoved && finishStarted);
    // The signal is stamped before its frame's time is added and the tenth removal after, a shift
    // of one frame; 1.5 frames, 0.025 s, allow for it.
    EXPECT_NEAR(*finishStarted - *tenthRemoved, 5.0, 1.5 / 60.0);

    // The next stage is saved before its panel shows.
    bool panelSeen = false;
    // The finish units still have to be killed before the stage can end, so the blows go on while
    // the panel is looked for.
    for (int frame = 0; frame < 60 * 60 && !panelSeen; ++frame) {
        KillAll(battle);
        run.RunFrames(1);
        panelSeen = Holds("expect text \"Stage 1 cleared\" visible");
    }
    ASSERT_TRUE(panelSeen);
    // Read on the frame the panel is first seen, with nothing run in between, so a save made later
    // would be noticed. The script then checks the file as well.
    EXPECT_EQ(saved->CurrentStage, 1);
    Script("expect json datas/LevelProgressData.json CurrentStage == 1\n"
           "wait until text \"Wave 2/3\" visible within 5s\n");
    // The kills count on over the stages played: 14 done, 4 more to go.
    EXPECT_EQ(ProgressPanel().CurrentKills(), 14);
    EXPECT_EQ(ProgressPanel().TargetKills(), 18);
    // Runs until the first kill of the second stage is counted.
    for (int frame = 0; frame < 60 * 30 && ProgressPanel().CurrentKills() == 14; ++frame) {
        KillAll(battle);
        run.RunFrames(1);
    }
    EXPECT_GT(ProgressPanel().CurrentKills(), 14);
    // The bar covers the current stage alone, though the kill numbers run on: 15 kills give (15 -
    // 14) / 4 = 0.25.
    EXPECT_NEAR(ProgressPanel().Progress(), (ProgressPanel().CurrentKills() - 14) / 4.0f, 1e-5f);
}

TEST_F(LevelPlay, ARestoredBattleResumesAtItsSavedStageWithItsHealthAndTime) {
    // No group is written, so the built-in levels are played. Stages are saved from zero, so 2
    // shows as "Wave 3/3", and 125.5 s shows as 2 x 60 + 5 with the fraction dropped.
    WriteSaved("LevelProgressData", {{"CurrentStage", 2}, {"ElapsedTime", 125.5}, {"Health", 37.0}, {"Version", "1.0.0"}});
    Start();
    Platform::Container& battle = *Battle();
    Script("expect text \"02:05\" visible\n"
           "expect text \"Wave 3/3\" visible\n");
    EXPECT_FLOAT_EQ(battle.Resolve<HealthController>()->Health.Value(), 37.0f);
    EXPECT_EQ(battle.Resolve<SubLevelsController>()->CurrentLevelIndex(), 2);
}

TEST_F(LevelPlay, ASavedStageOutsideTheGroupIsClearedAndTheLevelStartsAtItsFirstStage) {
    // The group has three stages, so 0 to 2 are valid and 7 is not.
    WriteSaved("LevelProgressData", {{"CurrentStage", 7}, {"ElapsedTime", 80.0}, {"Health", 12.0}, {"Version", "1.0.0"}});
    Start();
    Platform::Container& battle = *Battle();
    Script("expect log \"GameSceneStarter: saved stage 7 is outside the group; starting at 0\"\n"
           "expect text \"Wave 1/3\" visible\n"
           "expect json datas/LevelProgressData.json CurrentStage == 0\n");
    auto health = battle.Resolve<HealthController>();
    // The time and health saved with the bad stage are dropped too: full health instead of 12, and
    // a clock near zero instead of 80 s.
    EXPECT_FLOAT_EQ(health->Health.Value(), health->MaxLiveValue());
    // Below one second and not exactly zero, since the battle has already run some frames.
    EXPECT_LT(battle.Resolve<TimerController>()->ElapsedTime, 1.0f);
}

TEST_F(LevelPlay, AGroupWithShowManAndWombEntriesStartsAndIsWon) {
    // The second stage's finish wave holds just a WombOfEnemies and the third's just a ShowMan.
    // Neither puts a unit on the board, so these stages must be won without waiting for one.
    WriteGroup({{{{Default, 3, 0}, {ShowMan, 2, 0}, {WombOfEnemies, 1, 1}, {Default, 2, 1, true}}, {2.0, 2.0}, {3, 2}},
                {{{Default, 2, 0}, {WombOfEnemies, 1, 0, true}}, {2.0}, {3}},
                {{{Default, 2, 0}, {ShowMan, 1, 1, true}}, {2.0}, {2}}});
    Start();
    auto session = Battle()->Resolve<SessionController>();
    // Kinds that put no unit on the board are not waited for.
    EXPECT_EQ(session->TotalUnits(), 5);
    // With 3 Default in the main waves and 2 in the finish wave the total is 5; the two ShowMan
    // and the WombOfEnemies are left out.
    EXPECT_EQ(session->FinishUnits(), 2);
    Script("debug battle.autokill 0.5 cards\n"
           "wait until text \"Wave 3/3\" visible within 120s\n"
           "wait until text \"Level complete\" visible within 120s\n");
    {
        // The battle's time stands at the win, behind the rewards window.
        auto timer = Battle()->Resolve<TimerController>();
        const std::string won = timer->Shown();
        // Three seconds would change the shown time if the timer were still running.
        Seconds(3.0);
        EXPECT_TRUE(timer->IsStopped());
        EXPECT_EQ(timer->Shown(), won);
    }
    Script("wait until text \"CLAIM\" visible within 5s\n"
           "click text \"CLAIM\"\n"
           "wait until text \"PLAY\" visible within 5s\n"
           "expect json datas/GameData.json MainLevelsCompleted == 1\n");
}

TEST_F(LevelPlay, PoolsFollowTheTablesAndEveryEntryComesOnce) {
    // Harmless units the hero cannot kill, so the board fills up without the wall falling.
    constexpr float tough = 500'000;
    // After the finish mark come skin, health and damage. The first stage has 4 + 3 = 7 main units
    // in two skins and 2 BigGuy in the finish wave.
    WriteGroup({{{{Default, 4, 0, false, 1, tough, 0}, {Default, 3, 0, false, 2, tough, 0}, {BigGuy, 2, 1, true, 1, tough, 0}},
                 {2.0, 2.0},
                 {4, 2}},
                {{{Default, 2, 0, false, 1, 19, 0}}, {2.0}, {2}},
                {{{BigGuy, 1, 0, false, 1, 40, 0}}, {2.0}, {1}}});
    Start();
    Platform::Container& battle = *Battle();
    // A pool is found by skin and kind together, so the two Default skins have separate pools.
    const std::string default1 = UnitPoolId(SkinType::SkinType1, UnitType::Default);
    const std::string default2 = UnitPoolId(SkinType::SkinType2, UnitType::Default);
    const std::string bigGuy1 = UnitPoolId(SkinType::SkinType1, UnitType::BigGuy);
    auto defaults1 = battle.Resolve<DefaultUnitPool>(default1);
    auto defaults2 = battle.Resolve<DefaultUnitPool>(default2);
    auto bigGuys = battle.Resolve<BigGuyUnitPool>(bigGuy1);
    // Read before the first unit comes, so the whole pool is idle. The sizes come from the table
    // and not from the entries' counts of 4, 3 and 2.
    EXPECT_EQ(defaults1->InactiveCount(), 15u);
    EXPECT_EQ(defaults2->InactiveCount(), 15u);
    EXPECT_EQ(bigGuys->InactiveCount(), 7u);
    // No entry has BigGuy in the second skin, and no pool is bound for a look the group does not
    // use.
    EXPECT_FALSE(battle.HasBinding<BigGuyUnitPool>(UnitPoolId(SkinType::SkinType2, UnitType::BigGuy)));
    for (const std::string& id : {default1, default2, bigGuy1}) {
        SCOPED_TRACE(id);
        // Souls are pooled per look as well, so each id is turned back into its skin and kind.
        auto souls = battle.Resolve<Abilities::StackObjectsPool>(Abilities::SoulsObjectsFactory::PoolId(
            id == default2 ? SkinType::SkinType2 : SkinType::SkinType1, id == bigGuy1 ? UnitType::BigGuy : UnitType::Default));
        EXPECT_EQ(souls->InactiveCount(), 5u);
    }

    // The main waves all come, each entry's units once, and nothing of the finish wave yet.
    auto spawner = battle.Resolve<UnitsSpawnerController>();
    for (int second = 0; second < 30 && spawner->PlacedCells().size() < 7; ++second) {
        Seconds(1);
    }
    // The extra seconds would bring out a unit spawned twice, or a finish wave that did not wait
    // for the main units to go.
    Seconds(5);
    EXPECT_EQ(spawner->PlacedCells().size(), 7u);
    EXPECT_EQ(defaults1->ActiveCount(), 4u);
    EXPECT_EQ(defaults2->ActiveCount(), 3u);
    EXPECT_EQ(bigGuys->ActiveCount(), 0u);

    // A pool keeps at most its table's number of idle instances.
    std::vector<DefaultUnitView*> taken;
    // 40 is above the 30 that may stay idle, so the pool has to grow first and then let some go
    // when they come back.
    for (int i = 0; i < 40; ++i) {
        taken.push_back(&defaults1->Spawn());
    }
    for (DefaultUnitView* view : taken) {
        defaults1->Despawn(*view);
    }
    EXPECT_EQ(defaults1->InactiveCount(), 30u);

    auto session = battle.Resolve<SessionController>();
    std::optional<size_t> finishCame;
    Platform::Lifetime life;
    session->FinishWaveStarted().Subscribe(life, [&](Platform::Unit) { finishCame = spawner->PlacedCells().size(); });
    // One blow is enough: the 1,000,000 damage is above the units' 500,000 health. It is not
    // repeated, so the finish wave stays on the board to be counted.
    KillAll(battle);
    // Twenty seconds leave room for the five-second wait and for the finish units to come.
    for (int second = 0; second < 20 && bigGuys->ActiveCount() < 2; ++second) {
        Seconds(1);
    }
    ASSERT_TRUE(finishCame.has_value());
    EXPECT_EQ(bigGuys->ActiveCount(), 2u);
    EXPECT_EQ(defaults1->ActiveCount() + defaults2->ActiveCount(), 0u);
}

TEST_F(LevelPlay, ThePlayPhasesOutcomeIsItsFirstAndLeavingCountsOneAttempt) {
    // The token is tried alone first: Finish tells whether the call set the outcome, and a later
    // call leaves the first result standing.
    GameToken token;
    EXPECT_TRUE(token.Finish(GameResult::WinLevel));
    EXPECT_FALSE(token.Finish(GameResult::FailLevel));
    EXPECT_EQ(token.Result(), GameResult::WinLevel);

    Start();
    Platform::Container& battle = *Battle();
    auto progression = battle.Resolve<Veltrane::Core::LevelsGroupsProgressionServant>();
    const int32_t attempts = progression->GetCurrentLevelGroupPackData().LevelsGroupAttempts.Value();
    auto manager = battle.Resolve<Scenes::GameManager>();
    // Both calls come with no frame between them, like a double tap on leave; the attempt may be
    // counted just once.
    manager->ExitGame();
    manager->ExitGame();
    EXPECT_EQ(progression->GetCurrentLevelGroupPackData().LevelsGroupAttempts.Value(), attempts + 1);
    // Leaving also clears the saved stage, so the next battle does not resume in the one that was
    // left.
    Script("wait until text \"PLAY\" visible within 5s\n"
           "expect json datas/LevelProgressData.json CurrentStage == null\n");
}

// Level texts come from the remote values too: their entries are checked as the battle starts.
TEST_F(LevelPlay, EntriesOutOfRangeAreMendedAndLoggedAsTheBattleStarts) {
    // The faults in turn are a negative count, a count above 500, a health of 0 and a speed of 0.
    // Each is mended by itself, and the battle still starts.
    WriteGroup({{{{Default, -3, 0}, {Default, 600, 0}, {Default, 2, 0, false, 1, 0.0f}, {BigGuy, 1, 1, true, 1, 19, 5, 0.0f}}, {2.0}, {3}},
                {{{Default, 2, 0}}, {2.0}, {2}},
                {{{Default, 2, 0}}, {2.0}, {2}}});
    Start();
    auto session = Battle()->Resolve<SessionController>();
    // -3 becomes 0 and 600 becomes 500, while the other two entries keep their counts: 503 in all.
    EXPECT_EQ(session->TotalUnits(), 0 + 500 + 2 + 1);
    EXPECT_EQ(session->FinishUnits(), 1);
    Script("expect log \"Level entry Default: count -3 out of range\"\n"
           "expect log \"Level entry Default: count 600 out of range\"\n"
           "expect log \"Level entry Default: health 0 taken as 1\"\n"
           "expect log \"Level entry BigGuy: speed taken as 1\"\n"
           "expect text \"Wave 1/3\" visible\n");
}

// A stage without pacing, or with a density below one, still sends its units, one a batch.
TEST_F(LevelPlay, AStageWithoutPacingOrWithADensityBelowOneStillPlays) {
    // The first stage has neither delays nor densities, the second a density of 0, and the third
    // is an ordinary one.
    WriteGroup({{{{Default, 3, 0}}, {}, {}}, {{{Default, 3, 0}}, {1.0}, {0}}, {{{Default, 2, 0}}, {1.0}, {2}}});
    Start();
    auto spawner = Battle()->Resolve<UnitsSpawnerController>();
    Script("expect log \"UnitsSpawnerController: a stage without spawn delays; 2 s is used\"\n"
           "expect log \"UnitsSpawnerController: a stage without spawn densities; 1 is used\"\n");
    // The first units wait 3 s, so just one has come by 3.5 s. With the default delay of 2 s the
    // second comes at about 5 s and the third at about 7 s, which leaves two at 5.5 s.
    Seconds(3.5);
    EXPECT_EQ(spawner->PlacedCells().size(), 1u);
    Seconds(2);
    EXPECT_EQ(spawner->PlacedCells().size(), 2u);
    // A stage ends when its units are gone, so reaching "Wave 3/3" shows that the density of 0 did
    // not hold back the second stage's three.
    Script("debug battle.autokill 0.5 cards\n"
           "wait until text \"Wave 2/3\" visible within 60s\n"
           "wait until text \"Wave 3/3\" visible within 60s\n"
           "wait until text \"Level complete\" visible within 60s\n");
}
