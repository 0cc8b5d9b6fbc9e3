// The in-session experience curve and the experience weights of unit kinds.
#include "ConfigTestSupport.h"

#include "gamedata/experience/InGameExperienceConfig.h"
#include "gamedata/experience/UnitLevelExperienceExt.h"
#include "platform/base/Exceptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace Veltrane::App;
using GameDataTest::LogCapture;

namespace {

// Lists the running total at which each stage ends, so that a whole curve can be compared in one
// line.
std::vector<int32_t> Ends(const InGameExperienceConfig& curve) {
    std::vector<int32_t> ends;
    for (const auto& stage : curve.ExperienceStages()) {
        ends.push_back(stage.Value);
    }
    return ends;
}

TEST(ExperienceCurve, TwelveLevelsOfBaseOneSumToTheEnemiesExperience) {
    InGameExperienceConfig curve;
    LogCapture log;
    // The record takes base, percent, buffer and then the largest level, whereas the level JSON
    // names MaxLevel before Buffer.
    curve.Initialize({LevelExperienceData(1, 0.1f, 1.0f, 12)}, 40000);
    // The values are running totals: the second level costs 1300 - 500 = 800, and so does the
    // third.
    EXPECT_EQ(Ends(curve), (std::vector<int32_t>{500, 1300, 2100, 3100, 4600, 6700, 9500, 13100, 17600, 23231, 32823, 47675}));
    EXPECT_NEAR(curve.Growth(), 0.5485, 1e-4);
    for (size_t i = 0; i < curve.ExperienceStages().size(); ++i) {
        // StageNumber counts from 1, while the lookups below take and return positions counted
        // from 0.
        EXPECT_EQ(curve.ExperienceStages()[i].StageNumber, static_cast<int32_t>(i + 1));
    }
    EXPECT_TRUE(log.Texts().empty());

    // Stages touch without gap or overlap.
    struct Case {
        int32_t value;
        std::optional<int32_t> stage;
    };
    // A stage includes its end: 500 still belongs to stage 0 and 501 opens stage 1. Below 0 and
    // past the last end there is no stage, and the lookup gives nullopt instead of the nearest
    // one.
    for (const Case& c : {Case{0, 0}, Case{500, 0}, Case{501, 1}, Case{1300, 1}, Case{1301, 2}, Case{47675, 11}, Case{47676, std::nullopt},
                          Case{-1, std::nullopt}}) {
        EXPECT_EQ(curve.GetStageByValue(c.value), c.stage) << c.value;
    }
    EXPECT_EQ(curve.GetMinExpCount(0), 0);
    // One more than the end of the stage before, 32823.
    EXPECT_EQ(curve.GetMinExpCount(11), 32824);
    EXPECT_EQ(curve.GetMaxExpCount(11), 47675);
    EXPECT_EQ(curve.GetMaxExpCount(12), std::nullopt);
    // The log is checked before the last call to show that GetMaxExpCount past the end stays
    // silent, while GetMinExpCount writes the line expected below.
    EXPECT_TRUE(log.Texts().empty());
    EXPECT_EQ(curve.GetMinExpCount(12), std::nullopt);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Can't find 12 stage in InGameExperienceConfig"}));
}

TEST(ExperienceCurve, RecordsAreAveragedWithIntegerBaseAndTheLargestMaxLevel) {
    InGameExperienceConfig curve;
    curve.Initialize({LevelExperienceData(1, 0.1f, 1.0f, 12), LevelExperienceData(2, 0.3f, 0.5f, 14)}, 40000);
    EXPECT_EQ(curve.BaseLevelXp(), 100); // 3 div 2 = 1
    // (0.1 + 0.3) / 2; the buffer below is (1.0 + 0.5) / 2 in the same way, while MaxLevel takes
    // the larger of 12 and 14.
    EXPECT_FLOAT_EQ(curve.XpPerGroupLevelsPercent(), 0.2f);
    EXPECT_FLOAT_EQ(curve.Buffer(), 0.75f);
    EXPECT_EQ(curve.MaxLevel(), 14);
    EXPECT_EQ(curve.ExperienceStages().size(), 14u);

    // Initialising again replaces the earlier averages. Two equal records give the base of one,
    // which shows that bases are averaged and not added up.
    curve.Initialize({LevelExperienceData(1, 0.1f, 1.0f, 12), LevelExperienceData(1, 0.1f, 1.0f, 12)}, 40000);
    EXPECT_EQ(curve.BaseLevelXp(), 100);
}

TEST(ExperienceCurve, LevelsStayAboveTheMinimumKillsFloor) {
    // A target far below the floors: the growth goes to its low end and the floors decide.
    InGameExperienceConfig curve;
    LogCapture log;
    // The buffer shrinks the target to 40000 x 0.001 = 40, far less than the first level's floor
    // of 500 alone.
    curve.Initialize({LevelExperienceData(1, 0.0f, 0.001f, 13)}, 40000);
    const auto ends = Ends(curve);
    ASSERT_EQ(ends.size(), 13u);
    std::vector<int32_t> perLevel;
    for (size_t i = 0; i < ends.size(); ++i) {
        // Turns the running totals back into the cost of each level; the first has nothing before
        // it to subtract.
        perLevel.push_back(ends[i] - (i == 0 ? 0 : ends[i - 1]));
    }
    EXPECT_EQ(perLevel[0], 500);
    EXPECT_EQ(perLevel[1], 800);
    EXPECT_EQ(perLevel[10], 100);
    EXPECT_EQ(perLevel[12], 100);
}

// When no growth in the range meets the target, the nearer end is taken, -0.4 or 1.0, and the full
// number of stages is still built. The curve therefore stays usable, as the lookup of value 0
// shows.
TEST(ExperienceCurve, AnUnbracketedTargetIsLoggedAndTheTableStillBuilt) {
    struct Case {
        const char* what;
        LevelExperienceData record;
        int32_t total;
        double growth;
        size_t stages;
    };
    const std::vector<Case> cases = {
        {"one level never depends on the growth", LevelExperienceData(1, 0.1f, 1.0f, 1), 40000, -0.4, 1},
        {"a target above every sum takes the high end", LevelExperienceData(1, 0.1f, 1.0f, 3), 10'000'000, 1.0, 3},
        {"a target below every sum takes the low end", LevelExperienceData(50, 0.1f, 1.0f, 3), 10, -0.4, 3},
    };
    for (const Case& c : cases) {
        InGameExperienceConfig curve;
        LogCapture log;
        curve.Initialize({c.record}, c.total);
        EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Root not bracketed; adjust left/right."})) << c.what;
        // Compared exactly, because the growth is the end of the range itself and not the result
        // of a search.
        EXPECT_EQ(curve.Growth(), c.growth) << c.what;
        EXPECT_EQ(curve.ExperienceStages().size(), c.stages) << c.what;
        EXPECT_EQ(curve.GetStageByValue(0), 0) << c.what;
    }
    EXPECT_THROW(InGameExperienceConfig::FindGrowthP(100, 0.1, 5, 1, 1, 40000, 1e-6, 200), Platform::ArgumentException);
}

TEST(ExperienceCurve, NoRecordsGiveNoStages) {
    InGameExperienceConfig curve;
    // Fills the curve first, so the test shows that an empty list clears the old stages. The log
    // is captured from after this call.
    curve.Initialize({LevelExperienceData(1, 0.1f, 1.0f, 12)}, 40000);
    LogCapture log;
    curve.Initialize({}, 40000);
    EXPECT_TRUE(curve.ExperienceStages().empty());
    EXPECT_EQ(curve.GetStageByValue(0), std::nullopt);
    EXPECT_EQ(curve.GetMaxExpCount(0), std::nullopt);
    ASSERT_EQ(log.Texts().size(), 1u);
    EXPECT_NE(log.Texts()[0].find("no experience data"), std::string::npos);
}

TEST(ExperienceCurve, WeightsOfUnitKinds) {
    struct Case {
        UnitType unit;
        int32_t weight;
    };
    // No content is read here, so these are the weights the code has by itself. The shipped
    // config, by contrast, gives diggers a weight of 2.
    LogCapture log;
    const std::vector<Case> cases = {
        {UnitType::Default, 1}, {UnitType::SnowMan, 2}, {UnitType::HelmetMan, 2},    {UnitType::ToxicMan, 2},
        {UnitType::BigGuy, 3},  {UnitType::None, 0},    {UnitType::Bomberman, 0},    {UnitType::WombOfEnemies, 0},
        {UnitType::Digger, 0},  {UnitType::ShowMan, 0}, {UnitType::HelmetDigger, 0},
    };
    size_t unweighted = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(UnitLevelExperienceExt::ToUnitLevelExperienceWeight(c.unit), c.weight) << Platform::Enums::ToString(c.unit);
        EXPECT_EQ(InGameExperienceConfig{}.CalcXpPerEnemy(c.unit), c.weight * 100);
        // A kind of weight 0 is asked about twice, directly and through CalcXpPerEnemy, and logs
        // both times: 6 such kinds make 12 lines.
        unweighted += c.weight == 0 ? 2 : 0;
    }
    // Each unweighted kind is logged, once per question.
    EXPECT_EQ(log.Texts().size(), unweighted);
    // 11 and -1 lie just outside the kinds numbered 0 to 10. Such a number throws, unlike a known
    // kind without a weight, which gives 0 and a log line.
    for (int32_t value : {11, -1, 104}) {
        try {
            UnitLevelExperienceExt::ToUnitLevelExperienceWeight(static_cast<UnitType>(value));
            // Reached when nothing was thrown; without it a missing exception would go unnoticed.
            ADD_FAILURE() << value;
        } catch (const Platform::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(std::string(e.what()), "unitType: " + std::to_string(value));
        }
    }
}

} // namespace
