// The active boosters on a real board of five lanes with walking units: their shows on the battle
// clock, their pooled objects, and the faults they must not have.
#include "battle/board/BoardController.h"
#include "battle/units/UnitView.h"
#include "gamedata/configs/BoostersConfig.h"
#include "hero/boosters/BlastWaveEffectView.h"
#include "hero/boosters/BoosterViews.h"
#include "hero/boosters/balls/BallBullets.h"
#include "platform/scene/Queries.h"
#include "sandbox/BoostersSandbox.h"

#include "../units/UnitsFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Veltrane::App;
using namespace Veltrane::App::Scenes::Game;

namespace {

// Returns a reference into the content itself, so writing to it changes what the battle will be
// built from. The first config of the type wins, and a type without one throws instead of letting
// a test run on unintended values.
template <class T>
T& Default(BattleTest::AbilitiesContent& content) {
    for (auto& config : content.defaults->DefaultAbilitiesConfigs) {
        if (auto* typed = dynamic_cast<T*>(config.get())) {
            return *typed;
        }
    }
    throw std::runtime_error("no default");
}

// The four boosters with board objects, each with a show of some length: the freeze's and the
// reloads given, the rest alike.
void ShowingBoosters(BattleTest::AbilitiesContent& content, float freezeDuration, float cooldown) {
    auto& wave = Default<BlastWaveDefaultConfig>(content);
    wave.WaysAffected = 2;
    wave.Damage = 1;
    wave.ThrowDistance = 2.0f;
    wave.CooldownSec = cooldown;
    auto& freeze = Default<FreezeDefaultConfig>(content);
    freeze.Duration = freezeDuration;
    freeze.Radius = 2.0f;
    freeze.Count = 2;
    freeze.Damage = 1;
    freeze.CooldownSec = cooldown;
    auto& hyper = Default<HyperAttackDefaultConfig>(content);
    hyper.Count = 2;
    hyper.Radius = 2.0f;
    hyper.ExplosionsCount = 3;
    hyper.Damage = 1;
    hyper.CooldownSec = cooldown;
    auto& saw = Default<SawDefaultConfig>(content);
    saw.Count = 3;
    saw.Damage = 1;
    saw.CooldownSec = cooldown;
}

// The boosters over the small abilities content, with the timings given.
struct BoostersArea : BattleTest::UnitsBoard {
    // Built at the end of the constructor and released first in the destructor.
    std::unique_ptr<BoostersWorld> boosters;
    // Shared with BoostersWorld rather than copied here, which lets a test change a timing after
    // construction, as the frame rate test does with MovingDuration.
    std::shared_ptr<BoostersConfig> timings = std::make_shared<BoostersConfig>();

    explicit BoostersArea(std::function<void(BattleTest::AbilitiesContent&)> adjust = {}, double frameStep = 1.0 / 60.0)
        : UnitsBoard(
              [adjust](BattleTest::AbilitiesContent& content) {
                  // Added before adjust runs, so a test's own changes come last and can still
                  // replace this grade. Its CooldownPercent of 0 keeps the saw's configured
                  // cooldown easy to predict in the tests.
                  BattleTest::AddGrade(content.grades->SawConfigs, "{damage}", [](auto& r) { r.CooldownPercent = 0.0f; });
                  if (adjust) {
                      adjust(content);
                  }
              },
              frameStep) {
        // These values set the saws' schedule: saw i leaves at 0.5 x i and is out for 4 s, so
        // three saws return at 4.0, 4.5 and 5.0.
        timings->SawSpawnDelay = 0.5f;
        timings->MovingDuration = 4.0f;
        timings->FreezeScaleMultiplier = 1.0f;
        boosters = std::make_unique<BoostersWorld>(run, *world, abilities.run.context.GetContainer(), timings);
    }
    // Members are destroyed in reverse order of declaration, which would release timings before
    // boosters. The explicit reset takes the boosters down while the timings, the world and the
    // rest of the base board still exist.
    ~BoostersArea() { boosters.reset(); }

