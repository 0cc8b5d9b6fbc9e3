/*
 * Plays units on a simulated board and checks walking, strikes, damage steps, throws, targeting,
 * the wall's health and the battle clock's effect on them. A test usually places units through
 * UnitsBoard, runs frames or seconds, and reads the result from board.world. Sixty frames make a
 * second of the run, while battle time also depends on the clock's scale and pauses. Z grows as a
 * unit nears the wall, so a throw lowers it. Waits are chosen a little before or after a known
 * moment, and changing a duration usually means reworking the numbers around it.
 */
#include "tests/battle/units/UnitsFixture.h"

#include "battle/board/BoardController.h"
#include "battle/health/WallController.h"
#include "battle/units/UnitAnimationController.h"
#include "battle/units/UnitSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace BattleTest;
using Veltrane::App::AbilityType;
using Veltrane::App::DamageType;
using Veltrane::App::UnitType;

TEST(UnitsBoard, AUnitCrossesItsLaneAtItsSpeedAndStrikesEveryTwoSecondsOfBattleTime) {
    struct Case {
        const char* name;
        float scale;
        double firstStrike; // battle seconds
    };
    // Row 0 is z 10, the lane ends at z -18.8; the walk ends 0.25 short of it: 28.55 at 2 per second.
    for (const Case& c : {Case{"normal speed", 1.0f, 28.55 / 2.0}, Case{"double speed", 2.0f, 28.55 / 2.0}}) {
        SCOPED_TRACE(c.name);
        UnitsBoard board;
        // Set before the unit is placed, so the whole walk runs at one scale.
        board.world->Clock().TimeScale.Value(c.scale);
        const double start = board.world->BattleTime();
        const int unit = board.Place(UnitType::Default, 10, 10, 2.0f);
        const int frames = board.FramesUntil([&] { return board.world->Strikes() > 0; });
        // 28.55 / 2 is 14.275 battle seconds at either scale, with two frames of tolerance.
        EXPECT_NEAR(board.world->StrikeTimes()[0] - start, c.firstStrike, 2.0 / 60.0);
        // At double speed the same battle time passes in half the frames.
        EXPECT_NEAR(frames / 60.0, c.firstStrike / c.scale, 2.0 / 60.0);
        board.FramesUntil([&] { return board.world->Strikes() >= 3; });
        const auto& times = board.world->StrikeTimes();
        // Within one frame of the run, however much battle time a frame holds.
        const double frame = (c.scale + 0.5) / 60.0;
        EXPECT_NEAR(times[1] - times[0], 2.0, frame);
        EXPECT_NEAR(times[2] - times[1], 2.0, frame);
        EXPECT_LT(std::abs(board.Z(unit) - board.world->LaneEnd(2).z), 0.25f);
    }
}

TEST(UnitsBoard, APausedBattleStopsTheWalkAndTheStrikes) {
    UnitsBoard board;
    const int unit = board.Place(UnitType::Default, 10, 10, 2.0f);
    board.Seconds(1.0);
    board.world->Clock().Pause(true);
    // The clock's frame time reaches the walk a frame later.
    board.Frames(1);
    // Read after that extra frame, or the last bit of walking would count as movement during the
    // pause.
    const float z = board.Z(unit);
    board.Seconds(3.0);
    EXPECT_FLOAT_EQ(board.Z(unit), z);
    board.world->Clock().Pause(false);
    board.FramesUntil([&] { return board.world->Strikes() > 0; });
    board.world->Clock().Pause(true);
    // Five seconds would hold two more strikes if the two-second interval ran on through the
    // pause.
    board.Seconds(5.0);
    EXPECT_EQ(board.world->Strikes(), 1);
    board.world->Clock().Pause(false);
    // Just past one interval and well short of two, so exactly one strike is due.
    board.Seconds(2.1);
    EXPECT_EQ(board.world->Strikes(), 2);
}

