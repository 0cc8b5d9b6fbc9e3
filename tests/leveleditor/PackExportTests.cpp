// An export writes a delivered level update the game will play, or nothing when the pack is off.
#include "leveleditor/LevelsPackFiles.h"
#include "leveleditor/PackExport.h"
#include "leveleditor/SaveLoadUtils.h"
#include "platform/io/Files.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using LevelEditor::Scripts::Core::Utils::ExportPack;
using LevelEditor::Scripts::LevelsSelectorSection::LevelInfoes::LevelRow;
using LevelEditor::Scripts::LevelsSelectorSection::LevelInfoes::LevelsPackFiles;
using Platform::Files;

namespace {

// Runs ExportPack on a real pack of three levels in a temporary folder and judges it by the return
// code, the two text streams and the files in the data folder. The fixture saves a new pack before
// each test, so levels and index agree at the start. A test then alters the pack or the data
// folder, calls Export() and looks at the results. A return of 0 goes with levels written under
// data/levels; 1 goes with a message in err and no levels folder.
std::string LevelText(int count) {
    return R"({"UnitSettings":[{"SkinType":0,"UnitType":1,"Count":)" + std::to_string(count) +
           R"(,"Speed":1.5,"Damage":3,"Health":10,"WaveNumber":0,"IsFinishWave":false}],"SpawnDelayRanges":[],"SpawnDensityRanges":[],"LevelExperienceData":{"BaseExp":0,"XpPerGroupLevelsPercent":0,"MaxLevel":0,"Buffer":0},"AbilitiesWeightData":{"AbilitiesWeights":null,"AbilitiesActionWeights":null}})";
}

class PackExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps test processes that run side by side apart, since each one
        // deletes its folder at the end.
        root = fs::temp_directory_path() / ("leveleditor-export-" + std::to_string(std::random_device{}()));
        std::vector<LevelRow> rows;
        for (int i = 0; i < 3; ++i) {
            // Counts 1, 2 and 3 give each level its own text, and the groups "1", "1", "2" make
            // the two groups that the export reports.
            rows.push_back(LevelRow{Veltrane::App::LevelData::Parse(LevelText(i + 1)), i < 2 ? "1" : "2"});
        }
        LevelsPackFiles::Save(rows, root, "pack", "main", "1.0.4");
    }
    void TearDown() override { fs::remove_all(root); }

    // Empties both streams first; otherwise a message from an earlier case could satisfy the
    // search of a later one.
    int Export() {
        out.str({});
        err.str({});
        return ExportPack(root / "pack", root / "data", out, err);
    }

    fs::path root;
    std::ostringstream out;
    std::ostringstream err;
};

} // namespace

