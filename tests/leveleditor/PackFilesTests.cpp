// The editor reads and writes packs as the game reads them, and a save is whole or not at all.
#include "core/data/DataHelper.h"
#include "leveleditor/LevelsPackFiles.h"
#include "leveleditor/SaveLoadUtils.h"
#include "platform/base/KillPoint.h"
#include "platform/io/FileSystemCalls.h"
#include "platform/io/Files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using LevelEditor::Scripts::Core::Utils::SaveLoadUtils;
using LevelEditor::Scripts::LevelsSelectorSection::LevelInfoes::LevelRow;
using LevelEditor::Scripts::LevelsSelectorSection::LevelInfoes::LevelsPackFiles;
using Platform::Files;
using Veltrane::App::LevelData;
using Veltrane::App::LevelsPacksType;

namespace {

// Tests the reading and writing of level packs on real folders: the order of the level files, the
// index of groups and hashes, and a save that leaves either the old pack or the new one. Each test
// has its own temporary root, fills it through Save or by hand, and reads it back through Open or
// as raw text through Snapshot. Interrupted saves are made in two ways: FailingCalls lets a chosen
// file system call report an error, and a kill point ends a child process in the middle of a save,
// after which the next Open or Save has to settle the folders left over.
std::string LevelText(int count) {
    return R"({"UnitSettings":[{"SkinType":0,"UnitType":1,"Count":)" + std::to_string(count) +
           R"(,"Speed":1.5,"Damage":3,"Health":10,"WaveNumber":0,"IsFinishWave":false}],"SpawnDelayRanges":[],"SpawnDensityRanges":[],"LevelExperienceData":{"BaseExp":0,"XpPerGroupLevelsPercent":0,"MaxLevel":0,"Buffer":0},"AbilitiesWeightData":{"AbilitiesWeights":null,"AbilitiesActionWeights":null}})";
}

// Maps each file name to its whole text, so comparing two snapshots finds added, missing and
// changed files at once.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& file : Files::ListFiles(folder)) {
        files[file.filename().string()] = Files::ReadText(file);
    }
    return files;
}

class PackFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("leveleditor-" + std::to_string(std::random_device{}()));
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Makes one row per group text. The level depends on its position alone (row 0 has count 1,
    // row 1 count 2), so two calls with the same number of rows differ only in their groups.
    std::vector<LevelRow> Rows(std::vector<std::string> groups) {
        std::vector<LevelRow> rows;
        for (size_t i = 0; i < groups.size(); ++i) {
            rows.push_back(LevelRow{LevelData::Parse(LevelText(static_cast<int>(i) + 1)), groups[i]});
        }
        return rows;
    }

    fs::path root;
};

// Fails the k-th write of file data (counted from 1), the flush of the staged pack, or the rename
// that swaps it in.
class FailingCalls final : public Platform::FileSystemCalls {
public:
    // The counter is raised before it is compared, so 0 never matches and turns this failure off.
    int failWriteAt = 0;
    bool failRenames = false;
    bool failFlush = false;
    int writes = 0;
    // Fails as the system call does, with -1 and errno set, so the caller's normal error path
    // runs.
    int SyncFileSystem(int fd) override {
        if (failFlush) {
            errno = EIO;
            return -1;
        }
        return FileSystemCalls::SyncFileSystem(fd);
    }
    // Exactly one write fails. The calls after it go through, so the clean-up that follows works
    // on a healthy disk.
    ssize_t Write(int fd, const void* data, size_t size) override {
        if (++writes == failWriteAt) {
            errno = ENOSPC;
            return -1;
        }
        return FileSystemCalls::Write(fd, data, size);
    }
    // Looks at the source name, so the old pack can still be moved aside and only the staged one
    // cannot take its place. The save then has to put the old pack back.
    int Rename(const char* from, const char* to) override {
        if (failRenames && fs::path(from).filename().string().ends_with(".saving")) {
            errno = EIO;
            return -1;
        }
        return FileSystemCalls::Rename(from, to);
    }
};

} // namespace

