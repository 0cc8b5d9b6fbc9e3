/*
 * Checks how level indexes and level texts delivered by remote config reach the player. A test
 * hands values straight to the collector as a successful fetch, then looks at the persistent pack
 * folder, at the pack's counters in AppData and at the levels the progression serves. An accepted
 * delivery changes all of these consistently, while a refused one must leave the prepared index as
 * it was and the built-in levels playable.
 */
#include "tests/gamedata/LevelsFixture.h"

#include "gamedata/levels/LevelsGroupsProgressionServant.h"
#include "gamedata/levels/LevelsProviderServant.h"
#include "gamedata/levels/LevelsRemoteConfigCollector.h"
#include "platform/base/Random.h"
#include "platform/io/Files.h"

#include <gtest/gtest.h>

using namespace Veltrane;
using Core::LevelsGroupsInfo;
using Veltrane::Testing::LevelsFixture;

namespace {

// Main: groups of 2, 2 and 1 built-in levels; loop: 2 groups of 1.
struct RemoteWorld : Veltrane::Testing::PacksWorld {
    Core::LevelsRemoteConfigCollector collector;

    // The base class has already prepared both packs when this body runs. Populate needs that,
    // because the keys it registers depend on the groups still to be played.
    RemoteWorld() : PacksWorld({2, 2, 1}, {1, 1}) {
        collector.Construct(progression, provider);
        collector.Populate();
    }
    void Deliver(const Core::IRemoteConfigCollector::Values& values) { collector.OnFetchCompleted(values, Core::FetchStatus::Success); }
    LevelsGroupsInfo Persistent() { return provider->PreparePack("main").GetLevelsGroupsInfoFromPersistent(); }
    // A count of 1 means the index alone, which preparing the pack puts there; each accepted level
    // adds one file.
    size_t FilesInMain() { return Platform::Files::ListFiles(fixture.PackFolder("main"), "*.json").size(); }
    // The built-in main index with flat entry 2 (group 1's first level) replaced.
    static std::string IndexWith(const std::string& hash, std::vector<int> sizes = {2, 2, 1}) {
        LevelsGroupsInfo index = LevelsFixture::Index("main", sizes, "1.0.0");
        index.LevelsGroups[1][0] = hash;
        return index.ToJson();
    }
};

// Tells where a level came from: 0 and up for a built-in text, 1000 and up for a delivered one, -1
// for no level.
int Mark(const std::shared_ptr<App::LevelData>& level) { return level ? level->SpawnDensityRanges.at(0) : -1; }

} // namespace

TEST(LevelsRemote, KeysAreBothIndexesThenTheFlatIndexesOfTheGroupsToCome) {
    RemoteWorld world;
    std::vector<std::string> keys;
    for (const auto& [key, value] : world.collector.Keys()) {
        keys.push_back(key);
        // The keys are offered without default values.
        EXPECT_FALSE(value.has_value());
    }
    const std::vector<std::string> expected = {"levels_groups_info_main",
                                               "levels_groups_info_loop",
                                               "main_level_0",
                                               "main_level_1",
                                               "main_level_2",
                                               "main_level_3",
                                               "main_level_4",
                                               "loop_level_0",
                                               "loop_level_1"};
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(world.collector.IsReady());
    // A delivered key that was never registered is dropped, even though it arrived in the same
    // successful fetch.
    world.Deliver({{"main_level_0", "x"}, {"not_registered", "y"}});
    std::string value;
    EXPECT_TRUE(world.collector.TryGetValue("main_level_0", value));
    EXPECT_EQ(value, "x");
    EXPECT_FALSE(world.collector.TryGetValue("not_registered", value));
}

