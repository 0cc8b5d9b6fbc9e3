/*
 * Drives the active-ability collectors through a battle fixture: a test takes ability cards with
 * Take, then reads a collector back through GetValues, GetDescription or GetParameters. The
 * collector reference is fetched once and shows later grades, so the number of Take calls before a
 * read decides the values expected. Tests that need other starting values pass a callback that
 * edits the battle's content.
 */
#include "abilities/collectors/ActiveCollectors.h"
#include "tests/battle/abilities/AbilitiesFixture.h"

#include <gtest/gtest.h>

using namespace BattleTest;

TEST(ActiveCollectors, FireBallGradesCompoundFromTheDefaultRecord) {
    AbilitiesBattle battle;
    auto& fireBall = battle.Get<SessionFireBallCollector>();
    EXPECT_EQ(fireBall.GetValues(), std::make_tuple(20, 5, 2.0f, 10.0f));
    EXPECT_EQ(fireBall.GetDescription(AbilityType::FireBall, 1), "Throws a ball of 20 damage");
    battle.Take(AbilityType::FireBall);
    EXPECT_EQ(fireBall.GetValues(), std::make_tuple(20, 5, 2.0f, 10.0f)); // a neutral first grade
    // The second card: +trunc(20 x 0.25), near trunc(0.5) = 0 so the current 5 is shown, -10 %.
    EXPECT_EQ(fireBall.GetDescription(AbilityType::FireBall, 2), "+5 damage, +5 near, -10% cooldown");
    battle.Take(AbilityType::FireBall);
    const auto [damage, near, radius, cooldown] = fireBall.GetValues();
    EXPECT_EQ(damage, 25);
    EXPECT_EQ(near, 5);
    EXPECT_FLOAT_EQ(radius, 2.5f);
    EXPECT_FLOAT_EQ(cooldown, 9.0f);

    // The owned controller gives its grade; another ability's gives zeros, grade included.
    IAbilityController* owned = battle.Owned().TryGetAbility(AbilityType::FireBall);
    ASSERT_NE(owned, nullptr);
    // The fifth element is the grade, 2 after the two Take calls above.
    EXPECT_EQ(std::get<4>(fireBall.GetValues(*owned)), 2);
    FreezeSessionAbilityController other;
    // An empty-brace tuple is value-initialized, so this compares with (0, 0, 0.0, 0.0, 0).
    EXPECT_EQ(fireBall.GetValues(other), (std::tuple<int32_t, int32_t, float, float, int32_t>{}));

    // The labels show the current values, not the starting ones: damage 25 and cooldown 9 after
    // grade 2.
    const SessionParameters labels = fireBall.GetParameters();
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].second, "<color=#FF0000>25 dmg/sec</color>");
    EXPECT_EQ(labels[2].second, "<color=#FF0000>9 sec</color>");
}

TEST(ActiveCollectors, CountsGrowByAdditions) {
    AbilitiesBattle battle;
    auto& freeze = battle.Get<SessionFreezeCollector>();
    auto& hyper = battle.Get<SessionHyperAttackCollector>();
    battle.Take(AbilityType::Freeze);
    battle.Take(AbilityType::Freeze);
    EXPECT_EQ(std::get<3>(freeze.GetValues()), 2);
    battle.Take(AbilityType::HyperAttack);
    battle.Take(AbilityType::HyperAttack);
    EXPECT_EQ(std::get<1>(hyper.GetValues()), 5);
    EXPECT_EQ(std::get<3>(hyper.GetValues()), 3);
}

TEST(ActiveCollectors, SupportGradesAddToTheStartAndACooldownNeverReachesZero) {
    AbilitiesBattle battle([](AbilitiesContent& content) {
        UpgradeSupportAbilitiesConfig::UpgradeSupportAbilitiesConfigGroup group;
        for (int i = 0; i < 3; ++i) {
            auto grade = std::make_shared<FireBallGlobalUpgradeConfig>();
            grade->PlusDamage = 3;
            grade->PlusDamageNear = 1;
            grade->AcceleratedCooldownSec = 4.0f;
            group.AbilitiesList.push_back({grade});
        }
        content.support->ConfigGroups.push_back(group);
        // Progress is the index of the last grade bought, so 1 means two grades count and the
        // third in the list must not.
        content.player->SupportAbilityProgress[AbilityType::FireBall] = 1; // grades 0 and 1 bought
    });
    const auto [damage, near, radius, cooldown] = battle.Get<SessionFireBallCollector>().GetValues();
    // Two grades add to the starting record: damage 20 + 2 x 3 = 26, near 5 + 2 x 1 = 7, cooldown
    // 10 - 2 x 4 = 2. Counting the third grade would give 29 and 8.
    EXPECT_EQ(damage, 26);
    EXPECT_EQ(near, 7);
    EXPECT_FLOAT_EQ(cooldown, 2.0f);

    AbilitiesBattle greedy([](AbilitiesContent& content) {
        UpgradeSupportAbilitiesConfig::UpgradeSupportAbilitiesConfigGroup group;
        auto grade = std::make_shared<FireBallGlobalUpgradeConfig>();
        grade->AcceleratedCooldownSec = 30.0f;
        group.AbilitiesList.push_back({grade});
        content.support->ConfigGroups.push_back(group);
        content.player->SupportAbilityProgress[AbilityType::FireBall] = 0;
    });
    // 10 - 30 would be -20 s, so the floor is what comes back.
    EXPECT_FLOAT_EQ(std::get<3>(greedy.Get<SessionFireBallCollector>().GetValues()), MinimalBoosterCooldown);
}

TEST(ActiveCollectors, AMissingGradeIsReportedAndLeavesTheValues) {
    AbilitiesBattle battle;
    auto& saw = battle.Get<SessionSawCollector>();
    const auto before = saw.GetValues();
    EXPECT_THROW(saw.GetDescription(AbilityType::Saw, 1), Platform::ArgumentException);
    battle.Take(AbilityType::Saw); // no grade records: the update fails inside the publish, logged
    EXPECT_EQ(saw.GetValues(), before);
    // The ability still counts as owned at grade 1 although its collector could not apply the
    // grade.
    EXPECT_EQ(battle.Owned().GetCurrentAbilities().at(AbilityType::Saw), 1);
}