TEST(UnitsBoard, HitsKillAtZeroAndLeaveTheRestAlive) {
    struct Case {
        int health;
        int damage;
        bool dies;
        // Health read after the hits. A killing hit doesn't write its result, so a dead unit still
        // reads 10 rather than 0 or less.
        int left;
    };
    for (const Case& c : {Case{10, 10, true, 10}, Case{10, 9, false, 1}, Case{10, 25, true, 10}, Case{10, 0, false, 10}}) {
        SCOPED_TRACE(std::to_string(c.health) + " hit for " + std::to_string(c.damage));
        UnitsBoard board;
        const int unit = board.Place(UnitType::Default, c.health);
        board.Frames(2);
        board.Unit(unit).TakeDamageUnitStep(DamageType::Auto, c.damage, 0, 0.0f, false, false);
        if (c.dies) {
            // A second hit in the same frame as the killing one does nothing.
            board.Unit(unit).TakeDamageUnitStep(DamageType::Auto, 1, 0, 0.0f, false, false);
        }
        // Death is known at once, but the unit's removal is looked for a second later, so code in
        // between can meet a unit that is destroyed and not yet removed.
        EXPECT_EQ(board.Unit(unit).IsDestroyed(), c.dies);
        EXPECT_EQ(board.world->UnitHealth(unit), c.left);
        board.Seconds(1.0);
        EXPECT_EQ(board.world->IsRemoved(unit), c.dies);
    }
}

TEST(UnitsBoard, NoStepIsLeftShowingAfterDeathOrAfterManyHits) {
    UnitsBoard board;
    const int living = board.Place(UnitType::Default, 20000, 10, 2.0f, 1);
    const int dying = board.Place(UnitType::BigGuy, 30, 10, 2.0f, 3);
    board.Frames(2);
    // All hits land between two frames, so steps that were not cleaned up at once would pile up
    // here. 20000 - 10000 leaves 10000.
    for (int i = 0; i < 10000; ++i) {
        board.Unit(living).TakeDamageUnitStep(DamageType::Auto, 1, 0, 0.0f, false, false);
    }
    // The freeze and the poison are both still running when the hit of 100 kills, and removal has
    // to end them too.
    board.Unit(dying).FreezeBoosterUnitStep(1, 1, 5.0f);
    board.Unit(dying).ToxicBallUnitStep(1, 2, 0.0f, true, 0, 3, 1.0f, {}, 0.0f);
    board.Unit(dying).TakeDamageUnitStep(DamageType::Auto, 100, 0, 0.0f, false, false);
    board.Frames(1);
    // Only the walk is still under way on the living unit.
    EXPECT_EQ(board.world->VisualizingSteps(living), 1u);
    EXPECT_EQ(board.world->UnitHealth(living), 10000);
    board.FramesUntil([&] { return board.world->IsRemoved(dying); });
    EXPECT_EQ(board.world->VisualizingSteps(dying), 0u);
}

TEST(UnitsBoard, AReviveTakesFortyPercentOfTheInitialHealthOfTheUnitsAtTheWall) {
    UnitsBoard board;
    const int atWall = board.AtWall(UnitType::Default, 7, 1, 2);
    // Same health as the one at the wall, but still walking, so the revive must pass it by.
    const int far = board.Place(UnitType::Default, 7, 1, 2.0f, 0);
    board.Frames(2);
    board.world->Wall().OnRevive();
    // The share is rounded down before it is taken off: 7 - 2 = 5.
    EXPECT_EQ(board.world->UnitHealth(atWall), 5); // 7 x 0.4 = 2.8 -> 2
    EXPECT_EQ(board.world->UnitHealth(far), 7);
}

