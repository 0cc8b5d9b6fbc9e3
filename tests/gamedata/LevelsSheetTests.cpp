// The levels tab: rows into levels and groups, and the groups into level files the loader reads.
#include "ConfigTestSupport.h"
#include "SheetTestSupport.h"

#include "gamedata/sheets/LevelsConfig.h"
#include "platform/crypto/Sha256.h"
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace Veltrane::App;
using GameDataTest::LogCapture;
using GameDataTest::SheetFailure;

namespace {

UnitsConfig Units() {
    UnitsConfig units;
    Platform::Json::Populate(units, R"({"DefaultUnitSettings": [{"SkinType": 1}, {"SkinType": 2}]})");
    return units;
}

// A unit row: usable unit columns and blank carried cells, with `extra` over them.
SheetRow Row(std::vector<SheetCell> extra, std::string key = "row") {
    const std::vector<SheetCell> base = {{"level", ""},           {"levels_group", ""}, {"wave", ""},     {"unit_type", "default"},
                                         {"skin_type", "skin_2"}, {"count", "3"},       {"speed", "1.5"}, {"damage", "4"},
                                         {"health", "20"}};
    std::vector<SheetCell> cells = GameDataTest::Overlaid(base, extra);
    return SheetRow{std::move(key), std::move(cells)};
}

struct Fixture {
    UnitsConfig units = Units();
    LevelsConfig config;
    Fixture() {
        config.UnitsConfig = &units;
        config.Prepare();
    }
};

TEST(LevelsSheet, CarriedCellsGroupRowsIntoLevelsAndGroups) {
    Fixture f;
    f.config.DeserializeFromTableRow(Row({{"level", "1"}, {"levels_group", "1"}, {"wave", "1"}, {"spawn_delay_ranges", "2, 1.5"}}));
    f.config.DeserializeFromTableRow(Row({}));
    f.config.DeserializeFromTableRow(Row({{"speed", "0.75"}}));
    f.config.DeserializeFromTableRow(Row({{"level", "2"}, {"wave", "2"}, {"density", "2;3;5"}}));
    f.config.DeserializeFromTableRow(Row({{"level", "3"}, {"levels_group", "2"}, {"wave", "1"}}));
    ASSERT_EQ(f.config.LevelGroupSettingsList.size(), 2u);
    const auto& first = f.config.LevelGroupSettingsList[0];
    EXPECT_EQ(first.GroupNumber, 1);
    ASSERT_EQ(first.LevelsData.size(), 2u);
    ASSERT_EQ(first.LevelsData[0].UnitSettings.size(), 3u);
    for (const auto& unit : first.LevelsData[0].UnitSettings) {
        EXPECT_EQ(unit->WaveNumber, 1);
        EXPECT_FALSE(unit->IsFinishWave);
    }
    EXPECT_FLOAT_EQ(first.LevelsData[0].UnitSettings[2]->Speed, 0.75f);
    EXPECT_EQ(first.LevelsData[0].SpawnDelayRanges, (std::vector<float>{2.0f, 1.5f}));
    EXPECT_EQ(first.LevelsData[1].SpawnDensityRanges, (std::vector<int32_t>{2, 3, 5}));
    EXPECT_TRUE(first.LevelsData[1].SpawnDelayRanges.empty());
    EXPECT_EQ(first.LevelsData[1].UnitSettings.at(0)->WaveNumber, 2);
    EXPECT_EQ(f.config.LevelGroupSettingsList[1].GroupNumber, 2);
    EXPECT_EQ(f.config.LevelGroupSettingsList[1].LevelsData.size(), 1u);
}

TEST(LevelsSheet, LevelWideCellsReadInvariantlyOrFailTheRow) {
    struct Case {
        std::string column;
        std::string cell;
        std::optional<std::string> failure;
    };
    const std::vector<Case> cases = {
        {"level_experience_data", "(2; 0.25; 1.1; 15)", std::nullopt},
        {"level_experience_data", "(2; 0,25; 1.1; 15)", "level_experience_data: Can't parse level_experience_data "},
        {"level_experience_data", "(2; 0.25; 1.1)", "level_experience_data: Can't parse level_experience_data "},
        {"abilities_weights", "freeze:10|saw:3", std::nullopt},
        {"abilities_weights", "freeze:10|saw:3|bad", std::nullopt},
        {"abilities_weights", "freeze:10|freeze:3", "abilities_weights: Ability named twice: freeze"},
        {"abilities_weights", "freeze:ten", "abilities_weights: Can't parse abilities_weights "},
        {"ability_action_type_weights", "(3; 7)", std::nullopt},
        {"ability_action_type_weights", "(3)", "ability_action_type_weights: Can't parse ability_action_type_weights "},
        {"spawn_delay_ranges", "1.5, 2", std::nullopt},
        {"spawn_delay_ranges", "1,5", std::nullopt},
        {"spawn_delay_ranges", "1.5x", "spawn_delay_ranges: Can't parse spawn_delay_ranges "},
        {"density", "1.5", "density: Can't parse density "},
        {"speed", "1,5", "speed: Can't parse speed"},
        {"speed", "fast", "speed: Can't parse speed"},
        {"count", "", "count: Can't parse count"},
        {"health", "12abc", "health: Can't parse health"},
        {"level", "one", "level: Can't parse level "},
        {"unit_type", "", "unit_type: Can't parse text unit_type "},
        {"skin_type", "", "skin_type: Can't parse text skin_type "},
    };
    for (const auto& c : cases) {
        Fixture f;
        const auto failure = SheetFailure([&] {
            f.config.DeserializeFromTableRow(Row({{"level", "1"}, {"levels_group", "1"}, {"wave", "1"}, {c.column, c.cell}}));
        });
        EXPECT_EQ(failure, c.failure) << c.column << " " << c.cell;
        EXPECT_EQ(f.config.LevelGroupSettingsList.size(), c.failure ? 0u : 1u) << c.cell;
    }
    // A missing carried column fails; a failed row leaves the carried values as they were.
    Fixture f;
    SheetRow noWave = Row({{"level", "1"}, {"levels_group", "1"}});
    std::erase_if(noWave.Cells, [](const SheetCell& cell) { return cell.ColumnName == "wave"; });
    EXPECT_EQ(SheetFailure([&] { f.config.DeserializeFromTableRow(noWave); }), "wave: Can't parse wave ");
    EXPECT_TRUE(f.config.LevelGroupSettingsList.empty());
}

TEST(LevelsSheet, LevelWideValuesLandOnTheLevel) {
    Fixture f;
    LogCapture log;
    f.config.DeserializeFromTableRow(Row({{"level", "1"},
                                          {"levels_group", "1"},
                                          {"wave", "1"},
                                          {"level_experience_data", "(2; 0.25; 1.1; 15)"},
                                          {"abilities_weights", "freeze:10|saw:3|bad"},
                                          {"ability_action_type_weights", "(3; 7)"},
                                          {"spawn_delay_ranges", "1.5, 2"}}));
    const LevelData& level = f.config.LevelGroupSettingsList.at(0).LevelsData.at(0);
    EXPECT_EQ(level.LevelExperienceData, LevelExperienceData(2, 0.25f, 1.1f, 15));
    ASSERT_TRUE(level.AbilitiesWeightData.AbilitiesWeights);
    const std::vector<std::pair<AbilityType, int32_t>> weights(level.AbilitiesWeightData.AbilitiesWeights->begin(),
                                                               level.AbilitiesWeightData.AbilitiesWeights->end());
    // The piece without a colon is left out, with a warning.
    EXPECT_EQ(weights, (std::vector<std::pair<AbilityType, int32_t>>{{AbilityType::Freeze, 10}, {AbilityType::Saw, 3}}));
    const auto texts = log.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "abilities_weights of row row: 'bad' is not ability:weight and was left out"),
              texts.end());
    EXPECT_EQ(level.AbilitiesWeightData.AbilitiesActionWeights->at(Abilities::AbilityActionType::Active), 3);
    EXPECT_EQ(level.AbilitiesWeightData.AbilitiesActionWeights->at(Abilities::AbilityActionType::Passive), 7);
    EXPECT_EQ(level.SpawnDelayRanges, (std::vector<float>{1.5f, 2.0f}));
    EXPECT_FLOAT_EQ(level.UnitSettings.at(0)->Speed, 1.5f);
}

