// Saved progress out of range and kept indexes that cannot give a level: each is brought within
// bounds (or refused and moved aside) with a log line naming where it was, and the next battle
// has a level to play.
#include "tests/gamedata/ConfigTestSupport.h"
#include "tests/gamedata/LevelsFixture.h"

#include "core/data/AppData.h"
#include "gamedata/GameData.h"
#include "gamedata/levels/LevelsGroupsProgressionServant.h"
#include "gamedata/levels/LevelsProviderServant.h"
#include "platform/async/Task.h"
#include "platform/io/Files.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

using namespace Veltrane;
using Veltrane::Testing::LevelsFixture;

namespace {

// Built-in main of 3 groups and loop of 2, and a save that the case spoils before the start.
struct SavedWorld {
    // Declared first so that it is destroyed last, after the provider and the progression that
    // were started on its locations.
    LevelsFixture fixture;
    std::shared_ptr<Core::AppData> appData = std::make_shared<Core::AppData>();
    std::shared_ptr<App::GameData> gameData = std::make_shared<App::GameData>();
    // Built from a fixed number and handed to both the provider and the progression, so the cases
    // start from the same random state.
    Platform::Random random{1};
    std::shared_ptr<Core::LevelsProviderServant> provider = std::make_shared<Core::LevelsProviderServant>();
    std::shared_ptr<Core::LevelsGroupsProgressionServant> progression = std::make_shared<Core::LevelsGroupsProgressionServant>();
    // Kept as a member so that the task started in Start() lives as long as the world that it
    // works on.
    Platform::Task<> load;

