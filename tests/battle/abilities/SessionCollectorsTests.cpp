/*
 * Checks the passive and hero collectors, the texts built for cards and labels, and the owned set
 * that feeds them. Taking a card raises a grade in the owned set, and the collectors fetched from
 * the same battle then give new values, so a test reads, takes and reads again in a fixed order.
 * The SessionAbilities tests look at the owned set itself: its events, its removal rules and its
 * restoring from saved grades. Separate AbilitiesBattle objects stand for separate sessions.
 */
#include "tests/battle/abilities/AbilitiesFixture.h"

#include "platform/base/LogSinks.h"
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

using namespace BattleTest;

TEST(SessionCollectors, PassiveValuesFromTheEquipmentAndTheGradesTaken) {
    AbilitiesBattle battle;
    auto& chance = battle.Get<SessionCriticalDamageChanceCollector>();
    auto& reflection = battle.Get<SessionDamageReflectionCollector>();
    auto& experience = battle.Get<SessionAcceleratedExperienceCollector>();
    auto& extraDamage = battle.Get<SessionAdditionalDamageCollector>();
    auto& cooldown = battle.Get<SessionAcceleratedCooldownCollector>();
    auto& boosters = battle.Get<SessionAcceleratedActiveAbilityCollector>();

    // Starting values: chance 0.05 + talents 5 %; cooldown 1.5 - 0.2 - 0.1; no reflection.
    EXPECT_FLOAT_EQ(chance.GetValue(), 0.1f);
    EXPECT_FLOAT_EQ(cooldown.GetValue(), 1.2f);
    EXPECT_EQ(reflection.DamageReflection(10), 10);

    battle.Take(AbilityType::CriticalDamageChance);
    // The grade adds half of the starting chance: 0.1 + 0.1 x 0.5 = 0.15.
    EXPECT_FLOAT_EQ(chance.GetValue(), 0.15f);
    battle.Take(AbilityType::DamageReflection);
    // A share of 0.3 comes off the hit: 10 - 3 = 7. For a hit of 1 the share is less than a whole
    // point, so the damage stays 1.
    EXPECT_EQ(reflection.DamageReflection(10), 7);
    EXPECT_EQ(reflection.DamageReflection(1), 1);
    battle.Take(AbilityType::AcceleratedExperience);
    battle.Take(AbilityType::AcceleratedExperience);
    EXPECT_EQ(experience.GetMultipliedExperience(7), 8);
    battle.Take(AbilityType::AdditionalDamage);
    EXPECT_EQ(extraDamage.GetValue(), 10); // trunc(0.25 x 40)
    battle.Take(AbilityType::AdditionalDamage);
    EXPECT_EQ(extraDamage.GetValue(), 20); // a share of the fixed base, not compounding
    battle.Take(AbilityType::AcceleratedCooldown);
    // A tenth off the starting value: 1.2 x 0.9 = 1.08.
    EXPECT_FLOAT_EQ(cooldown.GetValue(), 1.08f);
    battle.Take(AbilityType::AcceleratedActiveAbility);
    // The share of 0.2 is applied to whatever cooldown is passed in: 12 x 0.8 = 9.6.
    EXPECT_FLOAT_EQ(boosters.GetCooldownTime(12.0f), 9.6f);
}

TEST(SessionCollectors, AdditiveSharesStayWithinOneAndCooldownsAboveZero) {
    AbilitiesBattle battle;
    auto& reflection = battle.Get<SessionDamageReflectionCollector>();
    auto& boosters = battle.Get<SessionAcceleratedActiveAbilityCollector>();
    battle.Take(AbilityType::DamageReflection);
    battle.Take(AbilityType::DamageReflection); // 0.3 + 0.9
    // The shares add up to 1.2 and are held at 1, which keeps the remaining damage from dropping
    // below zero.
    EXPECT_FLOAT_EQ(reflection.GetValue(), 1.0f);
    EXPECT_EQ(reflection.DamageReflection(10), 0); // never negative: a hit does not heal the wall
    battle.Take(AbilityType::AcceleratedActiveAbility);
    battle.Take(AbilityType::AcceleratedActiveAbility); // 0.2 + 0.9
    EXPECT_FLOAT_EQ(boosters.GetValue(), 1.0f);
    // A full share would make 12 x (1 - 1) = 0 s, so the minimal cooldown is returned instead.
    EXPECT_FLOAT_EQ(boosters.GetCooldownTime(12.0f), SessionAcceleratedActiveAbilityCollector::MinimalCooldown);
}