TEST_F(PackExportTest, AGoodPackIsWrittenUnderItsHashesWithTheIndex) {
    ASSERT_EQ(Export(), 0) << err.str();
    const auto index = Veltrane::Core::LevelsGroupsInfo::Parse(Files::ReadText(root / "pack" / "main_levels_groups_info.json"));
    const fs::path target = root / "data" / "levels" / "main";
    EXPECT_EQ(Files::ReadText(target / "main_levels_groups_info.json"), Files::ReadText(root / "pack" / "main_levels_groups_info.json"));
    // Flat gives the hashes in level order across the groups, so hash i names the exported copy of
    // level_i.json.
    const auto hashes = index.Flat();
    ASSERT_EQ(hashes.size(), 3u);
    for (size_t i = 0; i < hashes.size(); ++i) {
        EXPECT_EQ(Files::ReadText(target / (hashes[i] + ".json")),
                  Files::ReadText(root / "pack" / ("level_" + std::to_string(i) + ".json")));
    }
    EXPECT_NE(out.str().find("Exported 3 levels in 2 groups of the pack main (version 1.0.4)"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("level_0.json: no pacing: a unit every 2 s"), std::string::npos) << out.str();
}

TEST_F(PackExportTest, EveryFaultIsNamedAndNothingWritten) {
    struct Case {
        const char* file;
        std::string text;
        const char* named;
    };
    // In order: a readable level changed after the index was written (count 9 instead of 2), JSON
    // that is cut off, a type name that cannot be resolved, and an index with a bad version.
    const Case cases[] = {
        {"level_1.json", LevelText(9), "level_1.json hashes to"},
        {"level_1.json", "{\"UnitSettings\":[", "level_1.json"},
        {"level_2.json", R"({"UnitSettings":[{"$type":"Nowhere.Units","Count":1}]})", "level_2.json"},
        {"main_levels_groups_info.json", R"({"LevelsGroups":[],"Version":"one"})", "main_levels_groups_info.json"},
    };
    for (const auto& c : cases) {
        const fs::path file = root / "pack" / c.file;
        // The good text is put back at the end of the round, so each case has a single fault and
        // its message cannot come from the one before.
        const std::string kept = Files::ReadText(file);
        Files::WriteText(file, c.text);
        EXPECT_EQ(Export(), 1) << c.named;
        EXPECT_NE(err.str().find(c.named), std::string::npos) << err.str();
        EXPECT_FALSE(Files::FolderExists(root / "data" / "levels")) << c.named;
        Files::WriteText(file, kept);
    }
    // Two faults at once: both named.
    Files::WriteText(root / "pack" / "level_0.json", LevelText(8));
    // level_0 still parses but has another hash, while level_2 does not parse at all, so the
    // export must go on past its first fault to name both.
    Files::WriteText(root / "pack" / "level_2.json", "[");
    EXPECT_EQ(Export(), 1);
    EXPECT_NE(err.str().find("level_0.json hashes to"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("level_2.json:"), std::string::npos) << err.str();
}

TEST_F(PackExportTest, ADataFolderWithSavedGamesIsRefused) {
    // An empty datas folder is enough for the refusal; no saved game has to be in it.
    Files::CreateFolders(root / "data" / "datas");
    EXPECT_EQ(Export(), 1);
    EXPECT_NE(err.str().find("saved games"), std::string::npos) << err.str();
    EXPECT_FALSE(Files::FolderExists(root / "data" / "levels"));
}

TEST_F(PackExportTest, KindsTheGameNeverSpawnsAreNamedPerLevel) {
    std::vector<LevelRow> rows;
    // The position in this list becomes the file number: the two kinds that are left out are
    // level_0 and level_2, with an ordinary one between them to show that it gets no warning.
    for (const auto kind : {Veltrane::App::UnitType::WombOfEnemies, Veltrane::App::UnitType::Default, Veltrane::App::UnitType::ShowMan}) {
        auto level = Veltrane::App::LevelData::Parse(LevelText(2));
        level.UnitSettings[0]->UnitType = kind;
        rows.push_back(LevelRow{std::move(level), "1"});
    }
    // Saves over the pack from SetUp, index included, so the changed kinds cause no hash fault and
    // the export can return 0 with warnings only.
    LevelsPackFiles::Save(rows, root, "pack", "main", "1.0.0");
    ASSERT_EQ(Export(), 0) << err.str();
    EXPECT_NE(out.str().find("warning: level_0.json: 2 WombOfEnemies left out: the game never spawns that kind"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("warning: level_2.json: 2 ShowMan left out"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("level_1.json: 2"), std::string::npos) << out.str();
}

// A save cut off between its two renames left no pack folder: the export finishes it first, as
// the editor's Open would, and exports the saved pack.
TEST_F(PackExportTest, ASaveCutOffMidSwapIsFinishedBeforeTheExport) {
    using LevelEditor::Scripts::Core::Utils::SaveLoadUtils;
    // Rebuilds by hand what a cut-off save leaves: the new pack complete under its staging name
    // and a folder for the replaced one. The replaced folder can be empty because it is to be
    // removed, not read back.
    fs::rename(root / "pack", SaveLoadUtils::StagingFolder(root, "pack"));
    Files::CreateFolders(SaveLoadUtils::ReplacedFolder(root, "pack"));
    ASSERT_EQ(Export(), 0) << err.str();
    EXPECT_NE(out.str().find("Exported 3 levels"), std::string::npos) << out.str();
    EXPECT_TRUE(Files::FolderExists(root / "pack"));
    EXPECT_FALSE(Files::FolderExists(SaveLoadUtils::StagingFolder(root, "pack")));
    EXPECT_FALSE(Files::FolderExists(SaveLoadUtils::ReplacedFolder(root, "pack")));
}
