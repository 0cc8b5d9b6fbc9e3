/*
 * Checks how a stage's enemies become the coins, experience, diamonds and scrolls paid after a
 * battle. The static Roll is tried on its own with a definition, a table and a seed or generator,
 * and the same seed has to give the same reward. The controller tests go through the Rewards
 * fixture: Initialize takes the stages and a seed kept in the progress data, and GetRewards then
 * hands out the win or the lose list. A test that wants a given seed must put it into the progress
 * before Initialize, since a missing one is taken from the clock.
 */
#include "battle/rewards/SessionRewardsController.h"

#include "platform/base/Clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Veltrane::App;
using namespace Veltrane::App::Scenes::Game;

namespace {

// Rewards depend on kind and count in these tests; speed and health are filler, so an entry is
// complete.
std::shared_ptr<UnitSettings> Entry(UnitType type, int32_t count) {
    auto entry = std::make_shared<UnitSettings>();
    entry->UnitType = type;
    entry->Count = count;
    entry->Speed = 1;
    entry->Health = 10;
    return entry;
}

LevelData Stage(std::vector<std::shared_ptr<UnitSettings>> entries) {
    LevelData level;
    level.UnitSettings = std::move(entries);
    return level;
}

// The controller is declared last, so it is destroyed before the clock and the data it was
// constructed with.
struct Rewards {
    Platform::FakeClock clock{Platform::DateTime(2026, 1, 2, 3, 4, 5, Platform::DateTimeKind::Utc)};
    std::shared_ptr<LevelProgressData> progress = std::make_shared<LevelProgressData>();
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    std::shared_ptr<PlayerExperienceConfig> levels = std::make_shared<PlayerExperienceConfig>();
    std::shared_ptr<PlayerExperienceServant> playerExperience = std::make_shared<PlayerExperienceServant>();
    std::shared_ptr<RewardsConfig> config = std::make_shared<RewardsConfig>();
    SessionRewardsController controller;

    Rewards() {
        // The stages are filled in before OnLoaded, and the experience servant is constructed
        // before the controller receives it.
        levels->ExperienceStages = {{0, 100}, {1, 200}};
        levels->OnLoaded();
        playerExperience->Construct(levels, player);
        config->RewardTable.Link(std::make_shared<RewardTable>());
        controller.Construct(std::make_shared<GameData>(), progress, playerExperience, nullptr, config, clock);
    }
};

} // namespace

TEST(SessionRewards, TenDefaultsAndTwoBigGuysRollTheTableAmountsIn24Draws) {
    // A default-made table already holds rows: a Grunt pays 10 coins and 12 experience, an Elite
    // 13 and 15. So 10 Grunts and 2 Elites give 100 + 26 = 126 coins and 120 + 30 = 150
    // experience, whatever the seed.
    const RewardTable table;
    LevelDefinition definition;
    definition.Enemies = {{UnitDifficultType::Grunt, 10}, {UnitDifficultType::Elite, 2}};
    for (int32_t seed : {1, 7, -5, 123456789}) {
        SCOPED_TRACE(seed);
        // A negative seed wraps on the cast, -5 becoming 4294967291; the reference generator below
        // must be seeded by the same cast.
        Platform::Random random(static_cast<uint32_t>(seed));
        const PreRolledReward rolled = SessionRewardsController::Roll(definition, table, random);
        EXPECT_EQ(rolled.Coins, 126);
        EXPECT_EQ(rolled.Experience, 150);

        // The same draws by hand: diamond, scroll per unit, Grunt rows first.
        Platform::Random reference(static_cast<uint32_t>(seed));
        // Experience comes first in this initializer and coins second; the two zeros are the
        // diamonds and scrolls counted below.
        PreRolledReward expected{150, 126, 0, 0};
        for (int i = 0; i < 12; ++i) {
            const RewardProfile& row = table[i < 10 ? UnitDifficultType::Grunt : UnitDifficultType::Elite];
            // The draw is made whether or not it wins, so 12 units use 12 x 2 = 24 draws and a
            // changed order would shift each later result.
            expected.Diamonds += reference.NextDouble() < row.CrystalChance ? 1 : 0;
            expected.Scrolls += reference.NextDouble() < row.CardChance ? 1 : 0;
        }
        EXPECT_EQ(rolled, expected);
        // Both generators must now stand at the same place, which shows up a draw too many or too
        // few even when the rewards agree.
        EXPECT_EQ(random.NextUInt64(), reference.NextUInt64()) << "24 draws, no more";
        EXPECT_EQ(SessionRewardsController::Roll(definition, table, seed), rolled);
    }
}

