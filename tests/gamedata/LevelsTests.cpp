#include "tests/gamedata/LevelsFixture.h"

#include "core/data/AppData.h"
#include "core/data/DataHelper.h"
#include "gamedata/levels/LevelData.h"
#include "gamedata/levels/LevelsGroupsInfo.h"
#include "gamedata/levels/LevelsGroupsProgressionServant.h"
#include "gamedata/levels/LevelsPackLoader.h"
#include "gamedata/levels/LevelsProviderServant.h"
#include "gamedata/levels/LevelsReport.h"
#include "gamedata/levels/WombOfUnitsSettings.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Random.h"
#include "platform/io/Files.h"
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace Veltrane;
using Core::LevelsGroupsInfo;
using Veltrane::Testing::LevelsFixture;

namespace {

int Mark(const std::shared_ptr<App::LevelData>& level) {
    return level && !level->SpawnDensityRanges.empty() ? level->SpawnDensityRanges[0] : -1;
}

} // namespace

TEST(LevelsGroupsInfo, FlatIndexesCountsAndLookups) {
    const LevelsGroupsInfo info({{"00000001", "00000002", "00000003"}, {}, {"00000004", "00000002"}}, "1.0.0");
    EXPECT_EQ(info.TotalLevelsCount(), 5);
    EXPECT_EQ(info.TotalGroupsCount(), 3);
    EXPECT_EQ(info.GetLevelHashByIndex(3), "00000004");
    std::vector<std::string> group;
    EXPECT_FALSE(info.TryGetLevels(1, group));
    EXPECT_TRUE(info.TryGetLevels(2, group));
    EXPECT_EQ(group, (std::vector<std::string>{"00000004", "00000002"}));
    // A hash in two groups resolves to its first occurrence.
    EXPECT_EQ(info.GetIndexByHash("00000002"), 1);
    int32_t index = 7;
    EXPECT_FALSE(info.Contains("0000000f", index));
    EXPECT_EQ(index, -1);
    EXPECT_THROW(info.GetIndexByHash("0000000f"), Platform::ArgumentException);
    EXPECT_THROW(info.GetLevelHashByIndex(5), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(info.TryGetLevels(3, group), Platform::ArgumentOutOfRangeException);
}

TEST(LevelsGroupsInfo, VersionsRankByComponent) {
    struct Case {
        const char* higher;
        const char* lower;
    } cases[] = {{"1.1", "1.0.9"}, {"2.0.0", "1.99.99"}, {"1.0.0", "1.0"}, {"1.0.1", "1.0.0"}};
    for (const auto& c : cases) {
        EXPECT_GT(LevelsGroupsInfo({}, c.higher).GetVersion(), LevelsGroupsInfo({}, c.lower).GetVersion()) << c.higher;
    }
}

TEST(LevelsGroupsInfo, ParseRefusesUnsafeOrBrokenIndexesWhole) {
    const char* refused[] = {
        R"({"LevelsGroups":[["0000000a","../x"]],"Version":"1.0.0"})",
        R"({"LevelsGroups":[["0000000a","abc"]],"Version":"1.0.0"})",
        R"({"LevelsGroups":[["0000000a","0000000ab"]],"Version":"1.0.0"})",
        R"({"LevelsGroups":[["0000000g"]],"Version":"1.0.0"})",
        R"({"LevelsGroups":[["0000000a"]]})",
        R"({"LevelsGroups":[["0000000a"]],"Version":"one"})",
        R"({"LevelsGroups":[["0000000a"]],"Version":"1.0.0")",
        // A pack would never move past a group without a level.
        R"({"LevelsGroups":[["0000000a"],[]],"Version":"1.2"})",
    };
    for (const char* text : refused) {
        EXPECT_ANY_THROW(LevelsGroupsInfo::Parse(text)) << text;
    }
    std::string tooMany = R"({"LevelsGroups":[[)";
    for (int i = 0; i <= 10'000; ++i) {
        tooMany += (i ? ",\"" : "\"") + LevelsFixture::Hash('m', i) + "\"";
    }
    tooMany += R"(]],"Version":"1.0.0"})";
    EXPECT_ANY_THROW(LevelsGroupsInfo::Parse(tooMany));

    const LevelsGroupsInfo read = LevelsGroupsInfo::Parse(R"({"LevelsGroups":[["0000000a"],["0000000b"]],"Version":"1.2"})");
    EXPECT_EQ(read.TotalGroupsCount(), 2);
    EXPECT_EQ(read.ToJson(), R"({"LevelsGroups":[["0000000a"],["0000000b"]],"Version":"1.2"})");
}

TEST(LevelData, OnlyTheWombEntryMayNameAClass) {
    const App::LevelData womb = App::LevelData::Parse(
        R"({"UnitSettings":[{"$type":"Veltrane.App.Scenes.Game.WombOfUnitsSettings, Veltrane.Mossgate","Count":1,
            "ChildesCount":[{"Count":3}]},{"UnitType":2,"Count":4}]})");
    ASSERT_EQ(womb.UnitSettings.size(), 2u);
    EXPECT_NE(dynamic_cast<App::Scenes::Game::WombOfUnitsSettings*>(womb.UnitSettings[0].get()), nullptr);
    EXPECT_EQ(womb.UnitSettings[0]->UnitType, App::UnitType::WombOfEnemies);
    EXPECT_EQ(womb.UnitSettings[1]->UnitType, App::UnitType::Bomberman);
    // Written back, only the womb entry carries a class name.
    const std::string written = Core::DataHelper::SerializeToJson(womb);
    EXPECT_EQ(written.find("$type"), written.rfind("$type"));
    EXPECT_NE(written.find(App::Scenes::Game::WombOfUnitsSettings::JsonTypeName), std::string::npos);

    const char* refused[] = {
        R"({"UnitSettings":[{"$type":"Veltrane.App.LevelData, Veltrane.Mossgate"}]})",
        R"({"UnitSettings":[{"$type":"System.Diagnostics.Process, System"}]})",
        R"({"UnitSettings":[null]})",
        R"({"UnitSettings":[{"Count":"x"}]})",
        R"([1,2])",
    };
    for (const char* text : refused) {
        EXPECT_ANY_THROW(App::LevelData::Parse(text)) << text;
    }
}