TEST(SessionCollectors, HeroStrikeHealthRepairAndDistance) {
    AbilitiesBattle battle;
    auto& damage = battle.Get<SessionPlayerDamageCollector>();
    auto& health = battle.Get<SessionPlayerHealthCollector>();
    auto& repair = battle.Get<SessionPlayerRepairCollector>();
    auto& distance = battle.Get<SessionPlayerAttackDistanceCollector>();

    // 40 + 10 additional, chance 0.25, critical 0.5: (75, true) or (50, false).
    battle.Take(AbilityType::AdditionalDamage);
    battle.content.player->CurrentGunType = GunsType::Gun01;
    int criticals = 0;
    for (int i = 0; i < 400; ++i) {
        auto [value, critical] = damage.PlayerStrikeDamage();
        // A critical strike adds half of the damage: 50 x 1.5 = 75. The flag and the value must
        // agree on each strike.
        EXPECT_EQ(value, critical ? 75 : 50);
        criticals += critical ? 1 : 0;
    }
    // Chance 0.1 from the gun and the talents: some criticals, far from all.
    EXPECT_GT(criticals, 10);
    EXPECT_LT(criticals, 100);

    EXPECT_FLOAT_EQ(health.TotalHealth.Value(), 100.0f);
    battle.Take(AbilityType::AdditionalHealth);
    EXPECT_FLOAT_EQ(health.TotalHealth.Value(), 120.0f);
    // The pairs are compared exactly, which works because 5, 2 and 3 have exact float forms. The
    // grade changes the second value and leaves the first.
    EXPECT_EQ(repair.PlayerTotalRepair(), std::make_pair(5.0f, 2.0f));
    battle.Take(AbilityType::AcceleratedRepair);
    EXPECT_EQ(repair.PlayerTotalRepair(), std::make_pair(5.0f, 3.0f));

    std::vector<float> published;
    auto follow = distance.AttackDistanceUpdated().Subscribe([&](float d) { published.push_back(d); });
    battle.Take(AbilityType::AttackDistance);
    battle.Take(AbilityType::AttackDistance);
    // Two cards give two values, so subscribing by itself publishes nothing. ASSERT guards the
    // indexing below.
    ASSERT_EQ(published.size(), 2u);
    EXPECT_FLOAT_EQ(published[0], 10.0f);
    EXPECT_FLOAT_EQ(published[1], 11.0f);
}

TEST(SessionCollectors, DescriptionsAndLabels) {
    AbilitiesBattle battle;
    auto& chance = battle.Get<SessionCriticalDamageChanceCollector>();
    EXPECT_EQ(chance.GetDescription(AbilityType::CriticalDamageChance, 1), "+5% chance"); // 0.1 x 0.5 x 100
    // No record exists for grade 9, and asking for its text throws rather than giving an empty
    // string.
    EXPECT_THROW(chance.GetDescription(AbilityType::CriticalDamageChance, 9), Platform::ArgumentException);
    const SessionParameters labels = chance.GetParameters();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].first, ParametersType::CriticalDamageChance);
    EXPECT_EQ(labels[0].second, "<color=#FF0000>+0.1%</color>");
}