TEST(UnitsBoard, TheWallLosesHealthRegeneratesAfterTheLastStrikeAndFailsOnce) {
    UnitsBoard board;
    HealthController& health = board.world->Health();
    // Returns once the unit has struck, so the wall has already lost 30 of its 100.
    const int unit = board.AtWall(UnitType::Default, 100, 30, 2);
    EXPECT_FLOAT_EQ(health.Health.Value(), 70.0f);
    EXPECT_FLOAT_EQ(health.Health.Value() / health.MaxLiveValue(), 0.7f);
    // The striker dies; 5 s after the last strike the wall regains 2 per second.
    board.Unit(unit).TakeDamageUnitStep(DamageType::Auto, 100, 0, 0.0f, false, false);
    board.Seconds(4.9);
    EXPECT_FLOAT_EQ(health.Health.Value(), 70.0f);
    // 6.1 s after the strike, about 1.1 s of healing at 2 per second gives some 2.2, which stays
    // under the 72.5 limit.
    board.Seconds(1.2);
    EXPECT_GT(health.Health.Value(), 70.0f);
    EXPECT_LE(health.Health.Value(), 72.5f);

    // A strike restarts the wait; the wall never shows more than its maximum.
    std::vector<float> shown;
    // Records each value that is announced, not just the final one, so a brief overshoot past the
    // maximum would be caught. The vector is declared first and outlives the subscription that
    // writes to it.
    Platform::Disposable watch =
        health.LivesUpdated().Subscribe([&](const std::pair<HealthUpdateType, float>& update) { shown.push_back(update.second); });
    health.RemoveLives(1);
    const float afterStrike = health.Health.Value();
    board.Seconds(4.0);
    EXPECT_FLOAT_EQ(health.Health.Value(), afterStrike);
    // From about 71 the wall needs some 15 s of healing after the wait; the remaining time presses
    // against the cap.
    board.Seconds(60.0);
    EXPECT_FLOAT_EQ(health.Health.Value(), 100.0f);
    for (float value : shown) {
        EXPECT_LE(value, 100.0f);
    }

    // Strikes on a fallen wall are ignored: one fail.
    health.RemoveLives(150);
    health.RemoveLives(10);
    EXPECT_FLOAT_EQ(health.Health.Value(), 0.0f);
    EXPECT_EQ(board.world->Fails(), 1);
    EXPECT_FALSE(health.IsHealing());
}

TEST(UnitsBoard, ReflectionTakesItsShareOffEveryStrike) {
    UnitsBoard board;
    board.abilities.Take(AbilityType::DamageReflection); // 0.3
    board.AtWall(UnitType::Default, 100, 10, 2);
    // A strike of 10 loses 30% and costs 7: 100 - 7 = 93.
    EXPECT_FLOAT_EQ(board.world->Health().Health.Value(), 93.0f);
}

TEST(UnitsBoard, ASavedWallHealthIsCheckedAsOutsideInput) {
    struct Case {
        std::optional<float> saved;
        float health;
    };
    // A missing, negative or zero value starts a full wall, 60 is kept, and 150 is cut to the
    // maximum of 100. A saved 0 must not start the battle with a fallen wall.
    for (const Case& c : {Case{std::nullopt, 100.0f}, Case{-5.0f, 100.0f}, Case{0.0f, 100.0f}, Case{60.0f, 60.0f}, Case{150.0f, 100.0f}}) {
        UnitsBoard board;
        HealthController& health = board.world->Health();
        health.Initialize(c.saved);
        EXPECT_FLOAT_EQ(health.Health.Value(), c.health);
    }
}

TEST(UnitsBoard, ToxicTicksFallEverySecondExceptOnAToxicMan) {
    UnitsBoard board;
    // Slow units, so neither gets near the wall while the poison runs.
    const int poisoned = board.Place(UnitType::Default, 100, 10, 0.5f, 1);
    const int immune = board.Place(UnitType::ToxicMan, 100, 10, 0.5f, 3);
    board.Frames(2);
    board.Unit(poisoned).ToxicBallUnitStep(1, 5, 0.0f, true, 0, 3, 1.0f, {}, 0.0f);
    board.Unit(immune).ToxicBallUnitStep(1, 5, 0.0f, true, 0, 3, 1.0f, {}, 0.0f);
    EXPECT_EQ(board.world->UnitHealth(poisoned), 95); // the first tick at once
    // The extra 0.05 s steps past the tick instead of landing on it.
    board.Seconds(1.05);
    EXPECT_EQ(board.world->UnitHealth(poisoned), 90);
    board.Seconds(1.0);
    EXPECT_EQ(board.world->UnitHealth(poisoned), 85);
    // Three ticks in all, at 0, 1 and 2 s: 100 - 15 = 85, and nothing after that.
    board.Seconds(3.0);
    EXPECT_EQ(board.world->UnitHealth(poisoned), 85);
    EXPECT_EQ(board.world->UnitHealth(immune), 100);
}