TEST(LevelsRemote, AChangedHashIsWrittenCheckedAndServedAtTheNextLookup) {
    RemoteWorld world;
    // Flat level 2 is the first of group 1, the entry whose hash IndexWith changes, so its text is
    // the one that has to be stored.
    world.Deliver({{"levels_groups_info_main", RemoteWorld::IndexWith("c0ffee01")},
                   {"main_level_2", LevelsFixture::LevelText(1002)},
                   // Equal in the remote, persistent and built-in index: not written.
                   {"main_level_0", LevelsFixture::LevelText(1000)}});
    EXPECT_TRUE(Platform::Files::FileExists(world.fixture.PackFolder("main") / "c0ffee01.json"));
    EXPECT_EQ(world.FilesInMain(), 2u); // the index and the one level
    EXPECT_EQ(world.Persistent().LevelsGroups[1][0], "c0ffee01");
    // Group 0 holds levels 0 and 1, so it has to be completed before the changed level comes up.
    world.progression->CompleteLevelGroup();
    const auto levels = world.progression->GetCurrentGroupLevels();
    ASSERT_TRUE(levels.has_value());
    // One group mixes both sources: the new hash is served from the persistent file, while level 3
    // kept its hash and comes from the built-in file with mark 3.
    EXPECT_EQ(Mark(levels->at(0)), 1002);
    EXPECT_EQ(Mark(levels->at(1)), 3);
}

