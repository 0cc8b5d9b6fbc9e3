/*
 * Covers the arithmetic over a group of stages: unit counts and finish-wave counts for the running
 * stage, experience for the whole group, and the list of distinct looks. Groups are built in
 * memory from small entries, given to Initialize with a starting index, and read back through the
 * getters. Bad indices and very large totals are checked as well.
 */
#include "battle/session/SubLevelsController.h"

#include "platform/base/Exceptions.h"

#include <gtest/gtest.h>

using namespace Veltrane::App;
using Veltrane::App::Scenes::Game::SubLevelsController;
using Veltrane::App::Scenes::Game::UnitSettings;

namespace {

// The defaults give an ordinary entry outside the finish wave with the zero skin, so a test spells
// out a flag or a skin just where it matters.
std::shared_ptr<UnitSettings> Entry(UnitType type, int32_t count, bool finish = false, SkinType skin = SkinType{}) {
    auto entry = std::make_shared<UnitSettings>();
    entry->UnitType = type;
    entry->Count = count;
    entry->IsFinishWave = finish;
    entry->SkinType = skin;
    return entry;
}

LevelData Stage(std::vector<std::shared_ptr<UnitSettings>> entries) {
    LevelData level;
    level.UnitSettings = std::move(entries);
    return level;
}

} // namespace

// The first stage has 10 + 4 = 14 units, 4 of them in the finish wave; after the step the second
// has 3 + 2 = 5, with 2. Experience is summed over both stages, whichever one is running.
TEST(SubLevels, CountsOfTheRunningStageAndTheGroupsExperience) {
    SubLevelsController stages;
    stages.Initialize(0, {Stage({Entry(UnitType::Default, 10), Entry(UnitType::BigGuy, 4, true)}),
                          Stage({Entry(UnitType::SnowMan, 3), Entry(UnitType::Default, 2, true)})});
    EXPECT_EQ(stages.LevelsCount(), 2);
    EXPECT_EQ(stages.GetLevelTotalUnitsCount(), 14);
    EXPECT_EQ(stages.GetFinishUnitsCount(), 4);
    // (10 x 1 + 4 x 3 + 3 x 2 + 2 x 1) x 100
    EXPECT_EQ(stages.GetTotalUnitsExperience(), 3000);
    stages.IncreaseSubLevel();
    EXPECT_EQ(stages.CurrentLevelIndex(), 1);
    EXPECT_EQ(stages.GetLevelTotalUnitsCount(), 5);
    EXPECT_EQ(stages.GetFinishUnitsCount(), 2);

    // The content's weights count the kinds the built-in table leaves at 0.
    InGameExperienceConfig weights;
    // With these weights the group gives (3 x 2 + 2 x 1) x 100 = 800. Without them the diggers
    // count for nothing and 2 x 1 x 100 = 200 is left.
    weights.UnitExperienceWeights = {{"Default", 1}, {"Digger", 2}};
    SubLevelsController diggers;
    diggers.Initialize(0, {Stage({Entry(UnitType::Digger, 3), Entry(UnitType::Default, 2)})});
    EXPECT_EQ(diggers.GetTotalUnitsExperience(&weights), 800);
    EXPECT_EQ(diggers.GetTotalUnitsExperience(), 200);
}

// Of the three entries just the 5 Default units remain. The ShowMan entry carries the finish flag,
// yet the finish count is 0, so the dropping applies to that count too and not merely to the
// total.
TEST(SubLevels, KindsThatNeverSpawnAreLeftOutOnceForEveryReader) {
    SubLevelsController stages;
    stages.Initialize(0, {Stage({Entry(UnitType::Default, 5), Entry(UnitType::WombOfEnemies, 3), Entry(UnitType::ShowMan, 2, true)})});
    EXPECT_EQ(stages.GetLevelTotalUnitsCount(), 5);
    EXPECT_EQ(stages.GetFinishUnitsCount(), 0);
    EXPECT_EQ(stages.GetTotalUnitsExperience(), 500);
    EXPECT_EQ(SubLevelsController::GetUniqueLevelData(stages.LevelsGroup()).size(), 1u);
}

TEST(SubLevels, UniqueLooksInStageOrderAndTheIndexMustLieWithin) {
    // Any value different from the default skin will do; it is derived from the default so that
    // the two cannot coincide.
    const SkinType other = static_cast<SkinType>(static_cast<int>(SkinType{}) + 1);
    std::vector<LevelData> group = {Stage({Entry(UnitType::Default, 1), Entry(UnitType::BigGuy, 1)}),
                                    Stage({Entry(UnitType::Default, 9), Entry(UnitType::Default, 1, false, other)})};
    // A look is a kind together with its skin. Four entries give three looks: Default, BigGuy, and
    // Default in the other skin, in order of first appearance.
    const auto unique = SubLevelsController::GetUniqueLevelData(group);
    ASSERT_EQ(unique.size(), 3u);
    EXPECT_EQ(unique[0]->Count, 1); // the first Default entry, not the later one of 9
    EXPECT_EQ(unique[2]->SkinType, other);

    SubLevelsController stages;
    // The group has two stages, so 0 and 1 are valid; 2 is the first index past the end and -1 the
    // first below the start.
    EXPECT_THROW(stages.Initialize(2, group), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(stages.Initialize(-1, group), Platform::ArgumentOutOfRangeException);
}

// One stage gives 7200 x 500 x 3 x 100 = 1.08e9, which still fits in 32 bits, so the overflow
// arises while the stages are added up. The sum has to be kept wider or capped on the way, not
// just checked per stage.
TEST(SubLevels, AGroupsExperienceSaturatesInsteadOfWrapping) {
    // 3 stages of 7 200 entries of 500 big guys: 3.24e9 points, over the 32-bit range.
    std::vector<LevelData> group;
    for (int stage = 0; stage < 3; ++stage) {
        std::vector<std::shared_ptr<UnitSettings>> entries;
        for (int i = 0; i < 7200; ++i) {
            entries.push_back(Entry(UnitType::BigGuy, 500));
        }
        group.push_back(Stage(std::move(entries)));
    }
    SubLevelsController stages;
    stages.Initialize(0, std::move(group));
    EXPECT_EQ(stages.GetTotalUnitsExperience(), INT32_MAX);
}