    // Units slow and tough enough to stay on the board, one per listed lane, `back` short of its
    // lane's end (within the abilities distance).
    std::vector<int> PlaceIn(const std::vector<int>& lanes, float back = 3.0f, float speed = 0.2f) {
        // Indices are returned in the order of the lanes asked for, so the caller can match
        // placed[i] to lanes[i]. That is not the lane number itself unless the list starts at 0
        // and has no gaps.
        std::vector<int> placed;
        for (int lane : lanes) {
            const int index = Place(UnitType::Default, 100000, 0, speed, lane, 0);
            const glm::vec3 end = world->LaneEnd(lane);
            // Place puts the unit on its lane; its position is then overwritten so that the
            // distance to the lane's end is known exactly.
            world->View(index)->GetTransform().SetPosition({end.x, end.y, end.z - back});
            placed.push_back(index);
        }
        // Boosters choose among the units in the abilities area, and a unit just moved may not be
        // counted there yet. The wait runs frames until at least as many units are in the area as
        // were placed, with a limit of 600.
        FramesUntil([this, n = placed.size()] { return world->Units().AbilitiesArea().size() >= n; }, 600);
        return placed;
    }
    double Now() const { return world->BattleTime(); }
    // A drone over the board's left side with its muzzle ahead of it, as the hero's drone is
    // built; returns the muzzle.
    Platform::Transform& AddDrone(const glm::vec3& at = {-3.0f, 4.0f, 20.0f}) {
        // The muzzle is a child of the drone, so its world position follows it: with the default
        // place and no rotation that is (-3, 3.8, 20.5).
        Platform::GameObject& drone = world->Board().GetGameObject().CreateChild("Drone");
        drone.GetTransform().SetPosition(at);
        Platform::GameObject& muzzle = drone.CreateChild("AttackPoint");
        muzzle.GetTransform().SetLocalPosition({0.0f, -0.2f, 0.5f});
        // The board must point at the drone before a booster is fired, as the shots look for their
        // start when they leave.
        world->Board().DroneView = Platform::Ref<Platform::Transform>(drone.GetTransform());
        return muzzle.GetTransform();
    }
    // Battle time from now until the booster is free again.
    double ShowLength(AbilityType type, int limit = 60 * 30) {
        // Measures from this call and not from the shot, so call it right after Fire to get the
        // whole length. A booster that is already free gives about 0. Some tests ignore the result
        // and use it just to play a show to its end. The default limit is 1800 frames, 30 s at the
        // usual step.
        const double start = Now();
        FramesUntil([this, type] { return !boosters->Booster(type).Visualizing().has_value(); }, limit);
        return Now() - start;
    }
};

// The fixture's default step. Time checks allow a few of these because events can be seen only at
// frame ends.
constexpr double Frame = 1.0 / 60.0;

TEST(BoostersArea, TheBlastWaveCoversTheBandFromTheNearestLaneAndItsRootEnds55Away) {
    BoostersArea battle([](BattleTest::AbilitiesContent& content) {
        auto& wave = Default<BlastWaveDefaultConfig>(content);
        wave.WaysAffected = 3;
        wave.Damage = 7;
        wave.ThrowDistance = 3.0f;
        wave.CooldownSec = 10.0f;
    });
    const std::vector<int> far = battle.PlaceIn({0, 1, 2, 3}, 8.0f);
    // Standing 3 short of the end instead of 8, this unit makes lane 4 the nearest one. The band
    // of three therefore starts there, has no lane above and runs down: 4, 3, 2.
    const std::vector<int> near = battle.PlaceIn({4}, 3.0f);
    battle.abilities.Take(AbilityType::BlastWave);
    auto& booster = dynamic_cast<BlastWaveBoosterController&>(battle.boosters->Booster(AbilityType::BlastWave));
    ASSERT_TRUE(battle.boosters->Fire(AbilityType::BlastWave)) << battle.boosters->LastRefusal();
    EXPECT_EQ(booster.LastBand(), (std::vector<int>{4, 3, 2}));
    BlastWaveEffectView* view = booster.View();
    ASSERT_NE(view, nullptr);
    const glm::vec3 start = booster.Target();
    glm::vec3 last{0.0f};
    bool ran = false;
    // The root's position is taken only while the view is active, so the value kept is the last
    // one of the run and not a place the view has after going back to its pool. The ran flag makes
    // the test fail if the view was never seen active, when last would still be zero.
    battle.FramesUntil([&] {
        if (view->IsActive()) {
            last = view->Root().Position();
            ran = true;
        }
        return !booster.Visualizing().has_value();
    });
    ASSERT_TRUE(ran);
    EXPECT_NEAR(last.x, start.x, 1e-3f);
    EXPECT_NEAR(last.z, start.z - 55.0f, 1e-3f);
    // Lanes 4, 3 and 2 took the wave; 0 and 1 did not.
    for (int unit : {near[0], far[3], far[2]}) {
        EXPECT_EQ(battle.world->UnitHealth(unit), 100000 - 7) << unit;
    }
    for (int unit : {far[0], far[1]}) {
        EXPECT_EQ(battle.world->UnitHealth(unit), 100000) << unit;
    }
    EXPECT_EQ(battle.boosters->ActiveObjects(AbilityType::BlastWave), 0);
}

TEST(BoostersArea, ABandOfNoLanesIsOneLaneWideAndItsWaveStillRuns) {
    BoostersArea battle([](BattleTest::AbilitiesContent& content) {
        auto& wave = Default<BlastWaveDefaultConfig>(content);
        wave.WaysAffected = 0;
        wave.Damage = 5;
        wave.CooldownSec = 10.0f;
    });
    // Both units stand equally far from their lane's end, so the test does not say which lane is
    // chosen, only that one is.
    const std::vector<int> units = battle.PlaceIn({1, 2});
    battle.abilities.Take(AbilityType::BlastWave);
    auto& booster = dynamic_cast<BlastWaveBoosterController&>(battle.boosters->Booster(AbilityType::BlastWave));
    ASSERT_TRUE(battle.boosters->Fire(AbilityType::BlastWave));
    EXPECT_EQ(booster.LastBand().size(), 1u);
    // The show lasts 3.5 s in all, give or take three frames, or 0.05 s.
    EXPECT_NEAR(battle.ShowLength(AbilityType::BlastWave), 0.5 + 3.0, 3 * Frame);
    int hit = 0;
    for (int unit : units) {
        hit += battle.world->UnitHealth(unit) == 100000 - 5 ? 1 : 0;
    }
    // One unit struck proves two things: the width of 0 did not turn into an empty band, and it
    // did not spread to the second lane.
    EXPECT_EQ(hit, 1);
}

TEST(BoostersArea, AWaveCancelledBeforeItReachesAUnitLeavesNoStepWaitingOnItsReusedView) {
    BoostersArea battle([](BattleTest::AbilitiesContent& content) {
        auto& wave = Default<BlastWaveDefaultConfig>(content);
        wave.WaysAffected = 5;
        wave.Damage = 9;
        wave.CooldownSec = 1.0f;
    });
    const std::vector<int> units = battle.PlaceIn({0, 1, 2, 3, 4}, 8.0f);
    battle.abilities.Take(AbilityType::BlastWave);
    // Walking units already have steps of their own, so the count before the shot is the base for
    // the two comparisons below.
    std::vector<size_t> walking;
    for (int unit : units) {
        walking.push_back(battle.world->VisualizingSteps(unit));
    }
    ASSERT_TRUE(battle.boosters->Fire(AbilityType::BlastWave));
    battle.Frames(3); // the sphere is still in the air
    for (size_t i = 0; i < units.size(); ++i) {
        // The shot gives each unit in the band one step at once, long before the wave could reach
        // it. With five lanes affected, that is every unit here.
        EXPECT_EQ(battle.world->VisualizingSteps(units[i]), walking[i] + 1) << i;
    }
    battle.boosters->Booster(AbilityType::BlastWave).Cancel();
    battle.Frames(3);
    EXPECT_FALSE(battle.boosters->Booster(AbilityType::BlastWave).Visualizing().has_value());
    for (size_t i = 0; i < units.size(); ++i) {
        // The count must fall back to its base. A step left behind would still be waiting on the
        // view, which the pool hands out again for the next wave, and could then strike outside
        // its own shot.
        EXPECT_EQ(battle.world->VisualizingSteps(units[i]), walking[i]) << i;
        EXPECT_EQ(battle.world->UnitHealth(units[i]), 100000) << i;
    }
}

TEST(BoostersArea, AHyperAttackOfThreeExplosionsEndsAfter335Seconds) {
    BoostersArea battle([](BattleTest::AbilitiesContent& content) {
        auto& hyper = Default<HyperAttackDefaultConfig>(content);
        hyper.ExplosionsCount = 3;
        hyper.Count = 1;
        hyper.Radius = 2.5f;
        hyper.Damage = 4;
        hyper.CooldownSec = 20.0f;
    });
    // A speed of 0 keeps the unit inside the radius for all three explosions, which the health
    // check below relies on.
    const std::vector<int> units = battle.PlaceIn({2}, 3.0f, 0.0f);
    battle.abilities.Take(AbilityType::HyperAttack);
    ASSERT_TRUE(battle.boosters->Fire(AbilityType::HyperAttack)) << battle.boosters->LastRefusal();
    EXPECT_EQ(battle.boosters->ActiveObjects(AbilityType::HyperAttack), 1);
    // The same sum as in the geometry test: 1.0 + 3 x 0.25 + 1.6.
    EXPECT_NEAR(battle.ShowLength(AbilityType::HyperAttack), 3.35, 3 * Frame);
    // Three explosions of 4 take 12 in total, so 99988 is left; one missed or doubled would show.
    EXPECT_EQ(battle.world->UnitHealth(units[0]), 100000 - 3 * 4);
    EXPECT_EQ(battle.boosters->ActiveObjects(AbilityType::HyperAttack), 0);
}

TEST(BoostersArea, AHyperAttackWithNoCrowdedSpotIsNotReadyAndSpendsNoReload) {
    BoostersArea battle([](BattleTest::AbilitiesContent& content) {
        auto& hyper = Default<HyperAttackDefaultConfig>(content);
        hyper.Radius = 20.0f; // wider than half the abilities distance: no strike point at all
        hyper.Count = 1;
        hyper.CooldownSec = 20.0f;
    });
    battle.PlaceIn({2});
    battle.abilities.Take(AbilityType::HyperAttack);
    // With no strike point there is nothing to aim at, so the shot is refused before the reload
    // starts, and the booster can fire as soon as a spot appears.
    EXPECT_FALSE(battle.boosters->Fire(AbilityType::HyperAttack));
    EXPECT_FALSE(battle.boosters->Booster(AbilityType::HyperAttack).IsReloading());
}

// For a d of whole half seconds it vanishes at d + 0.25.
TEST(BoostersArea, AFreezeOfDurationDStrikesCeilDOverAHalfTimesAndVanishesAQuarterAfterTheLastHalfSecond) {
    // 1.2 is the uneven case: 2.4 half seconds round up to 3 strikes, and the vortex goes after
    // 1.75 s. With 0 there is no strike at all, yet the vortex still shows for 0.25 s.
    for (float d : {3.0f, 1.2f, 0.5f, 0.0f}) {
        SCOPED_TRACE(d);
        BoostersArea battle([d](BattleTest::AbilitiesContent& content) {
            auto& freeze = Default<FreezeDefaultConfig>(content);
            freeze.Duration = d;
            freeze.Radius = 2.0f;
            freeze.Count = 1;
            freeze.Damage = 3;
            freeze.CooldownSec = 30.0f;
        });
        battle.PlaceIn({1, 3}, 3.0f, 0.0f);
        battle.abilities.Take(AbilityType::Freeze);
        ASSERT_TRUE(battle.boosters->Fire(AbilityType::Freeze)) << battle.boosters->LastRefusal();
        auto& booster = dynamic_cast<FreezeBoosterController&>(battle.boosters->Booster(AbilityType::Freeze));
        ASSERT_EQ(booster.Vortexes().size(), 1u);
        // Taken before the show runs, because the strikes are read after it, when the vortex is no
        // longer active. Going back to the pool does not destroy the object, which the null check
        // below confirms.
        Platform::Ref<FreezeBoosterView> vortex = booster.Vortexes()[0];
        const double strikes = std::ceil(d / 0.5);
        EXPECT_NEAR(battle.ShowLength(AbilityType::Freeze), strikes * 0.5 + 0.25, 3 * Frame);
        ASSERT_NE(vortex.Get(), nullptr);
        EXPECT_EQ(vortex->Strikes(), static_cast<int>(strikes));
        EXPECT_EQ(battle.boosters->ActiveObjects(AbilityType::Freeze), 0);
    }
}

TEST(BoostersArea, ThreeSawsComeBackAt4And45And5Seconds) {
    BoostersArea battle([](BattleTest::AbilitiesContent& content) {
        auto& saw = Default<SawDefaultConfig>(content);
        saw.Count = 3;
        saw.Damage = 1;
        saw.CooldownSec = 5.4f;
    });
    battle.PlaceIn({2});
    battle.abilities.Take(AbilityType::Saw);
    // A reload shorter than the show is raised to it instead of failing.
    EXPECT_FLOAT_EQ(battle.boosters->Booster(AbilityType::Saw).GetCooldownTime(), 5.5f);
    const double start = battle.Now();
    ASSERT_TRUE(battle.boosters->Fire(AbilityType::Saw)) << battle.boosters->LastRefusal();
    std::vector<double> back;
    // Holds the number of saws out at the previous look. When the count drops, each missing saw
    // adds one time to back; when it rises, the loop adds nothing. This works because the last saw
    // leaves at 1.0 s, long before the first returns at 4.0, so a departure can never hide a
    // return.
    int out = 0;
    battle.FramesUntil([&] {
        const int now = battle.boosters->ActiveObjects(AbilityType::Saw);
        for (int i = now; i < out; ++i) {
            back.push_back(battle.Now() - start);
        }
        out = now;
        return !battle.boosters->Booster(AbilityType::Saw).Visualizing().has_value();
    });
    ASSERT_EQ(back.size(), 3u);
    EXPECT_NEAR(back[0], 4.0, 2 * Frame);
    EXPECT_NEAR(back[1], 4.5, 2 * Frame);
    EXPECT_NEAR(back[2], 5.0, 2 * Frame);
    EXPECT_NEAR(battle.ShowLength(AbilityType::Saw), 0.0, 2 * Frame);
    // All three objects are kept for the next use.
    EXPECT_EQ(battle.boosters->IdleObjects(AbilityType::Saw), 3);
}

TEST(BoostersArea, ASawStrikesOncePerSixtiethOfContactOnBattleTimeNeverWhilePausedAndSpinsOncePerRun) {
    BoostersArea battle([](BattleTest::AbilitiesContent& content) {
        auto& saw = Default<SawDefaultConfig>(content);
        saw.Count = 1;
        saw.Damage = 1;
        saw.CooldownSec = 1.0f;
    });
    const std::vector<int> units = battle.PlaceIn({2}, 3.0f, 0.0f);
    battle.abilities.Take(AbilityType::Saw);
    ASSERT_TRUE(battle.boosters->Fire(AbilityType::Saw)) << battle.boosters->LastRefusal();
    battle.Frames(1);
    // The search skips inactive objects, so it finds the saw in flight and not one resting in the
    // pool. It needs the shot and one frame before it.
    auto* saw = Platform::FindFirstComponentOfType<SawBoosterView>(battle.scene, false);
    ASSERT_NE(saw, nullptr);
    // A unit kept on the saw: nothing while paused, then sixty strikes a second of battle time,
    // however many frames that second takes.
    Platform::Transform& unit = battle.world->View(units[0])->GetTransform();
    // The unit is put on the saw before each frame, since the saw moves on during the frame.
    // Without this, contact would end as soon as the saw flew past.
    auto follow = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            unit.SetPosition(saw->GetTransform().Position());
            battle.Frames(1);
        }
    };
    {
        // The braces limit the life of the pause handle: the clock has to run again before the
        // strikes are counted below.
        PauseHandle pause = battle.world->Clock().RequestPause();
        follow(30);
        EXPECT_EQ(battle.world->UnitHealth(units[0]), 100000);
    }
    // At a tenth of the speed a second of battle time is 600 frames: still sixty strikes.
    battle.world->Clock().TimeScale.Value(0.1f);
    // 600 frames x 1/60 s x 0.1 = 1 s of battle time. Strikes counted per frame would give 600,
    // and strikes counted in real time would also give 600.
    follow(600);
    battle.world->Clock().TimeScale.Value(1.0f);
    // Each strike takes 1 health, so the health lost is the number of strikes. One either way
    // allows for the edges of the interval.
    const int struck = 100000 - battle.world->UnitHealth(units[0]);
    EXPECT_GE(struck, 59);
    EXPECT_LE(struck, 61);
    battle.ShowLength(AbilityType::Saw);
    // Taken again, the same saw spins once.
    battle.Frames(2);
    // The pointer stays good after the show because the saw is pooled, not destroyed. Its spin
    // must have ended with the run.
    EXPECT_EQ(saw->SpinLoops(), 0);
    battle.FramesUntil([&] { return !battle.boosters->Booster(AbilityType::Saw).IsReloading(); });
    ASSERT_TRUE(battle.boosters->Fire(AbilityType::Saw)) << battle.boosters->LastRefusal();
    battle.Frames(2);
    // With one saw in the pool, the second shot takes the same object. A spin left over from the
    // first run would make this 2.
    EXPECT_EQ(saw->SpinLoops(), 1);
}