    // Writes the built-in indexes and a matching save record for each pack. Before a case spoils
    // it, the save agrees with the files, so a correction logged later comes from what the case
    // changed.
    SavedWorld() {
        fixture.WriteBuiltIn("main", {2, 2, 2});
        fixture.WriteBuiltIn("loop", {1, 1});
        for (const char* pack : {"main", "loop"}) {
            auto record = std::make_shared<Core::LevelsGroupsPackData>();
            // The first letter tells the packs apart: 3 groups for main, 2 for loop. These numbers
            // must follow the lists written above, since a count that differs from the index is
            // itself corrected at the start.
            record->LevelsGroupsCount.Value(pack[0] == 'm' ? 3 : 2);
            appData->LevelsGroupsPackDatas[pack] = record;
        }
    }
    // Returns a reference into the save, so a case edits the very record that the progression
    // loads. at() throws on an unknown pack name, where operator[] would add a null record.
    Core::LevelsGroupsPackData& Pack(const std::string& name) { return *appData->LevelsGroupsPackDatas.at(name); }
    // The start: the provider and the progression as the core binds them.
    void Start() {
        // The provider is constructed before the progression, which takes it as an argument.
        // Whatever a case plants in the save or on disk has to be there before this call.
        provider->Construct(appData, fixture.SharedLocations(), std::nullopt, random);
        progression->Construct(appData, provider, random, gameData);
        load = progression->Load();
        // Load() is expected to be finished when it returns, as nothing here waits for the task. A
        // failed ASSERT leaves just this helper: the calling test is marked as failed but runs on.
        ASSERT_TRUE(progression->IsLoaded());
    }
    // The order of the tests matters: the optional is checked before it is dereferenced, and the
    // list is checked for being empty before front() is read.
    bool NextBattleHasLevels() {
        const auto levels = progression->GetCurrentGroupLevels();
        return levels.has_value() && !levels->empty() && levels->front() != nullptr;
    }
};

// Matches a part of a text, so a full member path finds one field's line, while a bare "AppData."
// finds a line about any field of that section.
bool Logged(const GameDataTest::LogCapture& log, const std::string& part) {
    for (const auto& text : log.Texts()) {
        if (text.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

// Runs every case on a fresh world: spoil the save, start, look for the log line, check the
// corrected value, then ask for a playable group.
TEST(SavedBounds, CountersOutOfRangeAreBroughtWithinThePackAndLogged) {
    using Pack = Core::LevelsGroupsPackData;
    struct Case {
        const char* name;
        std::function<void(SavedWorld&)> spoil;
        const char* logged; // section and member
        std::function<void(SavedWorld&)> check;
    } cases[] = {
        {"passed groups -7", [](SavedWorld& w) { w.Pack("main").PassedLevelsGroups.Value(-7); },
         "AppData.LevelsGroupsPackDatas[main].PassedLevelsGroups",
         [](SavedWorld& w) {
             // A negative count of passed groups puts the player at the beginning of main, group
             // 0.
             EXPECT_EQ(w.progression->GetCurrentGroupInfo(), (std::pair<std::string, int32_t>{"main", 0}));
         }},
        {"passed groups past the pack", [](SavedWorld& w) { w.Pack("main").PassedLevelsGroups.Value(40); },
         "AppData.LevelsGroupsPackDatas[main].PassedLevelsGroups",
         [](SavedWorld& w) {
             // 40 is cut to 3, the size of main. With all three groups passed main is finished, so
             // the current group is the first one of loop.
             EXPECT_EQ(w.Pack("main").PassedLevelsGroups.Value(), 3);
             EXPECT_EQ(w.progression->GetCurrentGroupInfo(), (std::pair<std::string, int32_t>{"loop", 0}));
         }},
        {"a group count the index does not have", [](SavedWorld& w) { w.Pack("loop").LevelsGroupsCount.Value(2147483647); },
         "AppData.LevelsGroupsPackDatas[loop].LevelsGroupsCount",
         [](SavedWorld& w) { EXPECT_EQ(w.Pack("loop").LevelsGroupsCount.Value(), 2); }},
        {"attempts 0", [](SavedWorld& w) { w.Pack("main").LevelsGroupAttempts.Value(0); },
         "AppData.LevelsGroupsPackDatas[main].LevelsGroupAttempts",
         [](SavedWorld& w) { EXPECT_EQ(w.Pack("main").LevelsGroupAttempts.Value(), 1); }},
        {"attempts 2^31-1", [](SavedWorld& w) { w.Pack("main").LevelsGroupAttempts.Value(INT32_MAX); },
         "AppData.LevelsGroupsPackDatas[main].LevelsGroupAttempts",
         [](SavedWorld& w) {
             // A failed battle right after the load must not push the counter over the int32
             // limit: the result has to lie between 2 and Pack::MaxCount.
             w.progression->Fail();
             EXPECT_GT(w.Pack("main").LevelsGroupAttempts.Value(), 1);
             EXPECT_LE(w.Pack("main").LevelsGroupAttempts.Value(), Pack::MaxCount);
         }},
        {"completed groups -5", [](SavedWorld& w) { w.Pack("main").CompletedLevelsGroupsCount.Value(-5); },
         "AppData.LevelsGroupsPackDatas[main].CompletedLevelsGroupsCount",
         [](SavedWorld& w) { EXPECT_EQ(w.Pack("main").CompletedLevelsGroupsCount.Value(), 0); }},
        {"a loop chain with groups the pack does not have",
         [](SavedWorld& w) {
             // Both packs are fully passed here, 3 of 3 and 2 of 2, which is the state in which
             // the chain picks the next loop group.
             w.Pack("main").PassedLevelsGroups.Value(3);
             w.Pack("main").CompletedLevelsGroupsCount.Value(3);
             w.Pack("loop").PassedLevelsGroups.Value(2);
             w.Pack("loop").CompletedLevelsGroupsCount.Value(2);
             // 3 + 2 completed groups, so the won levels agree with the packs and the chain is the
             // one thing out of bounds.
             w.gameData->MainLevelsCompleted = 5;
             w.Pack("loop").RandomLevelsGroupsChain = {7, -1, 1, 99, 0};
         },
         "AppData.LevelsGroupsPackDatas[loop].RandomLevelsGroupsChain",
         [](SavedWorld& w) {
             // Loop has groups 0 and 1, so 7, -1 and 99 are dropped and the rest keeps its order:
             // 1, then 0. The head of the chain, group 1, is the current group.
             EXPECT_EQ(w.Pack("loop").RandomLevelsGroupsChain, (std::vector<int32_t>{1, 0}));
             EXPECT_EQ(w.progression->GetCurrentGroupInfo(), (std::pair<std::string, int32_t>{"loop", 1}));
         }},
        {"won levels -5", [](SavedWorld& w) { w.gameData->MainLevelsCompleted = -5; }, "GameData.MainLevelsCompleted",
         [](SavedWorld& w) { EXPECT_EQ(w.gameData->MainLevelsCompleted, 0); }},
        {"won levels 2^31-1",
         [](SavedWorld& w) {
             w.Pack("main").PassedLevelsGroups.Value(2);
             w.Pack("main").CompletedLevelsGroupsCount.Value(2);
             w.gameData->MainLevelsCompleted = INT32_MAX;
         },
         "GameData.MainLevelsCompleted",
         [](SavedWorld& w) {
             // Out of range, so the packs' count serves; the next win no longer overflows.
             EXPECT_EQ(w.gameData->MainLevelsCompleted, 2);
             // One more win takes the count from 2 to 3, and the level number is one past the
             // wins: 4.
             w.gameData->IncreaseLevelNumber();
             EXPECT_EQ(w.gameData->CurrentLevelNumber(), 4);
         }},
        {"won levels ahead of the packs (a win split by a kill)",
         [](SavedWorld& w) {
             // The packs have recorded one win and the game data two, as if the second had been
             // saved in just one of the two places.
             w.Pack("main").PassedLevelsGroups.Value(1);
             w.Pack("main").CompletedLevelsGroupsCount.Value(1);
             w.gameData->MainLevelsCompleted = 2;
         },
         "GameData.MainLevelsCompleted",
         [](SavedWorld& w) {
             // The larger count wins and both agree on it: the level number does not run away.
             EXPECT_EQ(w.gameData->MainLevelsCompleted, 2);
             // The sum is compared, so the test does not fix which pack receives the missing win.
             // The next line shows that the current group stays at main 1: the completed count is
             // raised, not the passed groups.
             EXPECT_EQ(w.Pack("main").CompletedLevelsGroupsCount.Value() + w.Pack("loop").CompletedLevelsGroupsCount.Value(), 2);
             EXPECT_EQ(w.progression->GetCurrentGroupInfo(), (std::pair<std::string, int32_t>{"main", 1}));
         }},
        {"won levels behind the packs",
         [](SavedWorld& w) {
             // The opposite case: the packs' total of 2 is larger than the saved 0, so the won
             // levels are raised to 2.
             w.Pack("main").PassedLevelsGroups.Value(2);
             w.Pack("main").CompletedLevelsGroupsCount.Value(2);
             w.gameData->MainLevelsCompleted = 0;
         },
         "GameData.MainLevelsCompleted", [](SavedWorld& w) { EXPECT_EQ(w.gameData->MainLevelsCompleted, 2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Created before the world, so lines logged while the world is built and started are
        // captured too.
        GameDataTest::LogCapture log;
        SavedWorld world;
        c.spoil(world);
        world.Start();
        EXPECT_TRUE(Logged(log, c.logged));
        c.check(world);
        // Asked after the check, so it also covers the state after the Fail() or the win that some
        // checks add.
        EXPECT_TRUE(world.NextBattleHasLevels());
    }
}

TEST(SavedBounds, ASaveInBoundsIsTakenAsItIsWithoutALogLine) {
    GameDataTest::LogCapture log;
    SavedWorld world;
    // Every value is legal and they agree: 2 of 3 groups passed, 2 completed, 2 levels won. The
    // attempts of 4 show that a counter other than the default is left alone.
    world.Pack("main").PassedLevelsGroups.Value(2);
    world.Pack("main").CompletedLevelsGroupsCount.Value(2);
    world.Pack("main").LevelsGroupAttempts.Value(4);
    world.gameData->MainLevelsCompleted = 2;
    world.Start();
    EXPECT_FALSE(Logged(log, "AppData.")) << (log.Texts().empty() ? "" : log.Texts().front());
    EXPECT_FALSE(Logged(log, "GameData."));
    EXPECT_EQ(world.Pack("main").LevelsGroupAttempts.Value(), 4);
    EXPECT_EQ(world.progression->GetCurrentGroupInfo(), (std::pair<std::string, int32_t>{"main", 2}));
}

// The planted texts are well-formed JSON, so they must be refused for their groups and not for
// their syntax. The last case puts a folder where the file should be.
TEST(SavedBounds, AKeptIndexThatCannotGiveALevelIsMovedAsideAndTheBuiltInServes) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> plant;
    } cases[] = {
        {"an empty group",
         [](const std::filesystem::path& p) { Platform::Files::WriteText(p, R"({"LevelsGroups":[[],["a0000002"]],"Version":"9.0.0"})"); }},
        {"no group", [](const std::filesystem::path& p) { Platform::Files::WriteText(p, R"({"LevelsGroups":[],"Version":"9.0.0"})"); }},
        {"null groups",
         [](const std::filesystem::path& p) { Platform::Files::WriteText(p, R"({"LevelsGroups":null,"Version":"9.0.0"})"); }},
        {"a null group",
         [](const std::filesystem::path& p) { Platform::Files::WriteText(p, R"({"LevelsGroups":[null],"Version":"9.0.0"})"); }},
        {"a folder in its place", [](const std::filesystem::path& p) { Platform::Files::CreateFolders(p / "inside"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameDataTest::LogCapture log;
        SavedWorld world;
        // One group is already won, which lets the end of the loop check that replacing the index
        // does not cost the player progress.
        world.Pack("main").PassedLevelsGroups.Value(1);
        world.Pack("main").CompletedLevelsGroupsCount.Value(1);
        world.gameData->MainLevelsCompleted = 1;
        Platform::Files::CreateFolders(world.fixture.PackFolder("main"));
        c.plant(world.fixture.PersistentIndex("main"));
        world.Start();
        EXPECT_TRUE(Logged(log, "main_levels_groups_info.json")) << c.name;
        // 3 is the size of the built-in main. The planted indexes have two groups at most, so this
        // count cannot come from them.
        EXPECT_EQ(world.provider->PreparePack("main").GetLevelsGroupsInfoFromPersistent().TotalGroupsCount(), 3);
        // Moved aside, not deleted.
        std::error_code ec;
        size_t aside = 0;
        // With the error code, a folder that cannot be opened gives an empty loop instead of an
        // exception, and the count of 0 then fails the check below.
        for (const auto& entry : std::filesystem::directory_iterator(world.fixture.PackFolder("main"), ec)) {
            aside += entry.path().filename().string().starts_with("main_levels_groups_info.json.bad-") ? 1 : 0;
        }
        EXPECT_EQ(aside, 1u);
        EXPECT_EQ(world.progression->GetCurrentGroupInfo(), (std::pair<std::string, int32_t>{"main", 1}));
        EXPECT_TRUE(world.NextBattleHasLevels());
    }
}