TEST(LevelData, DefaultWeightsHoldEveryAbilityInOfferOrder) {
    const auto& weights = *App::AbilitiesWeightData::Default().AbilitiesWeights;
    EXPECT_EQ(weights.size(), 18u);
    EXPECT_EQ(weights.begin()->first, App::AbilityType::AdditionalHealth);
    EXPECT_EQ(weights.at(App::AbilityType::Saw), 6);
    EXPECT_EQ(weights.at(App::AbilityType::HyperAttack), 3);
    EXPECT_EQ(weights.count(App::AbilityType::None), 0u);
    EXPECT_EQ(App::AbilitiesWeightData::Default().AbilitiesActionWeights->at(App::Abilities::AbilityActionType::Passive), 70);
}

namespace {

// A main pack of 10 levels in groups of 4, 4 and 2 (and a persistent index that may differ).
struct LoaderWorld {
    LevelsFixture fixture;
    Core::AppData appData;
    Platform::Random random{7};

    explicit LoaderWorld(int builtInLevels = 10) {
        std::vector<int> sizes;
        for (int left = builtInLevels; left > 0; left -= 4) {
            sizes.push_back(std::min(left, 4));
        }
        fixture.WriteBuiltIn("main", sizes);
    }
    Core::LevelsPackLoader Loader() { return Core::LevelsPackLoader("main", appData, fixture.Locations(), random); }
};

} // namespace

