/*
 * Draws level-up offers many times and checks the rules that must hold whatever the random source
 * picks, rather than fixed results. Generate hands stand-alone owned abilities to the battle's
 * offer generator, checks the panel rows and sorts the offers into new passive, new active and
 * next grade. ExpectWellFormed then checks one set of offers against the same owned list. No test
 * takes an offered card, so the owned list keeps the slots and grades the test gave it. Unlocked
 * cells and level weights go in through the callback given to AbilitiesBattle.
 */
#include "tests/battle/abilities/AbilitiesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace BattleTest;

namespace {

// A plain owned ability whose type and grade a test sets directly, so any mix of slots and grades
// can be tried without playing up to it.
struct Owned final : IAbilityController {
    using Type = ::Veltrane::App::AbilityType;
    // The alias is needed because the method AbilityType hides the enum of the same name inside
    // this struct.
    Owned(Type type, int32_t grade) : type(type), grade(grade) {}
    Type AbilityType() const override { return type; }
    int32_t Grade() const override { return grade; }
    bool UpdateGrade(const SessionAbilitiesUpgradingData& data) override {
        grade = data.Grade;
        return true;
    }
    ::Veltrane::App::AbilityType type;
    int32_t grade;
};

// One set of offers with its tally. An offer falls under exactly one of the three counts, so they
// add up to offers.size().
struct Draw {
    std::vector<SessionAbilitiesUpgradingData> offers;
    int newPassive = 0, newActive = 0, next = 0;
};

// Runs one draw for the given owned abilities. The EXPECT checks on the rows run on every call, so
// each test that draws also tests the panel data.
Draw Generate(AbilitiesBattle& battle, std::vector<Owned>& owned) {
    std::vector<IAbilityController*> current;
    // These pointers lead into the caller's vector, which must not grow or shrink while the
    // generator uses them. They are dropped on return.
    for (Owned& o : owned) current.push_back(&o);
    std::map<AbilityActionType, std::vector<SessionSelectedAbilitiesData>> rows;
    Draw draw;
    battle.Offers().GenerateData(current, rows, draw.offers);
    // The panel rows: every owned ability under its kind, in the order given, with its collector.
    size_t rowCount = 0;
    for (const auto& [kind, list] : rows) {
        for (const auto& row : list) {
            EXPECT_EQ(AbilityUtils::IsPassiveAbility(row.AbilityType), kind == AbilityActionType::Passive);
            EXPECT_TRUE(row.SessionCollector && row.SessionCollector->IsValidCollector(row.AbilityType));
            EXPECT_EQ(row.MaxGrade, battle.content.grades->GetMaxGrade(row.AbilityType));
            EXPECT_EQ(row.SessionUpgradeAbilityConfig, battle.content.grades->GetAbilitySettings(row.AbilityType, row.Grade));
        }
        rowCount += list.size();
    }
    // Both kinds have an entry even when nothing is owned, so an empty list of rows is expected
    // there rather than a missing key.
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(rowCount, owned.size());
    for (const auto& offer : draw.offers) {
        // Ownership is tested first: an owned passive ability counts as a next grade, not as a new
        // passive one.
        const bool isOwned = std::any_of(owned.begin(), owned.end(), [&](const Owned& o) { return o.type == offer.AbilityType; });
        if (isOwned) {
            ++draw.next;
        } else if (AbilityUtils::IsPassiveAbility(offer.AbilityType)) {
            ++draw.newPassive;
        } else {
            ++draw.newActive;
        }
    }
    return draw;
}

// What every offer set must be: at most three, no type twice, passives first, no maxed ability,
// grades one past the owned ones.
void ExpectWellFormed(const Draw& draw, const std::vector<Owned>& owned, const SessionUpgradeAbilitiesConfig& grades) {
    EXPECT_LE(draw.offers.size(), 3u);
    std::set<AbilityType> seen;
    bool activeSeen = false;
    for (const auto& offer : draw.offers) {
        EXPECT_TRUE(seen.insert(offer.AbilityType).second) << "twice: " << ConfigLookup::KeyText(offer.AbilityType);
        const bool passive = AbilityUtils::IsPassiveAbility(offer.AbilityType);
        EXPECT_FALSE(passive && activeSeen) << "a passive card after an active one";
        // Stays true once an active card has been met, so the order passive, active, passive fails
        // on its third card.
        activeSeen = activeSeen || !passive;
        // A type that is not in the owned list must come at grade 1. An ability owned at grade 1
        // must come at grade 2.
        int32_t expectedGrade = 1;
        for (const Owned& o : owned) {
            if (o.type == offer.AbilityType) {
                EXPECT_LT(o.grade, grades.GetMaxGrade(o.type)) << "maxed offered";
                expectedGrade = o.grade + 1;
            }
        }
        EXPECT_EQ(offer.Grade, expectedGrade);
        ASSERT_NE(offer.Collector, nullptr);
        EXPECT_TRUE(offer.Collector->IsValidCollector(offer.AbilityType));
    }
}

// Fills the three passive and three active slots. The order matters to callers: the passives are
// first, pop_back removes HyperAttack, and indexes 0 and 4 are DamageReflection and Freeze. The
// fixture's last grade for these six is 2, so passing 2 gives a fully maxed set.
std::vector<Owned> ThreeAndThree(int32_t grade = 1) {
    return {{AbilityType::DamageReflection, grade}, {AbilityType::AcceleratedExperience, grade},
            {AbilityType::AdditionalDamage, grade}, {AbilityType::FireBall, grade},
            {AbilityType::Freeze, grade},           {AbilityType::HyperAttack, grade}};
}

} // namespace

