// `gamedata import` on a copy of the content's tabs.
#include "ConfigTestSupport.h"

#include "gamedata/configs/GameConfigs.h"
#include "gamedata/levels/LevelData.h"
#include "gamedata/levels/LevelsGroupsInfo.h"
#include "gamedata/sheets/SheetTab.h"
#include "platform/crypto/Sha256.h"
#include "platform/io/Csv.h"
#include "platform/json/Json.h"
#include "tools/gamedata/GameDataTool.h"
#include "tools/gamedata/SheetImport.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs the tool in-process on a private copy of the content in a temporary folder, so a test may
// spoil tabs and configs without touching the real ones or another test.
class SheetImportTool : public ::testing::Test {
protected:
    // Must stay above content, whose initialiser uses temp.path: members are initialised in the
    // order of their declaration.
    GameDataTest::TempFolder temp;
    fs::path content = GameDataTest::CopyContent(temp.path);
    std::string out;
    std::string err;

    // Returns the tool's exit code and replaces out and err, so the texts of one run have to be
    // checked before the next.
    int Run(std::vector<std::string> args) {
        args.insert(args.end(), {"--content", content.string()});
        std::ostringstream o, e;
        const int code = Mossgate::Tools::GameDataMain(args, o, e);
        out = o.str();
        err = e.str();
        return code;
    }
    // Takes a snapshot of the configs folder as file name to text. Comparing two snapshots reveals
    // a changed, added or removed file.
    std::map<std::string, std::string> Configs() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(content / "configs")) {
            files[entry.path().filename().string()] = Platform::Files::TryReadText(entry.path()).value_or("");
        }
        return files;
    }
    // Edits the first match in a tab, so the searched text must be long enough to hit the intended
    // row.
    void Replace(const std::string& tab, const std::string& from, const std::string& to) {
        const fs::path file = content / "sheets" / (tab + ".csv");
        std::string text = Platform::Files::TryReadText(file).value();
        const auto at = text.find(from);
        // Without a match the tab would stay valid and the test would prove nothing. The ASSERT
        // leaves just this helper; the test goes on, marked as failed.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        Platform::Files::WriteText(file, text);
    }
};

TEST_F(SheetImportTool, TheContentsConfigsAreWhatItsTabsImportTo) {
    const auto before = Configs();
    ASSERT_EQ(Run({"import"}), 0) << err;
    // Importing unchanged tabs must reproduce the configs to the byte, so a hand edit of a value
    // that a column sets shows up here.
    EXPECT_EQ(Configs(), before);
    EXPECT_NE(out.find("guns_equipments_config.json unchanged"), std::string::npos) << out;

    ASSERT_EQ(Run({"configs"}), 0) << err;
    // Each expected text is a lookup followed by its result. The last two show that grade -1 gives
    // the plain gun_01 view and grade 0 the view of grade_1.
    for (const char* line : {"TryGetConfig<FreezeDefaultConfig>(Freeze)\n  = Damage 10, Duration 3, Radius 2.5, Count 4, CooldownSec 18\n",
                             "GetMaxGrade(Saw)\n  = 5\n", "GetGunInMenuEquipmentViewPrefab(Gun01, -1)\n  = Equipment/Guns/gun_01\n",
                             "GetGunInMenuEquipmentViewPrefab(Gun01, 0)\n  = Equipment/Guns/gun_01_grade_1\n"}) {
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    }
}

TEST_F(SheetImportTool, ABadRowPrintsWhereItIsAndChangesNoFile) {
    // Puts a word in the cooldown cell of the second data row.
    Replace("guns_equipments", "gun_01,1,2,0,0.02,0,0,0,", "gun_01,1,2,0,0.02,0,0,soon,");
    // Renames the key to an ability that has no talent record, so the failure is in the key column
    // of another tab.
    Replace("talents_upgrade", "additional_damage,0,default", "accelerated_cooldown,0,default");
    // A valid change to another tab must not be written either.
    Replace("default_abilities", "freeze,18,", "freeze,19,");
    const auto before = Configs();

    EXPECT_EQ(Run({"import"}), 1);
    // The place is tab:row:column, where the header counts as row 1. Both bad tabs are reported by
    // one run, so the import does not stop at the first error.
    EXPECT_NE(err.find("guns_equipments:3:cooldown: Can't parse cooldown \n"), std::string::npos) << err;
    EXPECT_NE(err.find("talents_upgrade:2:key: The ability 'accelerated_cooldown' has no talent record.\n"), std::string::npos) << err;
    EXPECT_NE(err.find("no config was changed"), std::string::npos) << err;
    EXPECT_EQ(Configs(), before);
}