TEST(BoostersArea, ASawStrikesSixtyTimesASecondOfContactAt30And60And144FramesASecond) {
    for (const int fps : {30, 60, 144}) {
        BoostersArea battle(
            [](BattleTest::AbilitiesContent& content) {
                auto& saw = Default<SawDefaultConfig>(content);
                saw.Count = 1;
                saw.Damage = 1;
                // Longer than the 1000 s that the saw is set to fly below, so the show does not
                // raise it.
                saw.CooldownSec = 2000.0f;
            },
            1.0 / fps);
        // A saw that hardly moves, so the unit stays in its contact sphere at any frame rate.
        battle.timings->MovingDuration = 1000.0f;
        // The unit has no speed of its own; only the loop below moves it.
        const std::vector<int> units = battle.PlaceIn({2}, 3.0f, 0.0f);
        battle.abilities.Take(AbilityType::Saw);
        ASSERT_TRUE(battle.boosters->Fire(AbilityType::Saw)) << fps << battle.boosters->LastRefusal();
        auto* saw = Platform::FindFirstComponentOfType<SawBoosterView>(battle.scene, false);
        ASSERT_NE(saw, nullptr);
        Platform::Transform& unit = battle.world->View(units[0])->GetTransform();
        // Two seconds of battle time on the saw.
        for (int i = 0; i < 2 * fps; ++i) {
            unit.SetPosition(saw->GetTransform().Position());
            battle.Frames(1);
        }
        // 120 strikes, less at most the first frame's contact (two strikes at 30 frames a second).
        const int struck = 100000 - battle.world->UnitHealth(units[0]);
        // The strikes that fit in one frame, rounded up: 2 at 30 frames a second, 1 at 60 and 1 at
        // 144. The lower bound is then 117, 118 and 118, with one more strike allowed for rounding
        // at either end.
        const int firstFrame = (60 + fps - 1) / fps;
        EXPECT_GE(struck, 120 - firstFrame - 1) << fps << " frames a second";
        EXPECT_LE(struck, 121) << fps << " frames a second";
    }
}