TEST(LevelUpOffers, SlotsDecideBetweenNewAbilitiesAndNextGrades) {
    constexpr int Rounds = 60;
    {
        SCOPED_TRACE("nothing owned: three new abilities");
        AbilitiesBattle battle;
        std::vector<Owned> owned;
        for (int i = 0; i < Rounds; ++i) {
            Draw draw = Generate(battle, owned);
            ExpectWellFormed(draw, owned, *battle.content.grades);
            EXPECT_EQ(draw.newPassive + draw.newActive, 3);
        }
    }
    {
        SCOPED_TRACE("3 passive and 2 active owned: new actives only, a next grade when two");
        AbilitiesBattle battle;
        std::vector<Owned> owned = ThreeAndThree();
        // Dropping the last active ability frees one active slot while the passive slots stay
        // full.
        owned.pop_back();
        std::set<int> newCounts;
        for (int i = 0; i < Rounds; ++i) {
            Draw draw = Generate(battle, owned);
            ExpectWellFormed(draw, owned, *battle.content.grades);
            EXPECT_EQ(draw.newPassive, 0);
            EXPECT_EQ(draw.newActive + draw.next, 3);
            newCounts.insert(draw.newActive);
        }
        // The set must hold both values and no other: some rounds give three new actives, some
        // give two and one next grade. A single round could not show this, hence the repeated
        // draws.
        EXPECT_EQ(newCounts, (std::set<int>{2, 3}));
    }
    {
        SCOPED_TRACE("all six slots full: next grades only, fewer as abilities max out");
        AbilitiesBattle battle;
        std::vector<Owned> owned = ThreeAndThree();
        for (int i = 0; i < Rounds; ++i) {
            Draw draw = Generate(battle, owned);
            ExpectWellFormed(draw, owned, *battle.content.grades);
            EXPECT_EQ(draw.next, 3);
        }
        std::vector<Owned> twoLeft = ThreeAndThree(2);
        // With the other four at their last grade, DamageReflection and Freeze are the two that
        // can still grow, so the set shrinks to two cards instead of being padded.
        twoLeft[0].grade = 1;
        twoLeft[4].grade = 1;
        Draw two = Generate(battle, twoLeft);
        ExpectWellFormed(two, twoLeft, *battle.content.grades);
        EXPECT_EQ(two.next, 2);
        std::vector<Owned> maxed = ThreeAndThree(2);
        EXPECT_TRUE(Generate(battle, maxed).offers.empty());
    }
    {
        SCOPED_TRACE("both extra cells unlocked: two or three new of both kinds");
        AbilitiesBattle battle([](AbilitiesContent& c) {
            // One more cell of each kind reopens the choice of new abilities although three of
            // each are owned.
            c.progress->IsAdditionalActiveAbilityUnlock = true;
            c.progress->IsAdditionalPassiveAbilityUnlock = true;
        });
        std::vector<Owned> owned = ThreeAndThree();
        std::set<int> newCounts;
        int passives = 0, actives = 0;
        for (int i = 0; i < Rounds; ++i) {
            Draw draw = Generate(battle, owned);
            ExpectWellFormed(draw, owned, *battle.content.grades);
            newCounts.insert(draw.newPassive + draw.newActive);
            passives += draw.newPassive;
            actives += draw.newActive;
        }
        EXPECT_EQ(newCounts, (std::set<int>{2, 3}));
        // Summed over all rounds, because one draw may well hold new abilities of a single kind.
        EXPECT_GT(passives, 0);
        EXPECT_GT(actives, 0);
    }
}

