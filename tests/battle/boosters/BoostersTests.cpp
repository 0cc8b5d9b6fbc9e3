#include "BoostersFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Veltrane::App;
using namespace Veltrane::App::Scenes::Game;
namespace App = Veltrane::App;
using BattleTest::BoostersRun;

namespace {

TEST(Boosters, LaneGroupsStartAtTheNearestUnitAndStayOnTheBoard) {
    struct Case {
        int nearest;
        int size;
        std::vector<int> group;
    };
    const Case cases[] = {{3, 3, {3, 4, 2}}, {1, 3, {1, 2, 3}}, {4, 3, {4, 3, 2}}, {2, 5, {0, 1, 2, 3, 4}}, {0, 1, {0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nearest);
        BoostersRun battle;
        battle.Unit(0, 9.0f);
        battle.Unit(c.nearest, 2.0f);
        battle.Unit(1, 2.0f); // as near, listed later: the first one wins
        EXPECT_EQ(battle.lightning->GetRandomSequentialGroup(5, c.size), c.group);
    }
    BoostersRun battle;
    EXPECT_THROW(battle.lightning->GetMostFrequentWay(), Platform::ArgumentException);
    // The group 3, 4, 2 starts between the spawn points of its first and last lanes.
    const glm::vec3 start = battle.lightning->GetPosition({3, 4, 2});
    const float x3 = battle.board->GetUnitSpawnPosition({3, 0}, {5, 5}).x;
    const float x2 = battle.board->GetUnitSpawnPosition({2, 0}, {5, 5}).x;
    EXPECT_FLOAT_EQ(start.x, (x3 + x2) * 0.5f);
    EXPECT_FLOAT_EQ(start.z, -10.0f);
    std::vector<glm::vec3> steps;
    battle.lightning->GetStepPositions(steps);
    ASSERT_EQ(steps.size(), 50u);
    EXPECT_FLOAT_EQ(steps[0].z, -12.0f);
    EXPECT_FLOAT_EQ(steps[9].z, -30.0f);
    // Wider than half the reach: no strike point at all.
    std::vector<glm::vec3> points;
    EXPECT_FALSE(battle.lightning->CalculateAttackPosition(battle.board->AbilitiesDistance * 0.6f, 3, points));
    EXPECT_TRUE(points.empty());
}

TEST(Boosters, LightningIsReadyOnlyWithATargetWhileTheBattleRunsAndNotReloading) {
    BoostersRun battle;
    battle.abilities.Take(AbilityType::Lightning);
    EXPECT_FALSE(battle.lightning->IsReadyToUse()); // nobody in the abilities area
    auto& unit = battle.Unit(2, 5.0f);
    battle.entering.OnNext(&unit);
    EXPECT_TRUE(battle.lightning->IsReadyToUse());
    {
        PauseHandle pause = battle.clock->RequestPause();
        EXPECT_FALSE(battle.lightning->IsReadyToUse());
    }
    battle.lightning->StartReloading(nullptr, 4.0f);
    EXPECT_FALSE(battle.lightning->IsReadyToUse()); // without a timer button it stays reloading
}

TEST(Boosters, TheLightningFiresByItselfOnTheFirstUnitsAndReloadsOnBattleTime) {
    BoostersRun battle;
    battle.abilities.Take(AbilityType::Freeze);
    battle.abilities.Take(AbilityType::Lightning);
    ASSERT_EQ(battle.boosters->CurrentButtons().size(), 2u);
    EXPECT_EQ(battle.boosters->CurrentButtons()[0].first, AbilityType::Freeze);
    EXPECT_EQ(battle.boosters->CurrentButtons()[1].first, AbilityType::Lightning);
    battle.Frames(10);
    EXPECT_TRUE(battle.used.empty()); // nobody to strike
    auto& first = battle.Unit(0, 5.0f);
    auto& second = battle.Unit(1, 4.0f);
    auto& third = battle.Unit(2, 3.0f);
    for (auto* unit : {&first, &second, &third}) {
        battle.entering.OnNext(unit);
    }
    {
        PauseHandle pause = battle.clock->RequestPause();
        battle.Frames(10);
        EXPECT_TRUE(battle.used.empty());
    }
    battle.Frames(1);
    // The broken freeze before it never fires and is logged once; the lightning still does.
    ASSERT_EQ(battle.used.size(), 1u);
    EXPECT_EQ(battle.used[0].first, AbilityType::Lightning);
    EXPECT_EQ(battle.broken->uses, 0);
    int logged = 0;
    for (const auto& line : battle.run.LogRecord()->Texts()) {
        logged += line.find("Booster Freeze can't fire") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(logged, 1);
    // Two targets: the first two units of the area, by the registry's order.
    int struck = 0;
    for (auto* unit : {&first, &second, &third}) {
        struck += static_cast<int>(unit->taken.size());
        for (const auto& hit : unit->taken) {
            EXPECT_EQ(hit.type, App::DamageType::Lightning);
            EXPECT_EQ(hit.damage, 30);
        }
    }
    EXPECT_EQ(struck, 2);
    // A reload of 4 s at speed 2: 2 s of real time.
    battle.clock->TimeScale.Value(2.0f);
    battle.Seconds(1.9f);
    EXPECT_EQ(battle.used.size(), 1u);
    EXPECT_TRUE(battle.lightning->IsReloading());
    battle.Seconds(0.2f);
    EXPECT_EQ(battle.used.size(), 2u);

    // Removing the booster takes its button off the panel.
    Platform::Ref<BoosterButton> button = battle.boosters->CurrentButtons()[1].second;
    battle.boosters->TryRemoveBooster(AbilityType::Lightning);
    battle.Frames(1);
    EXPECT_FALSE(button.IsAlive());
    EXPECT_EQ(battle.boosters->CurrentButtons().size(), 1u);
}

} // namespace
