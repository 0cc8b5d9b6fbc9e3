/*
 * Checks the experience chain from the arithmetic upwards: single steps over a table of
 * thresholds, the arc and texts of the bar, then whole battles in which kills raise levels and the
 * loop plays the choices. The battles come from ExperienceRun, where a scripted choice answers or,
 * past its script, leaves the window open for the test to answer. The state rises at the kill
 * while the bar and the windows follow later, so several tests look at both moments. Thresholds
 * are running totals, and a state holds the number of stages reached, the points and the level-ups
 * still owed.
 */
#include "ExperienceFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

using namespace Veltrane::App;
using namespace Veltrane::App::Abilities;
using BattleTest::Curve;
using BattleTest::ExperienceRun;

namespace {

TEST(InGameExperience, StepsCountTheThresholdsReached) {
    Platform::Runtime run{BattleTest::QuietRun()}; // steps draw their ids from the run's random
    // The three sources of points: a kill and debug points take an amount, while debug completion
    // works its amount out from the table and ignores the case's value.
    enum Kind { Kill, Points, Complete };
    struct Case {
        const char* name;
        std::vector<int32_t> thresholds;
        Kind kind;
        InGameExperienceState initial;
        int32_t value;
        bool valid;
        InGameExperienceState final;
        // Levels to be offered, which need not equal the difference in stages: completing the last
        // level goes from stage 1 to stage 2 and still adds 0.
        int32_t added;
    };
    // A threshold counts when it is reached, not passed: 200 + 100 = 300 gives stage 1. From 250 a
    // kill of 500 makes 750, past 300 and 700 but short of 1200, so two stages. Above the top the
    // kinds differ: a kill is cut down to the last threshold, 800 to 700, while debug points that
    // would go past it, 650 + 100, are refused whole.
    const Case cases[] = {
        {"third kill reaches the first threshold exactly", {300, 700}, Kill, {0, 200}, 100, true, {1, 300}, 1},
        {"fourth kill stays in level 2", {300, 700}, Kill, {1, 300}, 100, true, {1, 400}, 0},
        {"a big unit crosses one threshold", {300, 700, 1200}, Kill, {1, 650}, 300, true, {2, 950}, 1},
        {"one kill crosses two thresholds", {300, 700, 1200}, Kill, {0, 250}, 500, true, {2, 750}, 2},
        {"a kill past the last threshold caps", {300, 700}, Kill, {0, 0}, 800, true, {2, 700}, 2},
        {"at the last threshold a kill gives nothing", {300, 700}, Kill, {2, 700}, 100, false, {2, 700}, 0},
        {"an empty table gives no level", {}, Kill, {0, 0}, 100, false, {0, 0}, 0},
        {"a unit without a weight adds nothing", {300, 700}, Kill, {0, 100}, 0, true, {0, 100}, 0},
        {"debug points past the top add nothing", {300, 700}, Points, {1, 650}, 100, false, {1, 650}, 0},
        {"debug points onto the top cap", {300, 700}, Points, {1, 600}, 100, true, {2, 700}, 1},
        {"debug completion fills the level", {300, 700, 1200}, Complete, {0, 100}, 0, true, {1, 300}, 1},
        {"debug completion of the last level opens nothing", {300, 700}, Complete, {1, 400}, 0, true, {2, 700}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto curve = Curve(c.thresholds);
        std::shared_ptr<ExperienceStep> step;
        if (c.kind == Kill) {
            // Kept in its own type for a moment, because the flag for the soul is read from the
            // kill step before the common checks. It must agree with the step's validity.
            auto kill = AddExperienceStep::CreateStep(c.initial, SoulInfo{}, *curve, c.value);
            EXPECT_EQ(kill->IsSoulAdded, c.valid);
            step = kill;
        } else if (c.kind == Points) {
            step = ForceAddExpPointsStep::CreateStep(c.initial, *curve, c.value);
        } else {
            step = ForceAddExpStep::CreateStep(c.initial, *curve);
        }
        EXPECT_EQ(step->IsValid(), c.valid);
        EXPECT_EQ(step->FinalState, c.final);
        EXPECT_EQ(step->AddedStages(), c.added);
        // The step has to leave its starting state as given, even when it is capped or refused.
        EXPECT_EQ(step->InitialState, c.initial);
    }
}

// The middle one of three points lies at t = 0.5, so these three values can be compared exactly;
// the loop below covers the way between them.
TEST(ExperienceBar, CatmullRomArcRunsThroughItsPoints) {
    const std::array<glm::vec3, 3> straight{glm::vec3(0.0f), glm::vec3(5.0f, 0.0f, 0.0f), glm::vec3(10.0f, 0.0f, 0.0f)};
    EXPECT_EQ(UIUnitsController::CalculateCatmullRomPosition(straight, 0.0f), straight[0]);
    EXPECT_EQ(UIUnitsController::CalculateCatmullRomPosition(straight, 0.5f), straight[1]);
    EXPECT_EQ(UIUnitsController::CalculateCatmullRomPosition(straight, 1.0f), straight[2]);
    // No shift: every point of the way lies on the line, in order.
    float last = -1.0f;
    // Adding 0.05 in floats may miss 1.0 by a little, so the loop is not relied on for the end
    // point, which is checked above.
    for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
        const glm::vec3 p = UIUnitsController::CalculateCatmullRomPosition(straight, t);
        EXPECT_NEAR(p.y, 0.0f, 1e-5f);
        EXPECT_GE(p.x, last);
        last = p.x;
    }
    // With a single point there is no way to travel, and any t gives that point.
    const std::array<glm::vec3, 1> single{glm::vec3(1.0f, 2.0f, 3.0f)};
    EXPECT_EQ(UIUnitsController::CalculateCatmullRomPosition(single, 0.7f), single[0]);
    // Raised: the middle of the way is the raised midpoint.
    const std::array<glm::vec3, 3> arc{glm::vec3(0.0f), glm::vec3(5.0f, 3.0f, 0.0f), glm::vec3(10.0f, 0.0f, 0.0f)};
    EXPECT_EQ(UIUnitsController::CalculateCatmullRomPosition(arc, 0.5f), arc[1]);
    // The lift is spread over the way and does not appear only at the midpoint.
    EXPECT_GT(UIUnitsController::CalculateCatmullRomPosition(arc, 0.25f).y, 0.0f);
}

TEST(ExperienceBar, TextsShowTheLevelAndItsSpan) {
    ExperienceRun battle;
    struct Case {
        std::vector<int32_t> thresholds;
        int32_t exp;
        int32_t stage;
        const char* shown;
        float fill;
    };
    // The text shows the points within the level over the level's span. For 400 points at stage 1
    // that is 400 - 300 = 100 out of 700 - 300 = 400, a quarter full. The label is the stage plus
    // one, but stops at the number of stages, so the top of a table of two still reads 02, and an
    // empty table reads 00.
    const Case cases[] = {
        {{300, 700}, 0, 0, "01 0/300", 0.0f}, {{300, 700}, 400, 1, "02 100/400", 0.25f},
        {{300, 700}, 700, 2, "02 max", 1.0f}, {{300, 300, 700}, 300, 1, "02 0/0", 1.0f}, // two equal thresholds: an empty level, full
        {{}, 0, 0, "00 max", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The bar reads the shared curve, so changing its stages is enough; the battle is never
        // started, and each case draws from its numbers alone.
        battle.curve->SetStages(Curve(c.thresholds)->ExperienceStages());
        battle.bar->ChangeTextAmount(c.exp, c.stage);
        EXPECT_EQ(battle.Shown(), c.shown);
        EXPECT_FLOAT_EQ(battle.slider->Value(), c.fill);
    }
}

TEST(ExperienceBar, SoulsFlyOnTheBattleClockAndTheThirdKillOpensTheChoice) {
    ExperienceRun battle;
    // Two answers for one level-up: the first asks for new cards, the second takes one of them.
    battle.choice->script = {AbilityInGameUpgradingWindowResult::ResultType::Refresh,
                             AbilityInGameUpgradingWindowResult::ResultType::AbilitySelect};
    battle.Start({300, 700});
    EXPECT_EQ(battle.Shown(), "01 0/300");
    for (int i = 0; i < 3; ++i) {
        battle.Kill();
    }
    // The state is raised at once; the bar follows the souls.
    EXPECT_EQ(battle.experience->CurrentState(), (InGameExperienceState{1, 300, 1}));
    ASSERT_TRUE(battle.experience->Visualizing().has_value());
    battle.Seconds(0.2f);
    EXPECT_EQ(battle.bar->SoulsInFlight(), 3);
    auto* pool = battle.container.ResolvePtr<StackObjectsPool>(SoulsObjectsFactory::PoolId(SkinType::None, UnitType::Default));
    std::vector<SoulObject*> flying;
    // The group holds all five pooled souls; the active ones are those in flight, one for each
    // kill.
    for (Platform::GameObject* child : pool->Group()->Children()) {
        if (child->ActiveSelf()) {
            flying.push_back(child->GetComponent<SoulObject>());
        }
    }
    ASSERT_EQ(flying.size(), 3u);
    EXPECT_TRUE(flying[0]->_trail->ActiveSelf());
    // A pause holds every soul in mid-air, on its raised arc.
    EXPECT_GT(flying[0]->GetTransform().Position().y, 0.0f);
    {
        // The handle holds the pause for as long as it lives, so the end of this block resumes the
        // flight.
        Scenes::Game::PauseHandle pause = battle.clock->RequestPause();
        battle.Frames(1); // the frame time reaches the battle a frame later
        const glm::vec3 held = flying[0]->GetTransform().Position();
        battle.Seconds(1.0f);
        EXPECT_EQ(flying[0]->GetTransform().Position(), held);
        EXPECT_EQ(battle.Shown(), "01 0/300");
    }
    // Longer than what is left of the flights, and time enough for both windows as well.
    battle.Seconds(1.0f);
    EXPECT_EQ(battle.bar->SoulsInFlight(), 0);
    // The first threshold was met exactly, so the new level starts at 0 of its 700 - 300 = 400
    // points.
    EXPECT_EQ(battle.Shown(), "02 0/400");
    EXPECT_FALSE(battle.experience->Visualizing().has_value());
    // One refresh, then the first card; the battle stood still for both windows.
    EXPECT_EQ(battle.choice->refreshCounts, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(battle.choice->backgrounds, 1);
    EXPECT_EQ(battle.choice->hides, 1);
    EXPECT_FALSE(battle.loop->IsRunning());
    EXPECT_FLOAT_EQ(battle.clock->TimeScale.Value(), 1.0f);
    // The second set of offers, since the first was thrown away by the refresh. Choice takes its
    // front card.
    const AbilityType taken = battle.choice->shown[1].front().AbilityType;
    IAbilityController* owned = battle.abilities.Owned().TryGetAbility(taken);
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(battle.abilities.Owned().GetCurrentAbilities().at(taken), 1);
    // The owed level-up is cleared by the selection; stage and points stay as they were.
    EXPECT_EQ(battle.experience->CurrentState(), (InGameExperienceState{1, 300, 0}));
}

// One kill of a big unit passes both 100 and 200. The two windows must follow each other inside
// one sequence.
TEST(LevelUpQueue, TwoLevelsOfOneKillPlayOneAfterTheOtherUnderOnePause) {
    ExperienceRun battle;
    battle.choice->script = {AbilityInGameUpgradingWindowResult::ResultType::AbilitySelect,
                             AbilityInGameUpgradingWindowResult::ResultType::AbilitySelect};
    battle.Start({100, 200, 700});
    int pauses = 0;
    // Counts the changes to paused, so a pause let go and taken again between the two windows
    // would show as 2. The subscription is held in a local, which keeps it alive until the test
    // ends.
    Platform::Disposable counting = battle.clock->IsPause.Subscribe([&pauses](bool paused) { pauses += paused ? 1 : 0; });
    battle.Kill(UnitType::BigGuy);
    battle.Seconds(2.0f);
    EXPECT_EQ(battle.choice->shown.size(), 2u);
    EXPECT_EQ(battle.choice->backgrounds, 1);
    EXPECT_EQ(pauses, 1);
    EXPECT_FALSE(battle.clock->IsPause.Value());
    EXPECT_EQ(battle.abilities.Owned().Abilities().size(), 2u);
    EXPECT_EQ(battle.experience->CurrentState().PendingLevelUps, 0);
}

TEST(LevelUpQueue, APauseIsReleasedWhenTheChoiceFailsOrHasNothingToOffer) {
    {
        ExperienceRun battle;
        // The exception comes out of Choose after its window has been recorded, so shown holds one
        // entry although nothing was taken.
        battle.choice->throws = true;
        battle.Start({100, 700});
        battle.Kill();
        battle.Seconds(2.0f);
        EXPECT_EQ(battle.choice->shown.size(), 1u);
        EXPECT_FALSE(battle.loop->IsRunning());
        EXPECT_FALSE(battle.clock->IsPause.Value());
        EXPECT_EQ(battle.choice->hides, 1);
        // The next level plays again.
        battle.choice->throws = false;
        // Two entries for one more window: the call that threw used up index 0, so this one reads
        // index 1. With a single entry the window would stay open.
        battle.choice->script = {AbilityInGameUpgradingWindowResult::ResultType::AbilitySelect,
                                 AbilityInGameUpgradingWindowResult::ResultType::AbilitySelect};
        // Six kills of 100 on top of the first make 700, which meets the second threshold exactly.
        for (int i = 0; i < 6; ++i) {
            battle.Kill();
        }
        battle.Seconds(2.0f);
        EXPECT_EQ(battle.choice->shown.size(), 2u);
        EXPECT_FALSE(battle.clock->IsPause.Value());
    }
    {
        ExperienceRun battle;
        // Every slot taken by an ability at its last grade: nothing to offer.
        for (AbilityType type :
             {AbilityType::CriticalDamage, AbilityType::AdditionalHealth, AbilityType::AcceleratedCooldown, AbilityType::FireBall,
              AbilityType::FireBall, AbilityType::Freeze, AbilityType::Freeze, AbilityType::HyperAttack, AbilityType::HyperAttack}) {
            // All of these are taken before the start. Were one left out, there would be something
            // to offer and the choice would be asked after all.
            battle.abilities.Take(type);
        }
        battle.Start({100, 700});
        battle.Kill();
        battle.Seconds(2.0f);
        // The window is not even asked for, yet the owed level-up must be cleared and the pause
        // let go, or the battle would stand still with nothing on screen.
        EXPECT_TRUE(battle.choice->shown.empty());
        EXPECT_EQ(battle.loop->Pending(), 0);
        EXPECT_FALSE(battle.loop->IsRunning());
        EXPECT_FALSE(battle.clock->IsPause.Value());
        EXPECT_EQ(battle.experience->CurrentState().PendingLevelUps, 0);
    }
}

TEST(LevelUpQueue, ALevelUpLeftOpenIsSavedAndOfferedAgain) {
    // Outside the inner block, so that it outlives the first battle, which is torn down with its
    // window still open.
    InGameExperienceState saved;
    {
        ExperienceRun battle;
        battle.Start({300, 700});
        for (int i = 0; i < 3; ++i) {
            battle.Kill();
        }
        // Killed while the souls fly, and again with the window open: the level stays owed.
        EXPECT_EQ(battle.experience->CurrentState(), (InGameExperienceState{1, 300, 1}));
        // No script is set, so the choice waits for an answer by hand and the level-up is still
        // owed when the state is saved.
        battle.Seconds(2.0f);
        ASSERT_TRUE(battle.choice->open.has_value());
        saved = battle.experience->CurrentState();
    }
    EXPECT_EQ(saved, (InGameExperienceState{1, 300, 1}));
    ExperienceRun relaunched;
    relaunched.Start({300, 700}, saved);
    // A few frames are enough this time: the points are restored, so no souls have to fly before
    // the window opens.
    relaunched.Frames(3);
    EXPECT_EQ(relaunched.Shown(), "02 0/400");
    ASSERT_EQ(relaunched.choice->shown.size(), 1u);
    EXPECT_TRUE(relaunched.clock->IsPause.Value());
    using R = AbilityInGameUpgradingWindowResult;
    // Answers the reopened window as the player would, after which the debt is paid and the battle
    // runs on.
    relaunched.choice->open->TrySetResult(R(R::ResultType::AbilitySelect, relaunched.choice->shown[0].front()));
    relaunched.Frames(2);
    EXPECT_FALSE(relaunched.clock->IsPause.Value());
    EXPECT_EQ(relaunched.experience->CurrentState(), (InGameExperienceState{1, 300, 0}));
}

} // namespace

TEST(LevelUpQueue, ALevelUpWhileAnotherIsOpenGetsItsOwnSequenceWithItsOwnPause) {
    using R = AbilityInGameUpgradingWindowResult;
    ExperienceRun battle;
    battle.Start({100, 700});
    const std::string total(Scenes::Game::TimeScaleManager::TotalGroupsID);
    // Pauses are compared with this starting count, so the test does not depend on how many are
    // held before it.
    const int before = battle.clock->PauseCount(total);
    battle.Kill();
    battle.Seconds(2.0f);
    ASSERT_EQ(battle.choice->shown.size(), 1u);
    ASSERT_TRUE(battle.choice->open.has_value());
    // Another level-up comes while the first window is open: it waits, paused on its own account.
    battle.loop->ShowAbilitiesUpgradingWindow(1);
    EXPECT_EQ(battle.loop->Sequences(), 2u);
    EXPECT_EQ(battle.clock->PauseCount(total), before + 2);
    battle.Seconds(1.0f);
    // A second has passed and the new sequence still has no window, though it already holds its
    // own pause: before + 2.
    EXPECT_EQ(battle.choice->shown.size(), 1u);

    // Ends the first Choose, which reports its window as removed and so gives the second its turn.
    // The first pause goes and the second stays, so the battle does not move in between.
    battle.choice->open->TrySetResult(R(R::ResultType::AbilitySelect, battle.choice->shown[0].front()));
    battle.Seconds(1.0f);
    // The second sequence: its own background (and screen-open report) and a fresh refresh count.
    ASSERT_EQ(battle.choice->shown.size(), 2u);
    EXPECT_EQ(battle.choice->backgrounds, 2);
    // Two zeros, as these are two sequences; a refresh within one would have given 0 and 1.
    EXPECT_EQ(battle.choice->refreshCounts, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(battle.clock->PauseCount(total), before + 1);
    EXPECT_TRUE(battle.clock->IsPause.Value());

    // A new source by now: the second Choose has replaced the one answered above.
    battle.choice->open->TrySetResult(R(R::ResultType::AbilitySelect, battle.choice->shown[1].front()));
    battle.Seconds(1.0f);
    EXPECT_EQ(battle.loop->Sequences(), 0u);
    EXPECT_EQ(battle.clock->PauseCount(total), before);
    EXPECT_FALSE(battle.clock->IsPause.Value());
    EXPECT_EQ(battle.abilities.Owned().Abilities().size(), 2u);
}