TEST_F(SheetImportTool, CheckFailsOnAStaleConfigAndImportKeepsWhatAuthorsSet) {
    // Raises the damage bonus of one gun grade from 2 to 7, which leaves the tab valid and the
    // config behind it.
    Replace("guns_equipments", "gun_01,1,2,", "gun_01,1,7,");
    const auto before = Configs();
    // With --check the tool reports the difference through its exit code and message, and writes
    // nothing.
    EXPECT_EQ(Run({"import", "--check"}), 1);
    EXPECT_NE(err.find("guns_equipments_config.json is stale"), std::string::npos) << err;
    EXPECT_EQ(Configs(), before);

    ASSERT_EQ(Run({"import"}), 0) << err;
    EXPECT_NE(out.find("wrote guns_equipments_config.json"), std::string::npos) << out;
    const std::string guns = Configs().at("guns_equipments_config.json");
    EXPECT_NE(guns.find("\"PlusDamage\": 7"), std::string::npos);
    // The view templates no column sets survive the import.
    EXPECT_NE(guns.find("\"GunEquipmentViewPrefab\": \"Equipment/Guns/gun_01_grade_1\""), std::string::npos) << guns;
    EXPECT_NE(guns.find("\"GunViewPrefab\": \"Equipment/Guns/container\""), std::string::npos);
    // After the import the same check passes, so the written file is exactly what the check
    // compares with.
    EXPECT_EQ(Run({"import", "--check"}), 0) << err;
}

TEST_F(SheetImportTool, ATabNameThatLeavesTheSheetsFolderIsRefused) {
    const fs::path file = content / "configs" / "guns_equipments_config.json";
    std::string text = Platform::Files::TryReadText(file).value();
    // 17 is the length of the quoted name: 15 letters and underscores plus 2 quotes. The new name
    // would lead out of the sheets folder into configs.
    text.replace(text.find("\"guns_equipments\""), 17, "\"../configs/x\"");
    Platform::Files::WriteText(file, text);
    EXPECT_EQ(Run({"import"}), 1);
    EXPECT_NE(err.find("$._tabName: \"../configs/x\" names no tab of the sheets folder"), std::string::npos) << err;
}

} // namespace

