/*
 * Checks how much experience completing a stage is worth, and the experience range each level
 * covers. Most cases build a config from level records and brackets, put the player on a stage and
 * compare the servant's answer with a worked figure.
 */
#include "meta/PlayerExperienceServant.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Veltrane::App;

namespace {

struct Levels {
    std::shared_ptr<PlayerExperienceConfig> config = std::make_shared<PlayerExperienceConfig>();
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    PlayerExperienceServant servant;

    Levels(std::vector<PlayerExperienceStage> stages, std::vector<StageBracket> brackets) {
        config->ExperienceStages = std::move(stages);
        config->stageBrackets = std::move(brackets);
        // OnLoaded follows the filling of the lists, and the servant gets the config after that.
        config->OnLoaded();
        servant.Construct(config, player);
    }
    int64_t At(int32_t stage) {
        // The experience part is left at 0, since the cases differ by stage alone.
        player->PlayerExperienceState.Value(ExperienceState{stage, 0});
        return servant.GetCompletionXp();
    }
};

} // namespace

TEST(PlayerExperienceServant, CompletionXpSharesTheLevelSpanOverItsBracketInFives) {
    // Spans: 100, 150, 262, 25, then the top level.
    Levels levels({{0, 100}, {1, 200}, {2, 350}, {3, 612}, {4, 637}}, {{0, 1}, {1, 2}, {2, 4}});
    struct Case {
        int32_t stage;
        int64_t xp;
    };
    // 100/1/5 = 20 -> 100; 150/2/5 = 15 -> 75; 262/4/5 = 13.1 -> 65; 25/4/5 = 1.25 -> 5; the top
    // level, and a stage past it, give 0.
    const std::vector<Case> cases{{0, 100}, {1, 75}, {2, 65}, {3, 5}, {4, 0}, {9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        EXPECT_EQ(levels.At(c.stage), c.xp);
    }
}

TEST(PlayerExperienceServant, HalvesRoundToEvenAndABracketOfNoLevelsCountsOne) {
    // 25/2/5 = 2.5 -> 2 -> 10; 35/2/5 = 3.5 -> 4 -> 20.
    Levels halves({{0, 100}, {1, 125}, {2, 160}}, {{0, 2}});
    EXPECT_EQ(halves.At(0), 10);
    EXPECT_EQ(halves.At(1), 20);
    Levels none({{0, 100}, {1, 150}}, {{0, 0}});
    // A target of 0 is taken as 1, which keeps the division defined: 50/1/5 = 10, times five is
    // 50.
    EXPECT_EQ(none.At(0), 50);
}

TEST(PlayerExperienceConfig, StageRangesFollowOneAnother) {
    PlayerExperienceConfig config;
    config.ExperienceStages = {{0, 100}, {1, 250}};
    config.OnLoaded();
    EXPECT_EQ(config.GetMinExpCount(0), 0);
    EXPECT_EQ(config.GetMaxExpCount(0), 100);
    // A minimum is the previous maximum plus one, so no value belongs to two stages.
    EXPECT_EQ(config.GetMinExpCount(1), 101);
    EXPECT_EQ(config.GetMaxExpCount(1), 250);
    EXPECT_EQ(config.GetMinExpCount(2), std::nullopt);
}

TEST(PlayerExperienceServant, CompletionXpOfTheWorkedExamples) {
    struct Case {
        int64_t delta;
        int32_t target;
        int64_t xp;
    };
    // 1000/8/5 = 25; 1000/3/5 = 66.67 -> 67; 150/4/5 = 7.5 -> 8; 250/4/5 = 12.5 -> 12.
    for (const Case& c : std::vector<Case>{{1000, 8, 125}, {1000, 3, 335}, {150, 4, 40}, {250, 4, 60}}) {
        SCOPED_TRACE(c.delta);
        // The second record lies delta above the first, which makes delta the span of level 0.
        Levels levels({{0, 100}, {1, 100 + c.delta}}, {{0, c.target}});
        EXPECT_EQ(levels.At(0), c.xp);
    }
}