TEST(UnitsBoard, AFreezeLatchesAndAnIceStunRefusesAThrow) {
    UnitsBoard board;
    const int unit = board.Place(UnitType::Default, 100, 10, 2.0f);
    board.Frames(2);
    board.Unit(unit).FreezeBoosterUnitStep(10, 1, 2.0f);
    // The first freeze is still on, so this one deals no damage: 90, not 80.
    board.Unit(unit).FreezeBoosterUnitStep(10, 1, 2.0f);
    EXPECT_EQ(board.world->UnitHealth(unit), 90);
    // Outlasts the 2 s freeze, after which a new one bites again.
    board.Seconds(2.2);
    board.Unit(unit).FreezeBoosterUnitStep(10, 1, 2.0f);
    EXPECT_EQ(board.world->UnitHealth(unit), 80);
    // The second freeze must be over too, so that the stun alone holds the unit below.
    board.Seconds(2.2);

    board.Unit(unit).IceBallUnitStep(1, 3.0f, 0.0f, true, 0.0f, {});
    board.Frames(2);
    const float stunned = board.Z(unit);
    // Refused outright rather than put off: the unit neither moves now nor flies back once the
    // stun ends.
    board.world->Throw(unit, 6.0f, 0);
    board.Seconds(1.0);
    EXPECT_FLOAT_EQ(board.Z(unit), stunned);
    // After the stun it walks on to the same lane end.
    board.Seconds(3.0);
    EXPECT_GT(board.Z(unit), stunned);
}

TEST(UnitsBoard, AThrownUnitFliesBackAndWalksOnAfterItsArc) {
    UnitsBoard board;
    const int unit = board.AtWall(UnitType::Default, 100, 1, 2);
    EXPECT_EQ(board.world->Attackers().AttackersCount(), 1u);
    const float z = board.Z(unit);
    board.world->Throw(unit, 6.0f, 0);
    // A few frames for the throw to take hold; from then on the unit no longer counts as an
    // attacker.
    board.Frames(3);
    EXPECT_EQ(board.world->Attackers().AttackersCount(), 0u);
    board.Seconds(0.8);
    EXPECT_NEAR(board.Z(unit), z - 6.0f, 0.5f);
    // The unit must walk back and register again by itself.
    board.FramesUntil([&] { return board.world->Attackers().AttackersCount() == 1; });
    EXPECT_EQ(board.world->Attackers().AttackersCount(), 1u);
}

TEST(UnitsBoard, AbilitiesTargetsAreDrawnAmongTheSixNearest) {
    UnitsBoard board;
    std::vector<int> units;
    for (int i = 0; i < 10; ++i) {
        // Five lanes by two rows, at a speed so low that their order by distance hardly changes
        // during the test.
        units.push_back(board.Place(UnitType::Default, 100, 1, 0.1f, i % 5, i / 5));
    }
    // Everyone steps into the abilities zone at once, nearest first after sorting.
    board.world->Board().AbilitiesDistance = 1000.0f;
    board.Frames(2);
    const auto& area = board.world->Units().AbilitiesArea();
    ASSERT_EQ(area.size(), 10u);
    // The area is kept sorted by distance, so its first six entries are the nearest.
    std::vector<IUnitController*> nearest(area.begin(), area.begin() + 6);
    std::set<IUnitController*> drawn;
    // If the draw is even, the chance of missing a given one of the six in 1000 tries is
    // (5/6)^1000, practically nil, so the set should fill to exactly six.
    for (int i = 0; i < 1000; ++i) {
        IUnitController* target = nullptr;
        ASSERT_TRUE(board.world->Units().TryGetAbilitiesTarget(target));
        EXPECT_NE(std::find(nearest.begin(), nearest.end(), target), nearest.end());
        drawn.insert(target);
    }
    EXPECT_EQ(drawn.size(), 6u);
    // Excluding every unit under a freeze leaves none.
    for (int unit : units) {
        // Zero damage: the units stay alive and in the area, and just the running step rules them
        // out.
        board.Unit(unit).FreezeBoosterUnitStep(0, 1, 5.0f);
    }
    IUnitController* target = nullptr;
    EXPECT_FALSE(board.world->Units().TryGetAbilitiesTarget(target, {StepKind<FreezeBoosterUnitStep>()}));
}