TEST(LevelsSheet, AnUnconfiguredSkinLogsAndTakesTheFirstSkin) {
    struct Case {
        std::string skin;
        SkinType expected;
        bool logged;
    };
    const std::vector<Case> cases = {{"skin_2", SkinType::SkinType2, false}, {"skin_5", SkinType::SkinType1, true}};
    for (const auto& c : cases) {
        Fixture f;
        LogCapture log;
        f.config.DeserializeFromTableRow(Row({{"level", "1"}, {"levels_group", "1"}, {"wave", "1"}, {"skin_type", c.skin}}, "r7"));
        EXPECT_EQ(f.config.LevelGroupSettingsList.at(0).LevelsData.at(0).UnitSettings.at(0)->SkinType, c.expected);
        const auto texts = log.Texts();
        const bool found = std::find(texts.begin(), texts.end(), "ParseSkinException " + c.skin + "  r7") != texts.end();
        EXPECT_EQ(found, c.logged) << c.skin;
    }
}

TEST(LevelsSheet, PrepareStartsTheTabAfreshAndNoRowIsWrittenBack) {
    Fixture f;
    f.config.DeserializeFromTableRow(Row({{"level", "4"}, {"levels_group", "2"}, {"wave", "3"}}));
    EXPECT_EQ(f.config.LevelGroupSettingsList.at(0).Hash, "123123");
    f.config.Prepare();
    EXPECT_TRUE(f.config.LevelGroupSettingsList.empty());
    // Blank carried cells now read the reset values, not the last tab's.
    f.config.DeserializeFromTableRow(Row({}));
    ASSERT_EQ(f.config.LevelGroupSettingsList.size(), 1u);
    EXPECT_EQ(f.config.LevelGroupSettingsList[0].GroupNumber, -1);
    EXPECT_EQ(f.config.LevelGroupSettingsList[0].LevelsData.at(0).UnitSettings.at(0)->WaveNumber, -1);
    EXPECT_FALSE(f.config.SerializeToTableRow().has_value());
}