TEST(LevelsRemote, RefusedDeliveriesWriteNothing) {
    const std::string before = LevelsFixture::Index("main", {2, 2, 1}, "1.0.0").ToJson();
    // Each case spoils either the index or the level text and keeps the other usable. A bad level
    // therefore has to hold back the new index too, or the index would name a hash with no file.
    struct Case {
        const char* name;
        std::string index;
        std::string level;
    } cases[] = {
        {"a hash that is a path", RemoteWorld::IndexWith("../x"), LevelsFixture::LevelText(1002)},
        {"a hash of nine characters", RemoteWorld::IndexWith("c0ffee011"), LevelsFixture::LevelText(1002)},
        {"a broken level text", RemoteWorld::IndexWith("c0ffee01"), R"({"UnitSettings":[{"$type":"Evil, Evil"}]})"},
        {"a level that is not JSON", RemoteWorld::IndexWith("c0ffee01"), "{{"},
        {"an index that does not parse", R"({"LevelsGroups":[["c0ffee01"]])", LevelsFixture::LevelText(1002)},
        {"an index without a version", R"({"LevelsGroups":[["c0ffee01"]]})", LevelsFixture::LevelText(1002)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so nothing written by one can hide or cause a failure in the
        // next.
        RemoteWorld world;
        world.Deliver({{"levels_groups_info_main", c.index}, {"main_level_2", c.level}});
        EXPECT_EQ(world.FilesInMain(), 1u);
        EXPECT_EQ(Platform::Files::ReadText(world.fixture.PersistentIndex("main")), before);
    }
}

TEST(LevelsRemote, AShorterIndexMovesTheGroupCountWithItAndSaves) {
    RemoteWorld world;
    // Setting up the collector may save as well; from here only the delivery is counted.
    world.saves = 0;
    world.Deliver(
        {{"levels_groups_info_main", RemoteWorld::IndexWith("c0ffee01", {2, 2})}, {"main_level_2", LevelsFixture::LevelText(1002)}});
    // The index drops from three groups to two, and the count kept in AppData has to follow, or
    // the progression would look for a group that is gone.
    EXPECT_EQ(world.appData->LevelsGroupsPackDatas.at("main")->LevelsGroupsCount.Value(), 2);
    EXPECT_EQ(world.saves, 1);
    // An empty value leaves the pack alone.
    world.Deliver({{"levels_groups_info_main", ""}});
    // Still the two groups of the first delivery: an empty value neither clears the stored index
    // nor brings back the built-in one.
    EXPECT_EQ(world.Persistent().TotalGroupsCount(), 2);
}

TEST(LevelsRemote, DeliveriesThatWouldLeaveNoLevelToPlayAreRefusedOrBroughtWithinBounds) {
    const std::string mainIndex = LevelsFixture::Index("main", {2, 2, 1}, "1.0.0").ToJson();
    // A level of the ten kinds' vocabulary is fine; these are not.
    const std::string unknownKind = R"({"UnitSettings":[{"UnitType":11,"Count":2}],"SpawnDelayRanges":[1.5],"SpawnDensityRanges":[7]})";
    // 7 200 entries of 500 units: more than the group's experience can count in 32 bits.
    std::string tooManyUnits = R"({"UnitSettings":[)";
    for (int i = 0; i < 7200; ++i) {
        tooManyUnits += std::string(i ? "," : "") + R"({"UnitType":8,"Count":500})";
    }
    tooManyUnits += R"(],"SpawnDelayRanges":[1.5],"SpawnDensityRanges":[7]})";
    // The two billion levels still fit a signed 32-bit integer, so the number reads normally and
    // has to be refused for its size.
    const std::string runawayCurve =
        R"({"UnitSettings":[{"UnitType":1,"Count":2}],"SpawnDelayRanges":[1.5],"SpawnDensityRanges":[7],)"
        R"("LevelExperienceData":{"BaseExp":10,"XpPerGroupLevelsPercent":0.1,"MaxLevel":2000000000,"Buffer":1.2}})";
    struct Case {
        const char* name;
        // The first two cases deliver an index alone. The others pair a valid index with a level
        // that parses as JSON but breaks a limit.
        Core::IRemoteConfigCollector::Values values;
    } refused[] = {
        {"an index with an empty group", {{"levels_groups_info_main", R"({"LevelsGroups":[[],["a0000002"]],"Version":"1.0.0"})"}}},
        {"an index of no group", {{"levels_groups_info_main", R"({"LevelsGroups":[],"Version":"1.0.0"})"}}},
        {"a unit kind outside the vocabulary",
         {{"levels_groups_info_main", RemoteWorld::IndexWith("c0ffee01")}, {"main_level_2", unknownKind}}},
        {"a level of 3.6 million units", {{"levels_groups_info_main", RemoteWorld::IndexWith("c0ffee01")}, {"main_level_2", tooManyUnits}}},
        {"a curve of 2e9 levels", {{"levels_groups_info_main", RemoteWorld::IndexWith("c0ffee01")}, {"main_level_2", runawayCurve}}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        RemoteWorld world;
        world.Deliver(c.values);
        EXPECT_EQ(world.FilesInMain(), 1u);
        EXPECT_EQ(Platform::Files::ReadText(world.fixture.PersistentIndex("main")), mainIndex);
        // Refusing is not enough: the first group must still be served with its two built-in
        // levels.
        const auto levels = world.progression->GetCurrentGroupLevels();
        ASSERT_TRUE(levels.has_value());
        EXPECT_EQ(levels->size(), 2u);
    }
}

TEST(LevelsRemote, AShorterLoopIndexBringsTheChainAndTheProgressionWithinIt) {
    // Main of 1 group, loop of 4, the player in the loop's shuffled phase at group 3.
    Veltrane::Testing::PacksWorld world({1}, {1, 1, 1, 1});
    Core::LevelsRemoteConfigCollector collector;
    collector.Construct(world.progression, world.provider);
    world.Pack("main").PassedLevelsGroups.Value(1);
    world.Pack("loop").PassedLevelsGroups.Value(4);
    // Groups 3 and 2 will not exist in the shorter index, so a chain left as it is would lead the
    // player to missing levels.
    world.Pack("loop").RandomLevelsGroupsChain = {3, 2, 0, 1};
    collector.Populate();
    const std::string shorter = LevelsFixture::Index("loop", {1, 1}, "1.0.0").ToJson();
    collector.OnFetchCompleted({{"levels_groups_info_loop", shorter}}, Core::FetchStatus::Success);
    EXPECT_EQ(world.Pack("loop").LevelsGroupsCount.Value(), 2);
    // The passed count comes down from 4 to the new total of 2, which keeps the player in the
    // loop's shuffled phase.
    EXPECT_EQ(world.Pack("loop").PassedLevelsGroups.Value(), 2);
    for (int32_t group : world.Pack("loop").RandomLevelsGroupsChain) {
        EXPECT_TRUE(group == 0 || group == 1) << group;
    }
    // Six battles over two groups run well past the chain as it was trimmed, so the groups picked
    // afterwards are checked against the new bounds too.
    for (int battle = 0; battle < 6; ++battle) {
        const auto current = world.progression->GetCurrentGroupInfo();
        EXPECT_EQ(current.first, "loop");
        EXPECT_LT(current.second, 2);
        const auto levels = world.progression->GetCurrentGroupLevels();
        ASSERT_TRUE(levels.has_value()) << battle;
        world.progression->CompleteLevelGroup();
    }
}