TEST(UnitsBoard, AHiddenDiggerTakesNoDamage) {
    UnitsBoard board;
    const int digger = board.Place(UnitType::Digger, 100, 10, 1.0f);
    board.Frames(2);
    // Costs 5 and ends after 0.5 s; the digger is then in its hiding step.
    board.Unit(digger).FreezeBoosterUnitStep(5, 1, 0.5f);
    board.Seconds(0.6);
    // Asserted first, because the hit below proves something only while the digger is hidden.
    ASSERT_TRUE(board.Unit(digger).IsAnyStepsVisualizing({StepKind<HidingUnitStep>()}));
    board.Unit(digger).TakeDamageUnitStep(DamageType::Auto, 20, 0, 0.0f, false, false);
    // 100 - 5 from the freeze; the 20 is ignored.
    EXPECT_EQ(board.world->UnitHealth(digger), 95);
}

TEST(UnitAnimation, WalkBandsAndTheClockScale) {
    struct Case {
        float speed;
        int band;
    };
    // Each band includes its lower edge: below 1 is band 1, from 1 up to but not including 3 is
    // band 2, and 3 or more is band 3.
    for (const Case& c : {Case{0.99f, 1}, Case{1.0f, 2}, Case{2.99f, 2}, Case{3.0f, 3}}) {
        EXPECT_EQ(UnitAnimationController::WalkBand(c.speed), c.band) << c.speed;
    }
    UnitsBoard board;
    const int unit = board.Place(UnitType::Default, 10);
    board.Frames(2);
    Platform::Animator* animator = board.world->View(unit)->Animation()->UnitAnimatorController();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->CurrentStateName(0), "walk_2");
    // The unit's own tempo, which the clock scale multiplies. The checks below run no frame in
    // between, so the animator has to follow the clock at once.
    const float tempo = board.world->View(unit)->Animation()->DefaultAnimatorSpeed();
    board.world->Clock().Pause(true);
    EXPECT_FLOAT_EQ(animator->Speed(), 0.0f);
    board.world->Clock().Pause(false);
    board.world->Clock().TimeScale.Value(2.0f);
    EXPECT_FLOAT_EQ(animator->Speed(), tempo * 2.0f);
}

TEST(BoardGeometry, LanesAreCentredAndRowsStepFromTheSpawnShift) {
    UnitsBoard board;
    BoardController& geometry = board.world->Board();
    for (int lanes : {5, 4}) {
        for (int lane = 0; lane < lanes; ++lane) {
            for (int rows : {5, 9}) {
                // Lanes are 2 apart and centred on x 0: five give -4, -2, 0, 2, 4 and four give
                // -3, -1, 1, 3. Row 3 is at 10 - 3 x 2 = 4 whatever the number of rows.
                const glm::vec3 p = geometry.GetUnitSpawnPosition({lane, 3}, {lanes, rows});
                EXPECT_FLOAT_EQ(p.x, -static_cast<float>(lanes - 1) + 2.0f * static_cast<float>(lane));
                EXPECT_FLOAT_EQ(p.z, 4.0f);
            }
        }
    }
    EXPECT_EQ(geometry.WayCount(), 5);
}

TEST(UnitsBoard, WallPartsGoAtTheirThresholdsAndAFatalStrikeEndsTheHealing) {
    UnitsBoard board;
    HealthController& health = board.world->Health();
    WallController& wall = board.world->Wall();
    // Just above the second threshold: the part for 75 is gone and the one for 50 still stands.
    health.RemoveLives(49); // 51 %
    std::vector<bool> shown;
    for (const auto& part : wall._wallParts) {
        shown.push_back(wall.IsPartShown(*part));
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, true})); // thresholds 75, 50, 25, 0
    health.RemoveLives(1);                                          // exactly 50 %
    // Reaching the threshold is enough; health needn't fall below it.
    EXPECT_FALSE(wall.IsPartShown(*wall._wallParts[1]));
    EXPECT_FALSE(wall._wallParts[1]->GetGameObject().ActiveSelf());

    // Half a second past the 5 s wait, so the fatal strike arrives while the wall is healing.
    board.Seconds(5.5);
    ASSERT_TRUE(health.IsHealing());
    health.RemoveLives(1000);
    EXPECT_FALSE(health.IsHealing());
    // Healing left running would lift the wall off 0 again.
    board.Seconds(3.0);
    EXPECT_FLOAT_EQ(health.Health.Value(), 0.0f);
    EXPECT_EQ(board.world->Fails(), 1);
}