TEST(LevelsSheet, PackFilesAreWhatTheLoaderReads) {
    Fixture f;
    for (const auto& [level, group] : std::vector<std::pair<std::string, std::string>>{{"1", "1"}, {"2", "1"}, {"3", "2"}}) {
        f.config.DeserializeFromTableRow(Row({{"level", level}, {"levels_group", group}, {"wave", "1"}}));
    }
    const LevelPackFiles pack = f.config.ToPack("1.2.0");
    ASSERT_EQ(pack.LevelTexts.size(), 3u);
    const auto index = Veltrane::Core::LevelsGroupsInfo::Parse(pack.GroupsInfo.ToJson());
    EXPECT_EQ(index.Version, "1.2.0");
    EXPECT_EQ(index.LevelsGroups.size(), 2u);
    EXPECT_EQ(index.LevelsGroups[0].size(), 2u);
    const auto hashes = index.Flat();
    for (size_t i = 0; i < hashes.size(); ++i) {
        EXPECT_EQ(hashes[i], Platform::Sha256::LevelHash(pack.LevelTexts[i], static_cast<int64_t>(i)));
        EXPECT_NE(hashes[i], "123123");
        EXPECT_EQ(LevelData::Parse(pack.LevelTexts[i]).UnitSettings.size(), 1u);
    }
    EXPECT_NE(hashes[0], hashes[1]);
    EXPECT_THROW(f.config.ToPack("not a version"), Platform::FormatException);
}

} // namespace