TEST_F(PackFilesTest, TheReaderTakesLowerCaseLevelFilesInNumberOrder) {
    const fs::path folder = root / "pack";
    struct Case {
        const char* name;
        int count; // 0: not read
    };
    // Upper case is accepted in the extension but not in the name: level_4.JSON is read,
    // Level_3.json is not. The files are written out of order, and 10 must come after 2, which
    // sorting by text would get wrong.
    const Case cases[] = {{"level_10.json", 10}, {"level_2.json", 2}, {"level_1.json", 1}, {"Notes.json", 0},
                          {"Level_3.json", 0},   {"LEVEL_3.json", 0}, {"level_4.JSON", 4}};
    for (const auto& c : cases) {
        Files::CreateFolders(folder);
        // Files that must be passed over hold count 99, so one that was read by mistake would show
        // in the texts below.
        Files::WriteText(folder / c.name, LevelText(c.count == 0 ? 99 : c.count));
    }
    const auto texts = SaveLoadUtils::GetLevelsTextFromDirectory(folder);
    ASSERT_TRUE(texts);
    ASSERT_EQ(texts->size(), 4u);
    const int expected[] = {1, 2, 4, 10};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ((*texts)[i], LevelText(expected[i])) << i;
    }
    // A missing folder is no error: this call gives no value, and GetLevels gives an empty list.
    EXPECT_FALSE(SaveLoadUtils::GetLevelsTextFromDirectory(root / "missing"));
    EXPECT_TRUE(SaveLoadUtils::GetLevels(root / "missing").empty());
}

TEST_F(PackFilesTest, AFailingLevelFileStopsTheOpenWithItsName) {
    Files::CreateFolders(root / "pack");
    Files::WriteText(root / "pack" / "level_0.json", LevelText(1));
    // The fault is in the second file, so the message must name the file that failed and not just
    // the first one or the folder.
    Files::WriteText(root / "pack" / "level_1.json", R"({"UnitSettings":[{"$type":"Evil","Count":1}]})");
    try {
        LevelsPackFiles::Open(root, "pack");
        FAIL() << "opened";
    } catch (const Platform::Exception& error) {
        EXPECT_NE(std::string(error.what()).find("level_1.json"), std::string::npos) << error.what();
    }
}

TEST_F(PackFilesTest, TheShippedPacksComeBackByteIdentical) {
    // Needs MOSSGATE_SOURCE_DIR in the environment, set to the source tree. The shipped packs are
    // only read; the copies go to root.
    const fs::path shipped = fs::path(std::getenv("MOSSGATE_SOURCE_DIR")) / "content/resources/Levels";
    for (const char* pack : {"main", "loop"}) {
        const auto opened = LevelsPackFiles::Open(shipped, pack);
        ASSERT_TRUE(opened.hasGroupsInfo) << pack;
        EXPECT_TRUE(opened.warnings.empty()) << pack;
        LevelsPackFiles::Save(opened.rows, root, pack, pack, opened.version);
        // Equal bytes mean that parsing and writing keep the field order and number format, and
        // that the rebuilt index has the same groups, hashes and version.
        EXPECT_EQ(Snapshot(root / pack), Snapshot(shipped / pack)) << pack;
    }
}

TEST_F(PackFilesTest, AReopenedPackKeepsItsGroupsAndVersion) {
    // The index keeps the runs of equal groups, not their texts. These rows form runs of 2, 2 and
    // 1, which Open numbers 1, 2 and 3, so the last "1" comes back as "3".
    LevelsPackFiles::Save(Rows({"1", "1", "2", "2", "1"}), root, "mine", "main", "1.0.1");
    const std::string index = Files::ReadText(root / "mine" / "main_levels_groups_info.json");
    EXPECT_NE(index.find(R"("Version":"1.0.1")"), std::string::npos) << index;
    const auto opened = LevelsPackFiles::Open(root, "mine");
    EXPECT_EQ(opened.version, "1.0.1");
    EXPECT_EQ(opened.packType, LevelsPacksType::Main);
    std::vector<std::string> groups;
    for (const auto& row : opened.rows) {
        groups.push_back(row.groupText);
    }
    EXPECT_EQ(groups, (std::vector<std::string>{"1", "1", "2", "2", "3"}));
    EXPECT_TRUE(opened.warnings.empty());
}