TEST(UnitsBoard, AThrowKeepsTheBattleClocksPauseAndAStandingUnitKeepsItsFacing) {
    UnitsBoard board;
    const int unit = board.AtWall(UnitType::Default, 100, 1, 2);
    const float z = board.Z(unit);
    // Paused before the throw starts, so the throw must neither move the unit nor resume the
    // clock.
    board.world->Clock().Pause(true);
    board.world->Throw(unit, 6.0f, 0);
    board.Seconds(2.0);
    EXPECT_FLOAT_EQ(board.Z(unit), z);
    board.world->Clock().Pause(false);
    // The flight starts after the pause rather than having run out during it.
    board.Seconds(0.9);
    EXPECT_NEAR(board.Z(unit), z - 6.0f, 0.6f);

    // A unit whose walk starts where it stands, and one of speed 0 (raised to the least speed).
    const int standing = board.Place(UnitType::Default, 10, 1, 2.0f, 0);
    const glm::quat facing = board.world->View(standing)->GetTransform().Rotation();
    // A walk from a point to itself has no direction to turn to. The rotation must stay as it was;
    // a NaN from normalising a zero vector would fail the check below.
    board.Unit(standing).MoveStep(board.world->View(standing)->GetTransform().Position(),
                                  board.world->View(standing)->GetTransform().Position());
    board.Frames(3);
    // The dot product of two equal unit quaternions is 1.
    EXPECT_FLOAT_EQ(glm::dot(facing, board.world->View(standing)->GetTransform().Rotation()), 1.0f);
    const int still = board.Place(UnitType::Default, 10, 1, 0.0f, 4);
    const float start = board.Z(still);
    board.Seconds(1.0);
    EXPECT_GT(board.Z(still), start);
}

TEST(UnitsBoard, TheHerosTargetIsTheNearestInItsRangeAndADeathWithNoneLeftClearsTheArea) {
    UnitsBoard board;
    int cleared = 0;
    Platform::Disposable watch = board.world->Units().UnitsAttackAreaClear().Subscribe([&](Platform::Unit) { ++cleared; });
    // Range 8 around the hero at z 43: units within it after their walk.
    const int far = board.AtWall(UnitType::Default, 100, 0, 0);
    const int near = board.AtWall(UnitType::Default, 100, 0, 2);
    const int outside = board.Place(UnitType::Default, 100, 0, 0.1f, 4);
    board.Frames(2);
    IUnitController* target = nullptr;
    ASSERT_TRUE(board.world->Units().GetPlayerTarget(target));
    EXPECT_EQ(target, &board.Unit(near));
    // This one never came within range, so its death must not report the area as cleared.
    board.Unit(outside).TakeDamageUnitStep(DamageType::Auto, 100, 0, 0.0f, false, false);
    EXPECT_EQ(cleared, 0);
    board.Unit(near).TakeDamageUnitStep(DamageType::Auto, 100, 0, 0.0f, false, false);
    ASSERT_TRUE(board.world->Units().GetPlayerTarget(target));
    EXPECT_EQ(target, &board.Unit(far));
    board.Unit(far).TakeDamageUnitStep(DamageType::Auto, 100, 0, 0.0f, false, false);
    EXPECT_FALSE(board.world->Units().GetPlayerTarget(target));
    // Told once, on the death that emptied the area, and not when the nearer unit died.
    EXPECT_EQ(cleared, 1);
}