TEST(SessionRewards, TheWrittenOutGeneratorReplaysASavedSeed) {
    // Pinned: a saved seed must pay the same after an update of the game.
    RewardTable table;
    // Both chances are one half, so 40 units average 20 diamonds; the bounds of 5 and 35 below
    // leave wide room around that.
    table.Profiles = {{UnitDifficultType::Grunt, 1, 1, 0.5f, 0.5f}};
    table.OnLoaded();
    LevelDefinition definition;
    definition.Enemies = {{UnitDifficultType::Grunt, 40}};
    const PreRolledReward rolled = SessionRewardsController::Roll(definition, table, 20260101);
    const PreRolledReward again = SessionRewardsController::Roll(definition, table, 20260101);
    EXPECT_EQ(rolled, again);
    EXPECT_GT(rolled.Diamonds, 5);
    EXPECT_LT(rolled.Diamonds, 35);
    // Coins and experience are fixed by the counts, so the difference has to come from the
    // diamonds or scrolls.
    EXPECT_NE(SessionRewardsController::Roll(definition, table, 20260102), rolled);
}

TEST(SessionRewards, EveryKindThatSpawnsHasAClass) {
    // An empty difficult means the kind has no class and so no reward row.
    struct Case {
        UnitType type;
        std::optional<UnitDifficultType> difficult;
    };
    const std::vector<Case> cases{
        {UnitType::Default, UnitDifficultType::Grunt},
        {UnitType::SnowMan, UnitDifficultType::Grunt},
        {UnitType::ToxicMan, UnitDifficultType::Grunt},
        {UnitType::Bomberman, UnitDifficultType::Grunt},
        {UnitType::Digger, UnitDifficultType::Grunt},
        {UnitType::HelmetMan, UnitDifficultType::Elite},
        {UnitType::BigGuy, UnitDifficultType::Elite},
        {UnitType::ShowMan, UnitDifficultType::Elite},
        {UnitType::HelmetDigger, UnitDifficultType::Elite},
        {UnitType::WombOfEnemies, std::nullopt},
        {UnitType::None, std::nullopt},
        {static_cast<UnitType>(42), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(UnitDifficultExt::ToUnitDifficultType(c.type), c.difficult);
    }
}

TEST(SessionRewards, TheWinListSkipsZerosAndAlwaysPaysPlayerExperienceTheLoseListIsFixed) {
    Rewards rewards;
    // Both stages go into one roll: three Grunts and one Elite. The two WombOfEnemies have no
    // class and add nothing to the sums.
    rewards.controller.Initialize(
        {Stage({Entry(UnitType::Default, 3)}), Stage({Entry(UnitType::HelmetDigger, 1), Entry(UnitType::WombOfEnemies, 2)})});
    // No seed was saved, so Initialize took the clock's seconds and stored them in the progress
    // for a later start.
    ASSERT_TRUE(rewards.progress->RewardSeed.has_value());
    EXPECT_EQ(*rewards.progress->RewardSeed, static_cast<int32_t>(rewards.clock.UtcNow().ToUnixSeconds()));

    const auto& win = rewards.controller.GetRewards(true);
    // Diamonds and scrolls are listed just when the roll gave some, so the length varies and the
    // last entry is reached with back().
    ASSERT_GE(win.size(), 3u);
    EXPECT_EQ(win[0], Reward(CurrenciesType::Coins, 3 * 10 + 13));
    EXPECT_EQ(win[1], Reward(CurrenciesType::Experience, 3 * 12 + 15));
    EXPECT_EQ(win.back(), Reward(CurrenciesType::PlayerExperience, 100));
    for (const Reward& reward : win) {
        EXPECT_GE(reward.Quantity, 1);
    }
    EXPECT_EQ(&rewards.controller.GetRewards(true), &win) << "the list itself";
    EXPECT_EQ(rewards.controller.GetRewards(false),
              (std::vector<Reward>{{CurrenciesType::Coins, 50}, {CurrenciesType::Experience, 70}, {CurrenciesType::PlayerExperience, 20}}));
}

TEST(SessionRewards, ASavedSeedRollsTheSameOnEveryStart) {
    Rewards first;
    first.progress->RewardSeed = 99;
    // 200 units make 400 draws, which gives two unlike seeds many places to differ.
    const auto group = std::vector{Stage({Entry(UnitType::Default, 200)})};
    first.controller.Initialize(group);
    Rewards second;
    second.progress->RewardSeed = 99;
    second.controller.Initialize(group);
    EXPECT_EQ(first.controller.GetRewards(true), second.controller.GetRewards(true));
    // A seed that is already there is kept and not replaced by the clock's.
    EXPECT_EQ(*second.progress->RewardSeed, 99);
}