TEST_F(PackFilesTest, GroupsStartOnEveryChangeAndAFirstRowInGroupZeroOpensOne) {
    // "0", "x" and "-1" must end up in one group, so an unreadable or negative text makes no
    // change from zero. The step to "3" opens the second group.
    const auto rows = Rows({"0", "x", "-1", "3", "3", "3"});
    std::vector<std::string> texts;
    for (const auto& row : rows) {
        texts.push_back(Veltrane::Core::DataHelper::SerializeToJson(row.level));
    }
    const auto info = LevelsPackFiles::BuildGroupsInfo(rows, texts, "1.0.0");
    ASSERT_EQ(info.LevelsGroups.size(), 2u);
    EXPECT_EQ(info.LevelsGroups[0].size(), 3u);
    EXPECT_EQ(info.LevelsGroups[1].size(), 3u);
    // One level at two positions: two hashes.
    const std::vector<std::string> same{texts[0], texts[0]};
    const auto twice = LevelsPackFiles::BuildGroupsInfo(Rows({"1", "1"}), same, "1.0.0");
    EXPECT_NE(twice.LevelsGroups[0][0], twice.LevelsGroups[0][1]);
}

TEST_F(PackFilesTest, TwoLevelsWithOneHashAreRefused) {
    // The hash covers the text followed by its position: "x1" at 1 and "x" at 11 both hash "x11".
    std::vector<std::string> texts(12, "{}");
    texts[1] = "x1";
    texts[11] = "x";
    try {
        LevelsPackFiles::BuildGroupsInfo(Rows(std::vector<std::string>(12, "1")), texts, "1.0.0");
        FAIL() << "accepted";
    } catch (const Platform::ArgumentException& error) {
        // The message counts levels from 1, so positions 1 and 11 appear as 2 and 12.
        EXPECT_NE(std::string(error.what()).find("Levels 2 and 12"), std::string::npos) << error.what();
    }
}

TEST_F(PackFilesTest, UnsafeNamesAreRefusedBeforeAnythingIsTouched) {
    LevelsPackFiles::Save(Rows({"1"}), root, "keep", "main", "1.0.0");
    const auto before = Snapshot(root / "keep");
    for (const char* name : {"", "..", "a/b", "."}) {
        // Starting from the folder keep, "" and "." would lead to the pack itself and ".." to
        // root, so a save that got through would show in the checks after the loop.
        EXPECT_THROW(LevelsPackFiles::Save(Rows({"1"}), root / "keep", name, "main", "1.0.0"), Platform::ArgumentException) << name;
        // Here the bad name is the pack's type, which becomes the start of the index file's name.
        EXPECT_THROW(LevelsPackFiles::Save(Rows({"1"}), root, "keep", name, "1.0.0"), Platform::ArgumentException) << name;
        EXPECT_THROW(LevelsPackFiles::Open(root / "keep", name), Platform::ArgumentException) << name;
    }
    EXPECT_EQ(Snapshot(root / "keep"), before);
    EXPECT_EQ(Files::ListSubfoldersRecursive(root).size(), 1u);
}