TEST(BoostersArea, TheReloadIsTheCooldownLessTheAcceleratedShareTakenTwice) {
    struct Row {
        int acceleratedGrades;
        float cooldown;
        float share;
        float useCooldown;
        float reload;
    };
    // Grade 1 of the accelerated ability gives 20 %, grade 2 another 30 %.
    const Row rows[] = {
        {0, 4.0f, 0.0f, 4.0f, 4.0f},
        {1, 4.0f, 0.2f, 3.2f, 2.56f},
        {2, 4.0f, 0.5f, 2.0f, 1.0f},
        {1, 10.0f, 0.2f, 8.0f, 6.4f},
    };
    for (const Row& row : rows) {
        BoostersArea battle([&row](BattleTest::AbilitiesContent& content) {
            auto& lightning = Default<LightningDefaultConfig>(content);
            lightning.Damage = 1;
            lightning.Count = 1;
            lightning.CooldownSec = row.cooldown;
            // The content's own grades are removed first, so that the first Take gives exactly 0.2
            // and the second adds 0.3.
            content.grades->AcceleratedActiveAbilityConfigs.clear();
            BattleTest::AddGrade(content.grades->AcceleratedActiveAbilityConfigs, "{accelerated_active_ability}%",
                                 [](auto& r) { r.AcceleratedActiveAbilityPercent = 0.2f; });
            BattleTest::AddGrade(content.grades->AcceleratedActiveAbilityConfigs, "{accelerated_active_ability}%",
                                 [](auto& r) { r.AcceleratedActiveAbilityPercent = 0.3f; });
        });
        battle.PlaceIn({2}, 3.0f, 0.0f);
        battle.abilities.Take(AbilityType::Lightning);
        // Each Take raises the ability by one grade; with 0 the share stays at 0 and the full
        // cooldown remains.
        for (int g = 0; g < row.acceleratedGrades; ++g) {
            battle.abilities.Take(AbilityType::AcceleratedActiveAbility);
        }
        // Checked before the shot, so a wrong share is told apart from a wrong use of the right
        // share.
        EXPECT_NEAR(battle.abilities.Get<Abilities::SessionAcceleratedActiveAbilityCollector>().GetValue(), row.share, 1e-5f);
        IBoosterController& lightning = battle.boosters->Booster(AbilityType::Lightning);
        EXPECT_NEAR(lightning.GetCooldownTime(), row.useCooldown, 1e-4f) << row.acceleratedGrades;
        ASSERT_TRUE(battle.boosters->Fire(AbilityType::Lightning)) << battle.boosters->LastRefusal();
        const double start = battle.Now();
        battle.FramesUntil([&] { return !lightning.IsReloading(); }, 60 * 30);
        // c x (1 - p)^2, to the frame.
        EXPECT_NEAR(battle.Now() - start, row.reload, 1.5 * Frame) << row.cooldown << " s at " << row.share;
    }
}

