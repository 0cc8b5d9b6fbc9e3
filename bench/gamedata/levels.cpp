// Level lookups on a pack of 10 000 levels; the goal: a group's levels resolve in under 5 ms.
#include "core/data/AppData.h"
#include "gamedata/levels/LevelData.h"
#include "gamedata/levels/LevelsGroupsInfo.h"
#include "gamedata/levels/LevelsGroupsProgressionServant.h"
#include "gamedata/levels/LevelsProviderServant.h"
#include "platform/base/LogService.h"
#include "platform/base/Random.h"
#include "platform/io/Files.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace Veltrane;

// Times three level operations: fetching one group's levels, parsing one very large level text and
// picking a range of group indexes. The first and last work on BigPacks, which writes two packs to
// a temporary folder, connects the provider and progression servants to them and prepares both
// packs before timing starts; the parse works on text in memory. Level ids come from Hash, a
// prefix letter and seven padded hex digits: index 9999 with 'a' gives "a000270f", eight
// characters that fit the buffer with room for the terminator.
std::string Hash(char prefix, int index) {
    char text[16];
    std::snprintf(text, sizeof text, "%c%07x", prefix, index);
    return text;
}

// Builds a level's JSON with the given number of unit entries, putting a comma before each entry
// but the first. Wave numbers cycle through 0 to 6, so 20 units put three entries in each of waves
// 0 to 5 and two in wave 6.
std::string LevelText(int units) {
    std::string text = R"({"UnitSettings":[)";
    for (int i = 0; i < units; ++i) {
        text += (i ? "," : "") + std::string(R"({"UnitType":1,"Count":3,"Speed":1.5,"Damage":4,"Health":20,"WaveNumber":)") +
                std::to_string(i % 7) + "}";
    }
    return text + R"(],"SpawnDelayRanges":[2.0,1.5],"SpawnDensityRanges":[2,3]})";
}

// A built-in main pack of 1 000 groups of 10 levels (the first group's files present), a loop
// pack of 1 group, in a folder of their own.
struct BigPacks {
    // The process id in the name keeps two benchmark processes running at once from writing into,
    // or deleting, each other's packs.
    fs::path root = fs::temp_directory_path() / ("mossgate-bench-levels-" + std::to_string(::getpid()));
    std::shared_ptr<Core::AppData> appData = std::make_shared<Core::AppData>();
    Platform::Random random{1};
    std::shared_ptr<Core::LevelsProviderServant> provider = std::make_shared<Core::LevelsProviderServant>();
    std::shared_ptr<Core::LevelsGroupsProgressionServant> progression = std::make_shared<Core::LevelsGroupsProgressionServant>();

    BigPacks() {
        for (const char* pack : {"main", "loop"}) {
            const int groups = pack[0] == 'm' ? 1000 : 1;
            std::vector<std::vector<std::string>> levels(static_cast<size_t>(groups));
            for (int i = 0; i < groups * 10; ++i) {
                // Ten consecutive levels share a group: level 9999 of the main pack lands in group
                // 999. The different prefix letters keep the two packs' ids from clashing although
                // both count from 0.
                levels[static_cast<size_t>(i / 10)].push_back(Hash(pack[0] == 'm' ? 'a' : 'b', i));
            }
            const fs::path folder = root / "resources" / "Levels" / pack;
            Platform::Files::CreateFolders(folder);
            Platform::Files::WriteText(folder / (std::string(pack) + "_levels_groups_info.json"),
                                       Core::LevelsGroupsInfo(levels, "1.0.0").ToJson());
            // Only levels 0 to 9 get a file, which is group 0 of either pack. A benchmark that
            // reads the levels of another main group would find no files here.
            for (int i = 0; i < 10; ++i) {
                Platform::Files::WriteText(folder / ("level_" + std::to_string(i) + ".json"), LevelText(20));
            }
        }
        auto locations = std::make_shared<Core::LevelsLocations>(
            Core::LevelsLocations{root / "data" / "levels", std::make_shared<Platform::Resources>(root / "resources")});
        provider->Construct(appData, locations, std::nullopt, random);
        progression->Construct(appData, provider, random, std::nullopt);
        // Comes last because the group lists and level files must be on disk and the provider
        // constructed before a pack is prepared.
        provider->PreparePack("main");
        provider->PreparePack("loop");
    }
    ~BigPacks() {
        // The error code overload reports a failed removal instead of throwing, which in a
        // destructor would end the process.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

void GetLevelsFromGroup(benchmark::State& state) {
    BigPacks packs;
    for (auto _ : state) {
        benchmark::DoNotOptimize(packs.provider->GetLevelsFromGroup("main", 0));
    }
}
BENCHMARK(GetLevelsFromGroup)->Unit(benchmark::kMillisecond);

void ParseLevelOf10000Entries(benchmark::State& state) {
    const std::string text = LevelText(10'000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(App::LevelData::Parse(text));
    }
}
BENCHMARK(ParseLevelOf10000Entries)->Unit(benchmark::kMillisecond);

void GetLevelsGroupsIndexesRange100(benchmark::State& state) {
    BigPacks packs;
    Platform::LogService log; // the saves' lines go nowhere
    Platform::LogService::Scope scope(log);
    for (auto _ : state) {
        benchmark::DoNotOptimize(packs.progression->GetLevelsGroupsIndexesRange(100));
    }
}
BENCHMARK(GetLevelsGroupsIndexesRange100)->Unit(benchmark::kMicrosecond);

} // namespace