// An index of the other pack goes too: read first (loop before main), it would number the new
// levels by hashes they no longer have.
TEST_F(PackFilesTest, AShorterListLeavesOnlyItsLevelsAndIndexAndOtherFilesStay) {
    LevelsPackFiles::Save(Rows({"1", "1", "1", "2", "2"}), root, "p", "loop", "1.0.0");
    // A file that is neither level nor index has to survive the save, although the whole folder is
    // swapped for a staged one.
    Files::WriteText(root / "p" / "Notes.txt", "keep me");
    // Going from five levels to three must remove level_3.json and level_4.json, or the reader
    // would take them as part of the new pack.
    LevelsPackFiles::Save(Rows({"1", "1", "1"}), root, "p", "main", "1.0.0");
    EXPECT_EQ(LevelsPackFiles::Open(root, "p").packType, LevelsPacksType::Main);
    const auto files = Snapshot(root / "p");
    std::vector<std::string> names;
    for (const auto& [name, text] : files) {
        names.push_back(name);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"Notes.txt", "level_0.json", "level_1.json", "level_2.json", "main_levels_groups_info.json"}));
    EXPECT_EQ(files.at("Notes.txt"), "keep me");
}

TEST_F(PackFilesTest, ASaveWhoseWriteFailsLeavesTheOldPackWhole) {
    LevelsPackFiles::Save(Rows({"1", "1", "2"}), root, "p", "loop", "1.0.0");
    const auto before = Snapshot(root / "p");
    // Five levels and an index make six files, so with one write for each, k from 1 to 6 hits them
    // all. If a save needs fewer writes than k, nothing fails and the FAIL below reports it.
    for (int k = 1; k <= 6; ++k) {
        // A new object each round, because the write counter has to start again from 0.
        FailingCalls calls;
        calls.failWriteAt = k;
        Platform::FileSystemCalls::Scope scope(calls);
        try {
            LevelsPackFiles::Save(Rows({"2", "2", "3", "3", "4"}), root, "p", "loop", "1.0.0");
            FAIL() << "saved with write " << k << " failing";
        } catch (const Platform::Exception& error) {
            EXPECT_NE(std::string(error.what()).find("was not saved"), std::string::npos) << error.what();
        }
        EXPECT_EQ(Snapshot(root / "p"), before) << k;
        // The one folder left is p, so the failed save has also removed its staging folder.
        EXPECT_EQ(Files::ListSubfoldersRecursive(root).size(), 1u) << k;
    }
    // First the flush of the staged pack fails, before the swap; then the rename fails, when the
    // old pack has already been moved aside.
    for (const bool flush : {true, false}) {
        FailingCalls calls;
        (flush ? calls.failFlush : calls.failRenames) = true;
        {
            // The inner block ends the scope, so the checks below run with the normal calls again.
            Platform::FileSystemCalls::Scope scope(calls);
            EXPECT_THROW(LevelsPackFiles::Save(Rows({"5"}), root, "p", "loop", "1.0.0"), Platform::Exception) << flush;
        }
        EXPECT_EQ(Snapshot(root / "p"), before) << flush;
        EXPECT_EQ(Files::ListSubfoldersRecursive(root).size(), 1u) << flush;
    }
}