namespace {

// Four rows make three levels in two groups. Row b leaves level and group blank, so its unit joins
// the level that row a opened. Levels 1 and 2 belong to group 1 and level 3 to group 2. Cells that
// contain commas are in quotes so that the CSV keeps them whole.
constexpr const char* LoopTab =
    "key,level,levels_group,wave,spawn_delay_ranges,density,level_experience_data,abilities_weights,ability_action_type_weights,"
    "unit_type,skin_type,count,speed,damage,health\n"
    "a,1,1,0,\"2, 1.5\",\"2,3\",(2; 0.25; 1.1; 15),freeze:10|saw:3,(3; 7),default,skin_1,4,1.0,5,20\n"
    "b,,,1,,,,,,default,skin_1,2,1.5,6,25\n"
    "c,2,1,0,1.2,2,,,,default,skin_1,3,1.1,6,25\n"
    "d,3,2,0,1.2,2,,,,default,skin_1,3,1.1,6,25\n";

TEST_F(SheetImportTool, ALevelsTabBecomesItsPacksFiles) {
    Platform::Files::WriteText(content / "sheets" / "loop.csv", LoopTab);
    const fs::path folder = content / "resources" / "Levels" / "loop";
    // Read before the import, to show further down that a new index keeps the version of the old
    // one.
    const std::string version =
        Veltrane::Core::LevelsGroupsInfo::Parse(Platform::Files::ReadText(folder / "loop_levels_groups_info.json")).Version;
    // Kept because the import deletes this file; the test puts it back later as a leftover.
    const std::string levelBeforeAll = Platform::Files::ReadText(folder / "level_3.json");
    ASSERT_EQ(Run({"import"}), 0) << err;
    const auto index = Veltrane::Core::LevelsGroupsInfo::Parse(Platform::Files::ReadText(folder / "loop_levels_groups_info.json"));
    EXPECT_EQ(index.Version, version);
    ASSERT_EQ(index.LevelsGroups.size(), 2u);
    EXPECT_EQ(index.LevelsGroups[0].size(), 2u);
    // The flat list runs through the groups in order, so the hash at position i belongs to
    // level_i.json. The files count from 0 although the tab counts levels from 1.
    const auto hashes = index.Flat();
    for (size_t i = 0; i < hashes.size(); ++i) {
        const std::string text = Platform::Files::ReadText(folder / ("level_" + std::to_string(i) + ".json"));
        // The hash covers the level's position as well as its text, so the same text at another
        // place has another hash.
        EXPECT_EQ(hashes[i], Platform::Sha256::LevelHash(text, static_cast<int64_t>(i)));
        const auto level = Veltrane::App::LevelData::Parse(text);
        // Level 0 has the units of rows a and b; the other two levels have one each.
        EXPECT_EQ(level.UnitSettings.size(), i == 0 ? 2u : 1u);
    }
    const auto first = Veltrane::App::LevelData::Parse(Platform::Files::ReadText(folder / "level_0.json"));
    // From the cell "2, 1.5": the blank after the comma does no harm.
    EXPECT_EQ(first.SpawnDelayRanges, (std::vector<float>{2.0f, 1.5f}));
    EXPECT_FLOAT_EQ(first.UnitSettings[1]->Speed, 1.5f);
    // 15 is the last of the four parts of (2; 0.25; 1.1; 15).
    EXPECT_EQ(first.LevelExperienceData.MaxLevel, 15);
    // The pack had more levels than the tab: the files past the last one go.
    EXPECT_TRUE(Platform::Files::FileExists(folder / "level_2.json"));
    EXPECT_FALSE(Platform::Files::FileExists(folder / "level_3.json"));
    EXPECT_FALSE(Platform::Files::FileExists(folder / "level_11.json"));
    EXPECT_EQ(Run({"import", "--check"}), 0) << err;
    // Every main group, then the imported pack's first group.
    const size_t mainGroups = Veltrane::Core::LevelsGroupsInfo::Parse(
                                  Platform::Files::ReadText(content / "resources" / "Levels" / "main" / "main_levels_groups_info.json"))
                                  .LevelsGroups.size();
    // Builds one step per main group and one more. With 3 main groups the text is "c c c c", and
    // the fourth step plays the first loop group.
    std::string steps = "c";
    for (size_t i = 0; i < mainGroups; ++i) {
        steps += " c";
    }
    std::ostringstream played, playErr;
    // Called directly and not through Run(), which would add --content: this command gets its
    // folders from --data and --resources.
    ASSERT_EQ(Mossgate::Tools::GameDataMain(
                  {"levels", "--data", (temp.path / "data").string(), "--resources", (content / "resources").string(), "--steps", steps},
                  played, playErr),
              0)
        << playErr.str();
    // The last step must show loop group 0 with the two hashes of the new index, which proves that
    // the game's own level code accepts the imported files.
    EXPECT_NE(played.str().find(std::to_string(mainGroups + 1) + " c: loop group 0 levels " + hashes[0] + " " + hashes[1] + ","),
              std::string::npos)
        << played.str();
    // A level file past the end of the tab counts as stale, even though the files that the tab
    // does describe are all up to date.
    Platform::Files::WriteText(folder / "level_3.json", levelBeforeAll);
    EXPECT_EQ(Run({"import", "--check"}), 1);
    EXPECT_NE(err.find("level_3.json is stale"), std::string::npos) << err;
    // Removes the leftover again, so that the bad rows below are tried on a pack that matches its
    // tab.
    ASSERT_EQ(Run({"import"}), 0) << err;

    // A bad row names its place and changes no file.
    const std::string indexBefore = Platform::Files::ReadText(folder / "loop_levels_groups_info.json");
    const std::string levelBefore = Platform::Files::ReadText(folder / "level_0.json");
    // Spoils rows a and b, the second and third lines of the tab. Both are reported by the same
    // run.
    Replace("loop", "freeze:10|saw:3", "freeze:10|saw:three");
    Replace("loop", "default,skin_1,2,1.5", "default,skin_1,2,fast");
    EXPECT_EQ(Run({"import"}), 1);
    EXPECT_NE(err.find("loop:2:abilities_weights: Can't parse abilities_weights \n"), std::string::npos) << err;
    EXPECT_NE(err.find("loop:3:speed: Can't parse speed"), std::string::npos) << err;
    // The index and the level are both compared, since an index written without its levels would
    // hold hashes that do not match the files.
    EXPECT_EQ(Platform::Files::ReadText(folder / "loop_levels_groups_info.json"), indexBefore);
    EXPECT_EQ(Platform::Files::ReadText(folder / "level_0.json"), levelBefore);
}

TEST_F(SheetImportTool, TheFinishWaveColumnHoldsItsRowsUnitsBack) {
    // The finish_wave cell is blank in row a, false in row c and true in rows b and d. Blank and
    // false must come out the same.
    Platform::Files::WriteText(content / "sheets" / "loop.csv",
                               "key,level,levels_group,wave,spawn_delay_ranges,density,level_experience_data,abilities_weights,"
                               "ability_action_type_weights,unit_type,skin_type,count,speed,damage,health,finish_wave\n"
                               "a,1,1,0,3,2,(2; 0.1; 1.0; 4),,,default,skin_1,4,1.7,5,20,\n"
                               "b,,,1,,,,,,big_guy,skin_1,1,1.2,20,120,true\n"
                               "c,2,1,0,3,2,,,,default,skin_1,3,1.7,5,20,false\n"
                               "d,,,1,,,,,,default,skin_1,2,1.7,5,20,true\n");
    ASSERT_EQ(Run({"import"}), 0) << err;
    const fs::path folder = content / "resources" / "Levels" / "loop";
    const auto first = Veltrane::App::LevelData::Parse(Platform::Files::ReadText(folder / "level_0.json"));
    const auto second = Veltrane::App::LevelData::Parse(Platform::Files::ReadText(folder / "level_1.json"));
    // The sizes are asserted because the lines below index into the lists.
    ASSERT_EQ(first.UnitSettings.size(), 2u);
    ASSERT_EQ(second.UnitSettings.size(), 2u);
    EXPECT_FALSE(first.UnitSettings[0]->IsFinishWave);
    EXPECT_TRUE(first.UnitSettings[1]->IsFinishWave);
    EXPECT_FALSE(second.UnitSettings[0]->IsFinishWave);
    EXPECT_TRUE(second.UnitSettings[1]->IsFinishWave);

    // Row c is the fourth line of the file, header included. The message repeats the unreadable
    // cell, so the author can find it.
    Replace("loop", "20,false", "20,maybe");
    EXPECT_EQ(Run({"import"}), 1);
    EXPECT_NE(err.find("loop:4:finish_wave: Can't parse finish_wave maybe"), std::string::npos) << err;
}

// Each row is refused whole or taken whole: a bad finish_wave cell leaves neither its unit nor
// its level behind, and the next rows land where they would without it.
TEST_F(SheetImportTool, ARowRefusedForItsFinishWaveLeavesNothingBehind) {
    // The tab needs the units config while it reads rows, so the content's own is loaded once and
    // shared by the cases.
    Veltrane::App::UnitsConfig units;
    Platform::Json::Populate(units, Platform::Files::ReadText(content / "configs" /
                                                              Veltrane::App::GameConfigs::FileName(Veltrane::App::UnitsConfig::AssetName)));
    const std::string header = "key,level,levels_group,wave,spawn_delay_ranges,density,level_experience_data,abilities_weights,"
                               "ability_action_type_weights,unit_type,skin_type,count,speed,damage,health,finish_wave\n";
    struct Case {
        const char* name;
        const char* rows;
        size_t errors;
        // The outer list has one entry per level, the inner one a flag per unit in row order. The
        // groups are flattened away.
        std::vector<std::vector<bool>> levels; // each level's units, finish-wave or not
    };
    // In the first case row b would have opened level 2. As it is refused whole, row c, which
    // names no level, joins level 1: units a and c, false and true. In the second case the middle
    // unit is lost and the others close up to the same result.
    const Case cases[] = {
        {"a bad cell on a level's first row",
         "a,1,1,0,3,2,,,,default,skin_1,4,1.7,5,20,\n"
         "b,2,1,0,3,2,,,,default,skin_1,3,1.7,5,20,maybe\n"
         "c,,,1,,,,,,default,skin_1,2,1.7,5,20,true\n",
         1,
         {{false, true}}},
        {"a bad cell within a level",
         "a,1,1,0,3,2,,,,default,skin_1,4,1.7,5,20,\n"
         "b,,,1,,,,,,default,skin_1,3,1.7,5,20,yes\n"
         "c,,,2,,,,,,default,skin_1,2,1.7,5,20,true\n",
         1,
         {{false, true}}},
        {"good cells",
         "a,1,1,0,3,2,,,,default,skin_1,4,1.7,5,20,false\n"
         "b,,,1,,,,,,default,skin_1,3,1.7,5,20,true\n"
         "c,2,1,0,3,2,,,,default,skin_1,2,1.7,5,20,\n",
         0,
         {{false, true}, {false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tab for each case, as it collects the levels it reads. It holds a plain pointer to
        // units, which therefore has to outlive it.
        Mossgate::Tools::PackLevelsTab tab;
        tab.UnitsConfig = &units;
        // Imports into the tab directly. The tool writes no file when a row fails, so what a
        // refused row leaves behind can be seen only in the tab itself.
        const auto errors = Veltrane::App::SheetTab::Import(tab, Platform::Csv::Parse(header + c.rows), "loop");
        EXPECT_EQ(errors.size(), c.errors);
        std::vector<std::vector<bool>> levels;
        for (const auto& group : tab.LevelGroupSettingsList) {
            for (const auto& level : group.LevelsData) {
                // The reference stays valid while the inner loop fills it, because levels does not
                // grow again until the next level. It hides the outer units config within this
                // block.
                auto& units = levels.emplace_back();
                for (const auto& unit : level.UnitSettings) {
                    units.push_back(unit->IsFinishWave);
                }
            }
        }
        EXPECT_EQ(levels, c.levels);
    }
}

// A levels tab's key is only the row's label: a row with a blank key is imported like any other.
TEST_F(SheetImportTool, ALevelsTabRowWithABlankKeyIsImported) {
    // The second row has an empty key, which the config tabs treat as a row to skip. Here it must
    // add its unit to the level opened by row a.
    Platform::Files::WriteText(content / "sheets" / "loop.csv",
                               "key,level,levels_group,wave,spawn_delay_ranges,density,level_experience_data,abilities_weights,"
                               "ability_action_type_weights,unit_type,skin_type,count,speed,damage,health,finish_wave\n"
                               "a,1,1,0,3,2,(2; 0.1; 1.0; 4),,,default,skin_1,4,1.7,5,20,\n"
                               ",,,1,,,,,,big_guy,skin_1,1,1.2,20,120,true\n");
    ASSERT_EQ(Run({"import"}), 0) << err;
    const auto level =
        Veltrane::App::LevelData::Parse(Platform::Files::ReadText(content / "resources" / "Levels" / "loop" / "level_0.json"));
    // A skipped row would leave one unit. Two units, the second with the finish-wave flag of the
    // blank-key row, show that it was imported in full.
    ASSERT_EQ(level.UnitSettings.size(), 2u);
    EXPECT_TRUE(level.UnitSettings[1]->IsFinishWave);
}

} // namespace