TEST(BoostersArea, EveryBoosterLeavesFromTheDroneOrLandsWhereItStrikes) {
    BoostersArea battle([](BattleTest::AbilitiesContent& content) {
        ShowingBoosters(content, 2.0f, 30.0f);
        // The list holds the addresses of the three cooldown fields, so the loop writes into the
        // configs and not into copies.
        for (auto* ball : {&Default<FireBallDefaultConfig>(content).CooldownSec, &Default<IceBallDefaultConfig>(content).CooldownSec,
                           &Default<ToxicBallDefaultConfig>(content).CooldownSec}) {
            *ball = 30.0f;
        }
    });
    Platform::Transform& muzzle = battle.AddDrone();
    const glm::vec3 drone = battle.world->Board().DroneView->Position();
    battle.PlaceIn({0, 1, 2, 3, 4}, 3.0f, 0.0f);
    const glm::vec3 attackPoint = muzzle.Position();
    // The muzzle has to be well away from the point 2 above the player. If the two were close, a
    // ball that left from the player would pass the checks below as well.
    ASSERT_GT(glm::distance(attackPoint, battle.world->Board().PlayerView->Position() + glm::vec3(0.0f, 2.0f, 0.0f)), 0.5f);

    // The three balls: the bullet starts at the drone's muzzle.
    struct Ball {
        AbilityType type;
        std::function<Platform::Component*()> find;
    };
    const Ball balls[] = {
        {AbilityType::FireBall, [&] { return Platform::FindFirstComponentOfType<FireBallBullet>(battle.scene, false); }},
        {AbilityType::IceBall, [&] { return Platform::FindFirstComponentOfType<IceBallBullet>(battle.scene, false); }},
        {AbilityType::ToxicBall, [&] { return Platform::FindFirstComponentOfType<ToxicBallBullet>(battle.scene, false); }},
    };
    // No frame runs between the shot and the search, so the bullet is still at its starting point.
    // Each ball has its own bullet type, which keeps the earlier ones still in flight from being
    // found instead.
    for (const Ball& ball : balls) {
        battle.abilities.Take(ball.type);
        ASSERT_TRUE(battle.boosters->Fire(ball.type)) << battle.boosters->LastRefusal();
        Platform::Component* bullet = ball.find();
        ASSERT_NE(bullet, nullptr) << static_cast<int>(ball.type);
        EXPECT_LT(glm::distance(bullet->GetTransform().Position(), attackPoint), 1e-3f) << static_cast<int>(ball.type);
    }

    // The blast wave: the sphere is thrown from the muzzle (a frame of its flight at most).
    battle.abilities.Take(AbilityType::BlastWave);
    auto& wave = dynamic_cast<BlastWaveBoosterController&>(battle.boosters->Booster(AbilityType::BlastWave));
    ASSERT_TRUE(battle.boosters->Fire(AbilityType::BlastWave)) << battle.boosters->LastRefusal();
    ASSERT_NE(wave.View(), nullptr);
    ASSERT_NE(wave.View()->_sphere, nullptr);
    const glm::vec3 sphere = wave.View()->_sphere->GetTransform().Position();
    // The sphere may already have moved by one frame, so the limit is 5 % of its whole way to the
    // target rather than a fixed length.
    EXPECT_LT(glm::distance(sphere, attackPoint), 0.05f * glm::distance(attackPoint, wave.Target()) + 1e-3f);

    // The saws: spawned at the drone, their path begins and ends at the muzzle.
    battle.abilities.Take(AbilityType::Saw);
    auto& saws = dynamic_cast<SawBoosterController&>(battle.boosters->Booster(AbilityType::Saw));
    // Asked for directly, without a shot: the ends of the path can then be checked apart from the
    // saw that follows it.
    const std::vector<glm::vec3> path = saws.GenerateZigzagWaypoints(false, 1.5f);
    ASSERT_EQ(path.size(), 16u);
    EXPECT_LT(glm::distance(path.front(), attackPoint), 1e-4f);
    EXPECT_LT(glm::distance(path.back(), attackPoint), 1e-4f);
    ASSERT_TRUE(battle.boosters->Fire(AbilityType::Saw)) << battle.boosters->LastRefusal();
    auto* saw = Platform::FindFirstComponentOfType<SawBoosterView>(battle.scene, false);
    ASSERT_NE(saw, nullptr);
    EXPECT_LT(glm::distance(saw->GetTransform().Position(), attackPoint), 1e-3f);
    // The drone itself must also be away from the player, or a start at the drone would prove
    // nothing.
    EXPECT_GT(glm::distance(drone, battle.world->Board().PlayerView->Position()), 0.5f);

    // The hyper attack and the freeze come down on the units, not from the drone: their objects
    // stand at the drawn strike points, the vortices on the ground.
    battle.abilities.Take(AbilityType::HyperAttack);
    ASSERT_TRUE(battle.boosters->Fire(AbilityType::HyperAttack)) << battle.boosters->LastRefusal();
    // The rockets' object is compared with the drawn strike point, which Target returns after the
    // shot.
    const glm::vec3 strike = battle.boosters->Booster(AbilityType::HyperAttack).Target();
    auto* rockets = Platform::FindFirstComponentOfType<HyperAttackEffectView>(battle.scene, false);
    ASSERT_NE(rockets, nullptr);
    EXPECT_LT(glm::distance(rockets->GetTransform().Position(), strike), 1e-3f);
    battle.abilities.Take(AbilityType::Freeze);
    ASSERT_TRUE(battle.boosters->Fire(AbilityType::Freeze)) << battle.boosters->LastRefusal();
    auto& freeze = dynamic_cast<FreezeBoosterController&>(battle.boosters->Booster(AbilityType::Freeze));
    ASSERT_FALSE(freeze.Vortexes().empty());
    const glm::vec3 vortex = freeze.Vortexes().front()->GetTransform().Position();
    // The height is checked on its own because a vortex lies on the ground, whatever height its
    // strike point has.
    EXPECT_NEAR(vortex.y, 0.0f, 1e-4f);
    // It drifts from its strike point from the first frame on.
    EXPECT_NEAR(vortex.x, freeze.Target().x, 0.05f);
    EXPECT_NEAR(vortex.z, freeze.Target().z, 0.05f);
}