TEST(LevelsPackLoader, ResolvesHashesInTheFixedOrderOfSources) {
    struct Case {
        const char* name;
        int builtInLevels;
        int persistentFlatIndex; // where the looked-up hash sits in the persistent index; -1: absent
        bool persistentFile;
        bool inBuiltIn;
        int lowest; // the served built-in mark range (persistent files are 1000 + index)
        int highest;
    } cases[] = {
        {"built-in wins over a persistent file", 10, 2, true, true, 2, 2},
        {"persistent only, file present", 10, 3, true, false, 1003, 1003},
        {"persistent only, no file, inside the built-in levels", 10, 3, false, false, 3, 3},
        {"past the built-in levels: one of the last five", 10, 12, false, false, 5, 9},
        {"past three built-in levels", 3, 12, false, false, 0, 2},
        {"in neither index", 10, -1, false, false, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoaderWorld world(c.builtInLevels);
        const std::string hash = c.inBuiltIn ? LevelsFixture::Hash('m', c.persistentFlatIndex) : "c0ffee00";
        LevelsGroupsInfo persistent = LevelsFixture::Index("main", {13}, "9.0.0", 100);
        if (c.persistentFlatIndex >= 0) {
            persistent.LevelsGroups[0][static_cast<size_t>(c.persistentFlatIndex)] = hash;
        }
        world.fixture.WritePersistentIndex("main", persistent);
        if (c.persistentFile) {
            world.fixture.WritePersistentLevel("main", hash, LevelsFixture::LevelText(1000 + c.persistentFlatIndex));
        }
        auto loader = world.Loader();
        for (int draw = 0; draw < 20; ++draw) {
            const int mark = Mark(loader.GetLevel(hash));
            EXPECT_GE(mark, c.lowest);
            EXPECT_LE(mark, c.highest);
        }
    }
}

TEST(LevelsPackLoader, ABrokenPersistentLevelIsMovedAsideAndServedByTheBuiltInStandIn) {
    LoaderWorld world;
    LevelsGroupsInfo persistent = LevelsFixture::Index("main", {4, 4, 2}, "9.0.0");
    persistent.LevelsGroups[0][1] = "deadbeef";
    world.fixture.WritePersistentIndex("main", persistent);
    world.fixture.WritePersistentLevel("main", "deadbeef", R"({"UnitSettings":[{"$type":"Evil, Evil"}]})");
    auto loader = world.Loader();
    EXPECT_EQ(Mark(loader.GetLevel("deadbeef")), 1);
    EXPECT_FALSE(Platform::Files::FileExists(world.fixture.PackFolder("main") / "deadbeef.json"));
    EXPECT_EQ(Platform::Files::ListFiles(world.fixture.PackFolder("main"), "deadbeef.json.bad-*").size(), 1u);
}

TEST(LevelsPackLoader, InstallsTheBuiltInIndexOnlyWhenMissingOrOlder) {
    struct Case {
        const char* persistentVersion; // null: no persistent copy
        bool hasRecord;
        bool replaced;
    } cases[] = {{nullptr, false, true}, {"1.0.0", false, false}, {"1.0.0", true, false}, {"0.9.9", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.persistentVersion ? c.persistentVersion : "none");
        LoaderWorld world; // built-in 1.0.0 with 3 groups
        if (c.persistentVersion) {
            world.fixture.WritePersistentIndex("main", LevelsFixture::Index("main", {1, 1, 1, 1, 1}, c.persistentVersion));
        }
        if (c.hasRecord) {
            auto record = std::make_shared<Core::LevelsGroupsPackData>();
            record->LevelsGroupsCount.Value(5);
            record->PassedLevelsGroups.Value(2);
            world.appData.LevelsGroupsPackDatas["main"] = record;
        }
        auto loader = world.Loader();
        const LevelsGroupsInfo installed = loader.GetLevelsGroupsInfoFromPersistent();
        ASSERT_EQ(world.appData.LevelsGroupsPackDatas.count("main"), 1u);
        const auto& record = *world.appData.LevelsGroupsPackDatas["main"];
        EXPECT_EQ(installed.TotalGroupsCount(), c.replaced ? 3 : 5);
        // The record matches what was installed; a current copy keeps the record as it was.
        EXPECT_EQ(record.LevelsGroupsCount.Value(), c.replaced ? 3 : 5);
        EXPECT_EQ(record.PassedLevelsGroups.Value(), c.hasRecord ? 2 : 0);
        EXPECT_EQ(record.LevelsGroupAttempts.Value(), 1);
    }
}

TEST(LevelsPackLoader, AnUnreadablePersistentIndexIsMovedAsideAndReinstalled) {
    LoaderWorld world;
    Platform::Files::CreateFolders(world.fixture.PackFolder("main"));
    for (const char* text : {"{not json", R"({"LevelsGroups":[["../../x"]],"Version":"9.0.0"})"}) {
        Platform::Files::WriteText(world.fixture.PersistentIndex("main"), text);
        auto loader = world.Loader();
        EXPECT_EQ(loader.GetLevelsGroupsInfoFromPersistent().TotalLevelsCount(), 10) << text;
    }
    EXPECT_EQ(Platform::Files::ListFiles(world.fixture.PackFolder("main"), "main_levels_groups_info.json.bad-*").size(), 2u);
}

TEST(LevelsPackLoader, APersistentIndexChangedOnDiskIsReadAgain) {
    LoaderWorld world; // built-in 1.0.0 with 3 groups
    world.fixture.WritePersistentIndex("main", LevelsFixture::Index("main", {1, 1, 1, 1, 1}, "1.0.0"));
    auto loader = world.Loader();
    EXPECT_EQ(loader.GetLevelsGroupsInfoFromPersistent().TotalGroupsCount(), 5);
    EXPECT_EQ(loader.GetLevelsGroupsInfoFromPersistent().TotalGroupsCount(), 5);
    // Written over in place, then replaced by a new file, then taken away.
    world.fixture.WritePersistentIndex("main", LevelsFixture::Index("main", {1, 1, 1, 1}, "1.0.0"));
    EXPECT_EQ(loader.GetLevelsGroupsInfoFromPersistent().TotalGroupsCount(), 4);
    Platform::Files::ReplaceAtomically(world.fixture.PersistentIndex("main"),
                                       LevelsFixture::Index("main", {1, 1, 1, 1, 1, 1}, "1.0.0").ToJson());
    EXPECT_EQ(loader.GetLevelsGroupsInfoFromPersistent().TotalGroupsCount(), 6);
    ASSERT_TRUE(Platform::Files::DeleteFile(world.fixture.PersistentIndex("main")));
    EXPECT_EQ(loader.GetLevelsGroupsInfoFromPersistent().TotalGroupsCount(), 3);
}

TEST(LevelsPackLoader, AnEmptyBuiltInPackServesNothing) {
    LoaderWorld world(0);
    world.fixture.WritePersistentIndex("main", LevelsFixture::Index("main", {3}, "9.0.0"));
    auto loader = world.Loader();
    EXPECT_EQ(loader.GetLevel(LevelsFixture::Hash('m', 2)), nullptr);
    EXPECT_FALSE(loader.LevelFromPersistentPath("../x").has_value());
}

using ProgressionWorld = Veltrane::Testing::PacksWorld;

TEST(LevelsGroupsProgression, MainThenLoopInOrderThenShuffledCycles) {
    ProgressionWorld world({1, 1, 1}, {1, 1, 1, 1});
    std::vector<std::pair<std::string, int32_t>> played;
    for (int i = 0; i < 11; ++i) {
        played.push_back(world.progression->GetCurrentGroupInfo());
        world.progression->CompleteLevelGroup();
    }
    const std::vector<std::pair<std::string, int32_t>> ordered = {{"main", 0}, {"main", 1}, {"main", 2}, {"loop", 0},
                                                                  {"loop", 1}, {"loop", 2}, {"loop", 3}};
    EXPECT_TRUE(std::equal(ordered.begin(), ordered.end(), played.begin()));
    std::set<int32_t> cycle;
    for (size_t i = 7; i < 11; ++i) {
        EXPECT_EQ(played[i].first, "loop");
        cycle.insert(played[i].second);
    }
    EXPECT_EQ(cycle, (std::set<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(world.Pack("main").CompletedLevelsGroupsCount.Value(), 3);
    EXPECT_EQ(world.Pack("loop").CompletedLevelsGroupsCount.Value(), 8);
    EXPECT_EQ(world.saves, 11);
}

TEST(LevelsGroupsProgression, FailsRaiseAttemptsAndSaveCompletionResets) {
    ProgressionWorld world({1, 1}, {1});
    std::vector<int32_t> attempts{world.progression->GetCurrentLevelGroupPackData().LevelsGroupAttempts.Value()};
    for (int i = 0; i < 2; ++i) {
        world.progression->Fail();
        attempts.push_back(world.Pack("main").LevelsGroupAttempts.Value());
    }
    EXPECT_EQ(world.saves, 2);
    world.progression->CompleteLevelGroup();
    attempts.push_back(world.Pack("main").LevelsGroupAttempts.Value());
    EXPECT_EQ(attempts, (std::vector<int32_t>{1, 2, 3, 1}));
}

TEST(LevelsGroupsProgression, RandomPhaseTakesAndDropsTheChainHead) {
    ProgressionWorld world({1}, {1, 1, 1, 1});
    world.Pack("main").PassedLevelsGroups.Value(1);
    world.Pack("loop").PassedLevelsGroups.Value(4);
    world.Pack("loop").RandomLevelsGroupsChain = {2, 0, 3, 1};
    EXPECT_EQ(world.progression->GetCurrentGroupInfo(), (std::pair<std::string, int32_t>{"loop", 2}));
    world.progression->CompleteLevelGroup();
    EXPECT_EQ(world.Pack("loop").RandomLevelsGroupsChain, (std::vector<int32_t>{0, 3, 1}));
    EXPECT_EQ(world.progression->GetCurrentGroupInfo().second, 0);
}

TEST(LevelsGroupsProgression, RangeRunsThroughMainThenFillsTheLoopChain) {
    ProgressionWorld world({1, 1, 1}, {1, 1, 1, 1});
    world.Pack("main").PassedLevelsGroups.Value(2);
    world.Pack("loop").PassedLevelsGroups.Value(4);
    const auto range = world.progression->GetLevelsGroupsIndexesRange(5);
    ASSERT_EQ(range.size(), 5u);
    EXPECT_EQ(range[0], (std::pair<std::string, int32_t>{"main", 2}));
    std::vector<int32_t> chain;
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(range[i].first, "loop");
        chain.push_back(range[i].second);
    }
    EXPECT_EQ(world.Pack("loop").RandomLevelsGroupsChain, chain);
    EXPECT_EQ(std::set<int32_t>(chain.begin(), chain.end()), (std::set<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(world.saves, 1);
    EXPECT_TRUE(world.progression->GetLevelsGroupsIndexesRange(0).empty());
}

TEST(LevelsGroupsProgression, ALoopPackWithoutGroupsStillAnswers) {
    ProgressionWorld world({1, 1}, {});
    const auto range = world.progression->GetLevelsGroupsIndexesRange(100);
    EXPECT_EQ(range.size(), 2u);
    world.progression->CompleteLevelGroup();
    world.progression->CompleteLevelGroup();
    EXPECT_EQ(world.progression->GetCurrentGroupInfo(), (std::pair<std::string, int32_t>{"loop", -1}));
    EXPECT_FALSE(world.progression->GetCurrentGroupLevels().has_value());
}

TEST(LevelsGroupsProgression, GroupLevelsAndLevelNumbersComeFromThePersistentIndex) {
    ProgressionWorld world({2, 3}, {1});
    world.progression->CompleteLevelGroup();
    const auto levels = world.progression->GetCurrentGroupLevels();
    ASSERT_TRUE(levels.has_value());
    std::vector<int> marks;
    for (const auto& level : *levels) {
        marks.push_back(Mark(level));
    }
    EXPECT_EQ(marks, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(world.progression->GetCurrentLevelNumber("main", 1, 2), 4);
    EXPECT_THROW(world.progression->GetCurrentLevelNumber("main", 1, 3), Platform::ArgumentOutOfRangeException);
    EXPECT_EQ(world.provider->GetLevel("nopack", "00000000"), nullptr);
}

TEST(LevelsReport, ParamsInOrderWithAnEmptyModeWhenAbsent) {
    const Core::LevelsReport report(12, 3, 40, 2, std::nullopt);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"levelNumber", "12"}, {"levelAttempts", "3"}, {"levelCurrent", "40"}, {"levelStage", "2"}, {"levelMode", ""}};
    EXPECT_EQ(report.GetParams(), expected);
    EXPECT_EQ(Core::LevelsReport(1, 1, 1, 1, "loop").GetParams().back().second, "loop");
}

TEST(LevelPacks, EveryBuiltInLevelParsesAndItsHashIsAFileName) {
    const Platform::Resources resources(Platform::Runtime::FindResourcesRoot(std::nullopt));
    for (const std::string pack : {"main", "loop"}) {
        SCOPED_TRACE(pack);
        const auto text = resources.LoadText("Levels/" + pack + "/" + pack + "_levels_groups_info");
        ASSERT_TRUE(text.has_value());
        const LevelsGroupsInfo info = LevelsGroupsInfo::Parse(*text);
        ASSERT_GT(info.TotalGroupsCount(), 0);
        for (int32_t i = 0; i < info.TotalLevelsCount(); ++i) {
            const auto level = resources.LoadText("Levels/" + pack + "/level_" + std::to_string(i));
            ASSERT_TRUE(level.has_value()) << i;
            EXPECT_FALSE(App::LevelData::Parse(*level).UnitSettings.empty()) << i;
        }
    }
}