TEST(UnitsBoard, TheBattleObjectsTakeTheirCollaboratorsFromAContainer) {
    UnitsBoard board;
    Platform::Container container(&board.abilities.run.context.GetContainer());
    container.SetEngine(&board.run.GetEngine());
    Platform::CancellationTokenSource scene;
    container.Bind<Platform::CancellationToken>().FromValue(scene.Token());
    container.Bind<TimeScaleManager>();
    container.Bind<SessionManager>();
    container.Bind<HealthController>();
    container.Bind<UnitsAttackController>();
    container.Bind<UnitsController>();
    container.Bind<DistanceController>();
    // The board and the ring belong to the test world; the container is handed the existing
    // objects, so the resolved controllers work on the same ones.
    container.Bind<BoardController>().FromInstance(&board.world->Board());
    container.Bind<DistanceView>().FromInstance(&board.world->Ring());
    auto health = container.Resolve<HealthController>();
    health->Initialize(std::nullopt);
    EXPECT_FLOAT_EQ(health->Health.Value(), 100.0f);
    auto attackers = container.Resolve<UnitsAttackController>();
    EXPECT_EQ(attackers->AttackersCount(), 0u);
    EXPECT_FLOAT_EQ(container.Resolve<DistanceController>()->PlayerAttackDistance(), 8.0f);
    // No value to check: being built with all its collaborators is the test.
    container.Resolve<UnitsController>();
    // Ends the container's objects while the token source still exists; at the end of the scope
    // the source, declared later, would go first.
    container.Dispose();
}

// A walking unit tells each range once, on the first frame it stands within it; entering both at
// once, it tells the abilities range first.
TEST(UnitsBoard, AWalkingUnitTellsEachRangeOnceAsItEntersIt) {
    struct Case {
        float abilities;
        float player;
        std::vector<std::string> order;
    };
    // The larger radius is entered first. From 33 away at 2 per second, a radius of 20 is reached
    // after about 6.5 s and one of 10 after about 11.5 s. With equal radii the order within the
    // frame decides.
    const std::vector<Case> cases{
        {20.0f, 10.0f, {"abilities", "player"}},
        {10.0f, 20.0f, {"player", "abilities"}},
        {15.0f, 15.0f, {"abilities", "player"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.abilities) + " / " + std::to_string(c.player));
        UnitsBoard board;
        board.world->Board().AbilitiesDistance = c.abilities;
        board.world->Distance().SetPlayerAttackDistance(c.player);
        const int unit = board.Place(UnitType::Default, 1000, 1, 2.0f);
        const UnitView& view = *board.world->View(unit);
        const auto distance = [&] { return glm::distance(board.world->Ring().GetTransform().Position(), view.GetTransform().Position()); };
        // A unit that started inside a range would have no frame before its entry to compare with.
        ASSERT_GT(distance(), std::max(c.abilities, c.player));
        struct Told {
            std::string zone;
            float distance;
            int frame;
        };
        std::vector<Told> told;
        int frame = 0;
        std::vector<float> distances;
        // Declared after the vectors the callbacks write to, so the subscriptions end before those
        // are destroyed.
        Platform::Lifetime life;
        view.AbilitiesAttackAreaEnter().Subscribe(life, [&](Platform::Unit) { told.push_back({"abilities", distance(), frame}); });
        view.PlayerAttackAreaEnter().Subscribe(life, [&](Platform::Unit) { told.push_back({"player", distance(), frame}); });
        // Spawned 33 from the ring, it walks to the wall (4.4 from it) in about 15 s and stays.
        while (frame < 60 * 20) {
            distances.push_back(distance());
            // Raised before the frame runs, so a callback in frame n stores n, and distances[n -
            // 1] is the distance just before that frame.
            ++frame;
            board.Frames(1);
        }
        ASSERT_EQ(told.size(), 2u);
        for (size_t i = 0; i < told.size(); ++i) {
            EXPECT_EQ(told[i].zone, c.order[i]);
            const float radius = told[i].zone == "abilities" ? c.abilities : c.player;
            // Together with the next check, this pins the call to the very frame in which the
            // radius was crossed.
            EXPECT_LE(told[i].distance, radius);
            // The frame before, it stood outside.
            EXPECT_GT(distances[static_cast<size_t>(told[i].frame - 1)], radius);
        }
        if (c.abilities == c.player) {
            EXPECT_EQ(told[0].frame, told[1].frame);
        }
    }
}