TEST(BoostersArea, TheWaveStartsWhenTheSphereLandsNotWhenItIsThrown) {
    BoostersArea battle([](BattleTest::AbilitiesContent& content) {
        auto& wave = Default<BlastWaveDefaultConfig>(content);
        wave.WaysAffected = 2;
        wave.Damage = 1;
        wave.CooldownSec = 10.0f;
    });
    battle.PlaceIn({1, 2}, 3.0f, 0.0f);
    battle.abilities.Take(AbilityType::BlastWave);
    auto& booster = dynamic_cast<BlastWaveBoosterController&>(battle.boosters->Booster(AbilityType::BlastWave));
    ASSERT_TRUE(battle.boosters->Fire(AbilityType::BlastWave)) << battle.boosters->LastRefusal();
    BlastWaveEffectView* view = booster.View();
    ASSERT_NE(view, nullptr);
    // The booster hangs its sound on the wave's start; watch it here instead.
    ASSERT_TRUE(static_cast<bool>(view->OnWaveStart));
    const double thrown = battle.Now();
    // Battle time does not go below 0, so -1 means that the wave has not started yet.
    double started = -1.0;
    // Begins as true, so the check below can pass only if the callback really ran and found the
    // view inactive.
    bool activeAtStart = true;
    // This replaces the booster's own callback for the rest of this show. It holds references to
    // the locals above, so the show must end while they exist; that is why the test plays it out
    // before returning.
    view->OnWaveStart = [&] {
        started = battle.Now();
        activeAtStart = view->IsActive();
    };
    battle.FramesUntil([&] { return started >= 0.0; }, 120);
    EXPECT_NEAR(started - thrown, view->_delayBeforeMove, 1.5 * Frame);
    // The callback comes first and the view is switched on after it, so code hung on the wave's
    // start cannot count on an active view.
    EXPECT_FALSE(activeAtStart);
    battle.ShowLength(AbilityType::BlastWave);
}