TEST(LevelUpOffers, TheSameSeedGivesTheSameOffers) {
    auto offersOf = [](uint64_t seed) {
        AbilitiesBattle battle;
        // The generator draws from the battle's own random source, so it has to be replaced before
        // the first draw.
        battle.random = Platform::Random(seed);
        std::vector<Owned> owned;
        std::vector<AbilityType> types;
        // Five draws of up to three cards give a longer sequence to compare, so different seeds
        // are less likely to agree by chance.
        for (int i = 0; i < 5; ++i) {
            for (const auto& offer : Generate(battle, owned).offers) types.push_back(offer.AbilityType);
        }
        return types;
    };
    EXPECT_EQ(offersOf(11), offersOf(11));
    EXPECT_NE(offersOf(11), offersOf(12));
}

TEST(LevelUpOffers, LevelWeightsMergeOverTheDefaultsAndNeverThrow) {
    // Builds a content callback that puts the given weights on the second of two levels. A table
    // passed as nullopt is left unset on that level, so its defaults stay in force.
    auto withWeights = [](std::optional<AbilitiesWeightData::AbilityWeights> weights,
                          std::optional<AbilitiesWeightData::ActionWeights> actions) {
        // Captured by value, since the callback is used after the arguments of withWeights are
        // gone.
        return [weights, actions](AbilitiesContent& c) {
            LevelData plain;
            LevelData weighted;
            if (weights) weighted.AbilitiesWeightData.AbilitiesWeights.emplace(*weights);
            if (actions) weighted.AbilitiesWeightData.AbilitiesActionWeights.emplace(*actions);
            c.stages->Initialize(0, {plain, weighted});
        };
    };
    {
        SCOPED_TRACE("a level naming one ability: the others keep their default weight");
        AbilitiesBattle battle(withWeights(AbilitiesWeightData::AbilityWeights{{AbilityType::Saw, 50}}, std::nullopt));
        const auto& weights = *battle.Offers().Weights().AbilitiesWeights;
        EXPECT_EQ(weights.at(AbilityType::Saw), 50);
        // 10 is the default for an ability the level does not name, and 70 below is the default
        // for the passive kind, as no kind weights were given.
        EXPECT_EQ(weights.at(AbilityType::FireBall), 10);
        EXPECT_EQ(battle.Offers().Weights().AbilitiesActionWeights->at(AbilityActionType::Passive), 70);
    }
    {
        SCOPED_TRACE("zero weights are never offered; all zero offers nothing new");
        AbilitiesBattle::Adjust zeroPassives = withWeights(
            [] {
                AbilitiesWeightData::AbilityWeights w;
                // Each passive ability is written out as zero, because one left out of the table
                // would fall back to its default weight.
                for (AbilityType t : AbilityUtils::PassiveAbilities()) w[t] = 0;
                return w;
            }(),
            AbilitiesWeightData::ActionWeights{{AbilityActionType::Active, 0}, {AbilityActionType::Passive, 0}});
        AbilitiesBattle battle(zeroPassives);
        std::vector<Owned> owned;
        for (int i = 0; i < 30; ++i) {
            Draw draw = Generate(battle, owned);
            EXPECT_EQ(draw.newPassive, 0);
            // Both kind weights are zero here, yet three active cards still come: the abilities'
            // own weights decide whether something can be offered.
            EXPECT_EQ(draw.newActive, 3);
        }
        AbilitiesBattle none(withWeights(
            [] {
                AbilitiesWeightData::AbilityWeights w;
                for (AbilityType t : AbilityUtils::PassiveAbilities()) w[t] = 0;
                for (AbilityType t : AbilityUtils::ActiveAbilities()) w[t] = 0;
                return w;
            }(),
            std::nullopt));
        // With no ability left to draw and nothing owned to raise, the result is an empty set, not
        // an exception.
        EXPECT_TRUE(Generate(none, owned).offers.empty());
    }
}

TEST(LevelUpOffers, AnAbilityWithoutGradeRecordsIsNeverOffered) {
    AbilitiesBattle battle; // the saw has no grade records in the fixture
    std::vector<Owned> owned;
    // One draw shows three cards at most and could miss the saw by chance, so many are made.
    for (int i = 0; i < 60; ++i) {
        for (const auto& offer : Generate(battle, owned).offers) {
            EXPECT_NE(offer.AbilityType, AbilityType::Saw);
        }
    }
}