TEST(SessionCollectors, GetParamsNumbersPlaceholdersInFirstMetOrder) {
    struct Case {
        const char* description;
        std::vector<SessionParam> params;
        const char* expected;
    };
    // The list may hold values the text does not use, such as throw_distance in the first case;
    // they are ignored. Whole floats print without a fraction, 10.0 as 10, while 2.5 keeps it. A
    // number in braces or a lone brace is not a placeholder and stays, and of two values with one
    // name the first is used.
    const std::vector<Case> cases = {
        {"{damage} dmg every {cooldown} s",
         {{"damage", 12}, {"throw_distance", 50.0f}, {"radius", 1}, {"cooldown", 10.0f}},
         "12 dmg every 10 s"},
        {"{damage} and again {damage}", {{"damage", 3}}, "3 and again 3"},
        {"no placeholders {0} {", {{"damage", 3}}, "no placeholders {0} {"},
        {"first {damage} wins", {{"damage", 1}, {"damage", 2}}, "first 1 wins"},
        {"{radius} m", {{"radius", 2.5f}}, "2.5 m"},
        // A name the collector has no value for stays as written, and the rest still fill.
        {"{count} of {damage}", {{"damage", 4}}, "{count} of 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        SessionUpgradeAbilityConfig record;
        record.Description = c.description;
        // GetParams is called without a collector object: the values and the record's description
        // are all it needs.
        EXPECT_EQ(ISessionCollector::GetParams(c.params, record), c.expected);
    }
}

TEST(SessionAbilities, OwnedSetEventsAndSaving) {
    AbilitiesBattle battle;
    auto& owned = battle.Owned();
    std::vector<std::string> events;
    auto a = owned.OnAddBooster().Subscribe([&](AbilityType t) { events.push_back("add " + ConfigLookup::KeyText(t)); });
    auto u = owned.OnAbilityUpgraded().Subscribe([&](AbilityType t) { events.push_back("up " + ConfigLookup::KeyText(t)); });
    auto r = owned.OnRemoveBooster().Subscribe([&](AbilityType t) { events.push_back("remove " + ConfigLookup::KeyText(t)); });

    EXPECT_TRUE(owned.GetCurrentAbilities().empty());
    battle.Take(AbilityType::FireBall);
    battle.Take(AbilityType::FireBall);
    battle.Take(AbilityType::CriticalDamage);
    // The first fire ball raises two events, add and then upgrade; the second raises the upgrade
    // alone. Critical damage is passive, so it raises no booster event, just the upgrade.
    EXPECT_EQ(events, (std::vector<std::string>{"add fireball", "up fireball", "up fireball", "up critical_damage"}));
    EXPECT_EQ(owned.GetCurrentAbilities(), (SessionAbilityGrades{{AbilityType::FireBall, 2}, {AbilityType::CriticalDamage, 1}}));
    EXPECT_EQ(owned.Abilities().size(), 2u);

    events.clear();
    // Both owned abilities are removed, but the remove event comes for the active one alone.
    // Removing the saw, which is not owned, returns false and raises nothing.
    EXPECT_TRUE(owned.TryRemoveAbility(AbilityType::FireBall));
    EXPECT_TRUE(owned.TryRemoveAbility(AbilityType::CriticalDamage));
    EXPECT_FALSE(owned.TryRemoveAbility(AbilityType::Saw));
    EXPECT_EQ(events, (std::vector<std::string>{"remove fireball"}));
    SessionAbilitiesUpgradingData none;
    none.AbilityType = AbilityType::None;
    // None is not an ability, so an upgrade for it is refused with an exception instead of
    // entering the owned set.
    EXPECT_THROW(owned.OnUpgradingAbilities(none), Platform::ArgumentOutOfRangeException);
}

TEST(SessionAbilities, RestoringReplaysEveryGradeSoTheValuesMatch) {
    AbilitiesBattle played;
    played.Take(AbilityType::AttackDistance);
    played.Take(AbilityType::AttackDistance);
    played.Take(AbilityType::DamageReflection);
    const auto saved = played.Owned().GetCurrentAbilities();

    AbilitiesBattle restored;
    // The saved data holds grades and no values, so the restored collectors have to arrive at
    // their values by applying the grades again.
    restored.Owned().RestoreAbilities(saved);
    EXPECT_EQ(restored.Owned().GetCurrentAbilities(), saved);
    EXPECT_FLOAT_EQ(restored.Get<SessionPlayerAttackDistanceCollector>().GetValue(),
                    played.Get<SessionPlayerAttackDistanceCollector>().GetValue());
    // The values are compared with the played battle rather than with constants, so the check
    // holds if the fixture's grade numbers change.
    EXPECT_FLOAT_EQ(restored.Get<SessionDamageReflectionCollector>().GetValue(), played.Get<SessionDamageReflectionCollector>().GetValue());

    // Gained freeze, critical damage, then fire ball: restored in that order, not in type order,
    // so the booster buttons (and which booster fires first) come back as they were.
    AbilitiesBattle mixed;
    mixed.Take(AbilityType::Freeze);
    mixed.Take(AbilityType::CriticalDamage);
    mixed.Take(AbilityType::FireBall);
    AbilitiesBattle resumed;
    // The saved grades are all the resumed battle receives, so they have to carry the order of
    // gaining as well as the grades.
    resumed.Owned().RestoreAbilities(mixed.Owned().GetCurrentAbilities());
    std::vector<AbilityType> order;
    for (const auto& ability : resumed.Owned().Abilities()) {
        order.push_back(ability->AbilityType());
    }
    EXPECT_EQ(order, (std::vector<AbilityType>{AbilityType::Freeze, AbilityType::CriticalDamage, AbilityType::FireBall}));

    // A saved grade past the last one stops at the last.
    AbilitiesBattle stale;
    // The fixture ends at grade 2 for this ability, so a saved 7 comes back as 2 and does not
    // throw.
    stale.Owned().RestoreAbilities({{AbilityType::DamageReflection, 7}});
    EXPECT_EQ(stale.Owned().GetCurrentAbilities().at(AbilityType::DamageReflection), 2);
}

TEST(SessionCollectors, AnUpgradeReportLogsTheCardAndTheValuesBeforeTheGradeAndTheValuesAfterIt) {
    Platform::RuntimeOptions options;
    options.temporaryDataDir = true;
    options.logToStdout = false;
    options.recordLog = true;
    // Created before the battle so that the battle's log lines reach its record, and destroyed
    // after it.
    Platform::Runtime run(options);
    AbilitiesBattle battle;
    battle.Take(AbilityType::FireBall);
    // Drops what the first card logged, so that the lines below belong to the second card alone.
    run.LogRecord()->Clear();
    battle.Take(AbilityType::FireBall);
    std::vector<std::string> lines;
    for (const auto& entry : run.LogRecord()->Entries()) {
        // Entries of other levels are passed over, since the three report lines are written at
        // Debug.
        if (entry.level == Platform::LogLevel::Debug) {
            lines.push_back(entry.text);
        }
    }
    // The grade-2 card, the values before its record (the damage of grade 1), then after it.
    ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
    // rfind with position 0 matches at the start of the text or not at all. A grade-2 card starts
    // with a plus sign, as in \"+5 damage\", unlike the first card's sentence.
    EXPECT_EQ(lines[0].rfind("+", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("Damage: ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("Damage: ", 0), 0u) << lines[2];
    // The prefix \"Damage: \" is 8 characters long, and stoi stops at the first character after
    // the number. The comparison is 20 < 25, which fails if the two value lines are swapped or
    // both are written after the grade.
    EXPECT_LT(std::stoi(lines[1].substr(8)), std::stoi(lines[2].substr(8)));
}