TEST(BoostersArea, AHyperAttackOfNoRocketsShowsNothingAndStaysReady) {
    BoostersArea battle([](BattleTest::AbilitiesContent& content) {
        auto& hyper = Default<HyperAttackDefaultConfig>(content);
        hyper.Count = 0;
        hyper.Radius = 2.0f;
        hyper.ExplosionsCount = 3;
        hyper.CooldownSec = 2.0f;
    });
    battle.PlaceIn({1, 2}, 3.0f, 0.0f);
    battle.abilities.Take(AbilityType::HyperAttack);
    IBoosterController& hyper = battle.boosters->Booster(AbilityType::HyperAttack);
    // Unlike a shot without a strike point, which is refused, a count of 0 is accepted and costs a
    // reload.
    ASSERT_TRUE(battle.boosters->Fire(AbilityType::HyperAttack)) << battle.boosters->LastRefusal();
    // Counted as used (its reload runs), but nothing is shown and nothing waits on a salvo.
    EXPECT_FALSE(hyper.Visualizing().has_value());
    EXPECT_EQ(battle.boosters->ActiveObjects(AbilityType::HyperAttack), 0);
    battle.FramesUntil([&] { return !hyper.IsReloading(); }, 60 * 10);
    // A booster that still waited for the end of a salvo with no rockets would refuse this second
    // shot.
    EXPECT_TRUE(battle.boosters->Fire(AbilityType::HyperAttack)) << battle.boosters->LastRefusal();
}

TEST(BoostersArea, ACancelMidShowReturnsEveryPooledObject) {
    BoostersArea battle([](BattleTest::AbilitiesContent& content) { ShowingBoosters(content, 5.0f, 30.0f); });
    battle.PlaceIn({0, 1, 2, 3, 4}, 3.0f, 0.0f);
    // A second row behind the first gives the boosters ten units to choose from, all standing
    // still.
    battle.PlaceIn({0, 1, 2, 3, 4}, 7.0f, 0.0f);
    const AbilityType shows[] = {AbilityType::Freeze, AbilityType::Saw, AbilityType::HyperAttack, AbilityType::BlastWave};
    std::map<AbilityType, int> idle;
    for (AbilityType type : shows) {
        // Read before the shot, as the pool's base for the last comparison.
        idle[type] = battle.boosters->IdleObjects(type);
        battle.abilities.Take(type);
        ASSERT_TRUE(battle.boosters->Fire(type)) << static_cast<int>(type) << battle.boosters->LastRefusal();
    }
    // At 1.2 s all four shows are still under way: the third saw left at 1.0, the salvo runs to
    // 3.35 s, and the freeze lasts 5 s. The check for active objects before each Cancel confirms
    // it.
    battle.Seconds(1.2);
    for (AbilityType type : shows) {
        EXPECT_GT(battle.boosters->ActiveObjects(type), 0) << static_cast<int>(type);
        battle.boosters->Booster(type).Cancel();
    }
    battle.Frames(2);
    for (AbilityType type : shows) {
        EXPECT_FALSE(battle.boosters->Booster(type).Visualizing().has_value()) << static_cast<int>(type);
        EXPECT_EQ(battle.boosters->ActiveObjects(type), 0) << static_cast<int>(type);
        // At least as many as before, not the same number, because a pool may have grown to serve
        // the shot.
        EXPECT_GE(battle.boosters->IdleObjects(type), idle[type]) << static_cast<int>(type);
    }
}

TEST(BoostersArea, TheIceBallIsNotReadyWhileEveryUnitIsHeldByTheFreeze) {
    BoostersArea battle([](BattleTest::AbilitiesContent& content) {
        auto& ice = Default<IceBallDefaultConfig>(content);
        ice.Duration = 1.0f;
        ice.Radius = 1.0f;
        ice.CooldownSec = 5.0f;
    });
    const std::vector<int> units = battle.PlaceIn({1, 3}, 3.0f, 0.0f);
    battle.abilities.Take(AbilityType::IceBall);
    for (int unit : units) {
        // The hold is put on the units directly for 3 s, so the test does not depend on where a
        // freeze booster would strike.
        battle.Unit(unit).FreezeBoosterUnitStep(0, 1, 3.0f);
    }
    battle.Frames(1);
    // A refusal must not start the reload, or the ball would stay unready after the units are free
    // again.
    EXPECT_FALSE(battle.boosters->Fire(AbilityType::IceBall));
    EXPECT_FALSE(battle.boosters->Booster(AbilityType::IceBall).IsReloading());
    // A little longer than the hold of 3 s, so that it has ended on both units.
    battle.Seconds(3.2);
    EXPECT_TRUE(battle.boosters->Fire(AbilityType::IceBall)) << battle.boosters->LastRefusal();
}

TEST(BoostersArea, EachBallFliesFromTheDroneAndLandsItsStepOnTheTarget) {
    BoostersArea battle([](BattleTest::AbilitiesContent& content) {
        auto& fire = Default<FireBallDefaultConfig>(content);
        fire.Damage = 11;
        fire.DamageToNear = 0;
        // With a radius of 0 and no damage to units nearby, only the direct hit can hurt, so the
        // loss of exactly 11 proves that the ball reached its target and struck once.
        fire.Radius = 0.0f;
        fire.CooldownSec = 30.0f;
    });
    const std::vector<int> units = battle.PlaceIn({2}, 3.0f, 0.0f);
    battle.abilities.Take(AbilityType::FireBall);
    ASSERT_TRUE(battle.boosters->Fire(AbilityType::FireBall)) << battle.boosters->LastRefusal();
    battle.FramesUntil([&] { return battle.world->UnitHealth(units[0]) < 100000; }, 60 * 20);
    EXPECT_EQ(battle.world->UnitHealth(units[0]), 100000 - 11);
    // The ball goes back to its pool a quarter second after it landed.
    battle.Seconds(0.5);
    EXPECT_EQ(Platform::FindFirstComponentOfType<FireBallBullet>(battle.scene, false), nullptr);
}

} // namespace