TEST_F(PackFilesTest, AKilledSaveIsUndoneOrFinishedAtTheNextOpen) {
    // The "fast" style forks the child from here. The "threadsafe" style would run the test again
    // from its start, where SetUp picks another random root.
    GTEST_FLAG_SET(death_test_style, "fast"); // the child saves into this test's folder
    LevelsPackFiles::Save(Rows({"1", "1"}), root, "p", "main", "1.0.0");
    const auto oldPack = Snapshot(root / "p");
    // The same rows saved without a kill show what a finished save must look like; the folder's
    // name has no part in the files, so the two can be compared.
    LevelsPackFiles::Save(Rows({"1", "2", "2"}), root, "new", "main", "1.0.0");
    const auto newPack = Snapshot(root / "new");
    const auto killedSave = [&](const char* point) {
        // Runs only in the child of EXPECT_EXIT, so the kill point stays unarmed in the test
        // process, which goes on to open and save packs.
        Platform::KillPoints::Arm(point);
        LevelsPackFiles::Save(Rows({"1", "2", "2"}), root, "p", "main", "1.0.0");
        // Reached only if the kill point did not fire. The child then exits with 0, and the check
        // for SIGKILL fails.
        std::_Exit(0);
    };

    // Killed before the swap: the old pack is still in place beside the staged one, so Open drops
    // the staged folder and reads the old 2 rows.
    EXPECT_EXIT(killedSave("editor.save.before-swap"), ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_TRUE(Files::FolderExists(SaveLoadUtils::StagingFolder(root, "p")));
    EXPECT_EQ(LevelsPackFiles::Open(root, "p").rows.size(), 2u);
    EXPECT_EQ(Snapshot(root / "p"), oldPack);
    EXPECT_FALSE(Files::FolderExists(SaveLoadUtils::StagingFolder(root, "p")));

    // Killed between the two renames: the old pack is already moved aside and p is gone, so Open
    // goes forward, moves the staged pack in and reads its 3 rows.
    EXPECT_EXIT(killedSave("editor.save.mid-swap"), ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_FALSE(Files::FolderExists(root / "p"));
    EXPECT_EQ(LevelsPackFiles::Open(root, "p").rows.size(), 3u);
    EXPECT_EQ(Snapshot(root / "p"), newPack);

    // A save, too, first finishes what a killed one left.
    EXPECT_EXIT(killedSave("editor.save.mid-swap"), ::testing::KilledBySignal(SIGKILL), "");
    LevelsPackFiles::Save(Rows({"1"}), root, "p", "main", "1.0.0");
    // One level and the index: no level of the three-row pack that was finished first is left.
    EXPECT_EQ(Snapshot(root / "p").size(), 2u);
    EXPECT_EQ(Files::ListSubfoldersRecursive(root).size(), 2u); // p and new, nothing staged
}

TEST_F(PackFilesTest, TheIndexTellsItsPack) {
    struct Case {
        const char* file;
        bool found;
        LevelsPacksType pack;
    };
    const Case cases[] = {{"main_levels_groups_info.json", true, LevelsPacksType::Main},
                          {"loop_levels_groups_info.json", true, LevelsPacksType::Loop},
                          {"foo_levels_groups_info.json", false, LevelsPacksType::Main},
                          {nullptr, false, LevelsPacksType::Main}};
    for (const auto& c : cases) {
        const fs::path folder = root / (c.file ? c.file : "none");
        Files::CreateFolders(folder);
        if (c.file) {
            // The content plays no part in this lookup; the file's name alone tells the pack.
            Files::WriteText(folder / c.file, "{}");
        }
        // Starts at Loop so that the cases without a known index prove that Main is written even
        // when the result is false.
        LevelsPacksType pack = LevelsPacksType::Loop;
        EXPECT_EQ(LevelsPackFiles::TryGetCurrentPackGroupsPath(folder, pack), c.found) << (c.file ? c.file : "none");
        EXPECT_EQ(pack, c.pack);
    }
}

TEST_F(PackFilesTest, AnOpenWithoutIndexPutsEveryRowInGroupOneAndNamesMismatches) {
    LevelsPackFiles::Save(Rows({"1", "2"}), root, "p", "main", "1.0.0");
    // Changes a level without its index: the stored hash belongs to count 2, the file now has 42.
    // Open still succeeds and gives a warning, which counts levels from 1.
    Files::WriteText(root / "p" / "level_1.json", LevelText(42));
    const auto mismatched = LevelsPackFiles::Open(root, "p");
    ASSERT_EQ(mismatched.warnings.size(), 1u);
    EXPECT_NE(mismatched.warnings[0].find("Level 2"), std::string::npos);
    fs::remove(root / "p" / "main_levels_groups_info.json");
    const auto bare = LevelsPackFiles::Open(root, "p");
    // Without an index there are no hashes to compare, so the warning about level 2 gives way to
    // the one about the missing groups.
    EXPECT_EQ(bare.warnings, (std::vector<std::string>{"Can't Find LevelsGroup"}));
    // The version was stored in the removed index, so this one is the default that Open falls back
    // to.
    EXPECT_EQ(bare.version, "1.0.0");
    for (const auto& row : bare.rows) {
        EXPECT_EQ(row.groupText, "1");
    }
}