namespace {

// What a long battle could pile up: steps on the units, waits, clock subscriptions, pool objects.
struct Load {
    size_t steps = 0;
    size_t waits = 0;
    size_t clockObservers = 0;
    int poolObjects = 0;

    // Takes the maximum of each field by itself, so the result may join peaks from different
    // frames. It is an upper edge of the window, not one moment in it.
    void Widen(const Load& other) {
        steps = std::max(steps, other.steps);
        waits = std::max(waits, other.waits);
        clockObservers = std::max(clockObservers, other.clockObservers);
        poolObjects = std::max(poolObjects, other.poolObjects);
    }
};

TEST(BoostersSoak, HalfAnHourOfEveryBoosterLeavesNoStepsWaitsSubscriptionsOrPoolObjectsBehind) {
    BoostersArea battle([](BattleTest::AbilitiesContent& content) {
        ShowingBoosters(content, 2.0f, 7.0f);
        for (AbilityType ball : {AbilityType::FireBall, AbilityType::IceBall, AbilityType::ToxicBall, AbilityType::Lightning}) {
            for (auto& config : content.defaults->DefaultAbilitiesConfigs) {
                if (config->AbilityType == ball) {
                    // Only active abilities have a cooldown, so the cast picks out the configs in
                    // which there is one to set.
                    if (auto* active = dynamic_cast<DefaultActiveAbilityConfig*>(config.get())) {
                        active->CooldownSec = 3.0f;
                    }
                }
            }
        }
    });
    for (float back : {4.0f, 9.0f}) {
        for (int lane = 0; lane < 5; ++lane) {
            // So much health that none dies in half an hour of fire: the number of units, and with
            // it the base number of steps, stays the same in both windows. The value still fits a
            // 32-bit int.
            const int index = battle.Place(UnitType::Default, 1000000000, 0, 1.0f, lane, 0);
            const glm::vec3 end = battle.world->LaneEnd(lane);
            battle.world->View(index)->GetTransform().SetPosition({end.x, end.y, end.z - back});
        }
    }
    for (AbilityType type : {AbilityType::Freeze, AbilityType::BlastWave, AbilityType::Saw, AbilityType::FireBall, AbilityType::IceBall,
                             AbilityType::ToxicBall, AbilityType::Lightning, AbilityType::HyperAttack}) {
        battle.abilities.Take(type);
    }
    // At double speed a frame of 1/60 s covers 1/30 s of battle, which halves the frames the half
    // hour needs.
    battle.world->Clock().TimeScale.Value(2.0f);
    Platform::Scheduler& scheduler = battle.run.GetEngine().GetScheduler();
    // Adds up what is held at this moment. For the pools it takes all objects, idle ones included,
    // because a pool that keeps creating instead of reusing grows even when nothing is active.
    auto measure = [&] {
        Load load;
        for (int i = 0; i < battle.world->Count(); ++i) {
            load.steps += battle.world->VisualizingSteps(i);
        }
        load.waits = scheduler.PendingWaitCount();
        TimeScaleManager& clock = battle.world->Clock();
        load.clockObservers = clock.TimeScale.ObserverCount() + clock.IsPause.ObserverCount() + clock.DeltaTime.ObserverCount();
        for (AbilityType type : {AbilityType::Freeze, AbilityType::BlastWave, AbilityType::Saw, AbilityType::HyperAttack}) {
            load.poolObjects += battle.boosters->TotalObjects(type);
        }
        return load;
    };
    // The boosters controller's rule: the first ready booster fires, one per frame.
    std::map<AbilityType, int> fired;
    // Plays one minute of battle and, when given a window, widens it with every tenth frame, 180
    // samples in all. A null window just lets time pass.
    auto minute = [&](Load* window) {
        for (int frame = 0; frame < 60 * 30; ++frame) { // 60 s of battle time at speed 2
            for (const auto& booster : battle.boosters->Boosters()) {
                if (battle.boosters->Fire(booster->AbilityType())) {
                    ++fired[booster->AbilityType()];
                    // One shot per frame: the others get their turn in later frames, while this
                    // one reloads.
                    break;
                }
            }
            battle.Frames(1);
            if (window != nullptr && frame % 10 == 0) {
                window->Widen(measure());
            }
        }
    };
    // Four minutes let the pools and subscriptions reach their working size, so the first window
    // is not measured on a battle that is still filling up.
    for (int m = 0; m < 4; ++m) {
        minute(nullptr);
    }
    Load early;
    minute(&early);
    // 24 minutes without measuring. With the 4 before, and one for each window, that makes 30.
    for (int m = 5; m < 29; ++m) {
        minute(nullptr);
    }
    Load late;
    minute(&late);
    EXPECT_NEAR(battle.world->BattleTime(), 30 * 60.0, 5.0);
    for (const auto& booster : battle.boosters->Boosters()) {
        // Shows that no booster was held back by those ahead of it in the list; otherwise the
        // comparisons below would say nothing about it.
        EXPECT_GT(fired[booster->AbilityType()], 20) << static_cast<int>(booster->AbilityType());
    }
    // Steps and waits come and go with each shot, and the samples may catch slightly different
    // peaks, so 2 are allowed. Subscriptions and pool objects should have settled and get no
    // allowance.
    EXPECT_LE(late.steps, early.steps + 2);
    EXPECT_LE(late.waits, early.waits + 2);
    EXPECT_LE(late.clockObservers, early.clockObservers);
    EXPECT_LE(late.poolObjects, early.poolObjects);
    // Without this, pools that were never used would pass the comparison above as 0 against 0.
    EXPECT_GT(early.poolObjects, 0);
}

} // namespace
