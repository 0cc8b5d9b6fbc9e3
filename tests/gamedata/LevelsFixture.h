/*
 * Builds level packs in a temporary folder and runs the provider and the progression over them.
 * LevelsFixture generates indexes and level texts, writes them either as built-in resources or
 * into the persistent data folder, and hands out the locations that point at both. PacksWorld
 * writes its two built-in packs first, then constructs the provider and the progression that
 * depends on it, and only then prepares the packs. Its save counter is attached last, so saves
 * made during this setup are not counted.
 */
#pragma once

#include "core/data/AppData.h"
#include "gamedata/levels/LevelsGroupsInfo.h"
#include "gamedata/levels/LevelsGroupsProgressionServant.h"
#include "gamedata/levels/LevelsLocations.h"
#include "gamedata/levels/LevelsProviderServant.h"
#include "platform/base/Random.h"
#include "platform/io/Files.h"
#include "tests/support/TempFolder.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Testing {

// A resources root and a data folder holding built-in packs made of small groups. Level i of a
// pack is marked by SpawnDensityRanges [i] (built-in) or [1000 + i] (persistent).
class LevelsFixture {
public:
    // Sets the paths only; the write methods below each create the folder they need.
    LevelsFixture() {
        _locations.persistentRoot = _temp.Path() / "data" / "levels";
        _locations.resources = std::make_shared<Platform::Resources>(_temp.Path() / "resources");
    }

    // Gives eight characters: "b" for a pack starting with 'l', otherwise "a", then the index as
    // seven hex digits. Hash('m', 2) is "a0000002" and Hash('l', 10) is "b000000a", so main and
    // loop never share a hash.
    static std::string Hash(char pack, int index) {
        char text[16];
        std::snprintf(text, sizeof text, "%c%07x", pack == 'l' ? 'b' : 'a', index);
        return text;
    }
    static std::string LevelText(int mark) {
        return R"({"UnitSettings":[{"UnitType":1,"Count":2}],"SpawnDelayRanges":[1.5],"SpawnDensityRanges":[)" + std::to_string(mark) +
               "]}";
    }

    // Groups of the given sizes; hashes numbered over the whole pack.
    static Core::LevelsGroupsInfo Index(const std::string& pack, const std::vector<int>& sizes, const std::string& version,
                                        int firstLevel = 0) {
        std::vector<std::vector<std::string>> groups;
        // Runs on across the groups: sizes {2, 2, 1} give hashes 0 and 1, then 2 and 3, then 4. A
        // firstLevel above zero shifts them all, giving an index with different hashes but the
        // same shape.
        int n = firstLevel;
        for (int size : sizes) {
            groups.emplace_back();
            for (int i = 0; i < size; ++i) {
                groups.back().push_back(Hash(pack[0], n++));
            }
        }
        return Core::LevelsGroupsInfo(std::move(groups), version);
    }

    // With withLevels false only the index is written, giving a pack whose levels are listed but
    // have no files.
    void WriteBuiltIn(const std::string& pack, const std::vector<int>& sizes, const std::string& version = "1.0.0",
                      bool withLevels = true) {
        const auto folder = _temp.Path() / "resources" / "Levels" / pack;
        Platform::Files::CreateFolders(folder);
        const Core::LevelsGroupsInfo info = Index(pack, sizes, version);
        Platform::Files::WriteText(folder / (pack + "_levels_groups_info.json"), info.ToJson());
        // Built-in levels are named by their flat position in the pack, while persistent ones are
        // named by hash. The mark equals that position, so a test can tell which file a level came
        // from.
        for (int i = 0; withLevels && i < info.TotalLevelsCount(); ++i) {
            Platform::Files::WriteText(folder / ("level_" + std::to_string(i) + ".json"), LevelText(i));
        }
    }

    std::filesystem::path PackFolder(const std::string& pack) const { return _locations.persistentRoot / pack; }
    std::filesystem::path PersistentIndex(const std::string& pack) const { return PackFolder(pack) / (pack + "_levels_groups_info.json"); }
    void WritePersistentIndex(const std::string& pack, const Core::LevelsGroupsInfo& info) const {
        Platform::Files::CreateFolders(PackFolder(pack));
        Platform::Files::WriteText(PersistentIndex(pack), info.ToJson());
    }
    void WritePersistentLevel(const std::string& pack, const std::string& hash, const std::string& text) const {
        Platform::Files::CreateFolders(PackFolder(pack));
        Platform::Files::WriteText(PackFolder(pack) / (hash + ".json"), text);
    }

    const Core::LevelsLocations& Locations() const { return _locations; }
    // Returns a new copy on each call; the copies share the one Resources object.
    std::shared_ptr<Core::LevelsLocations> SharedLocations() const { return std::make_shared<Core::LevelsLocations>(_locations); }
    const std::filesystem::path& Root() const { return _temp.Path(); }

private:
    Platform::Testing::TempFolder _temp{"mossgate-levels"};
    Core::LevelsLocations _locations;
};

// Built-in packs of the given group sizes, prepared by a provider, with the progression over them;
// counts AppData's saves.
struct PacksWorld {
    LevelsFixture fixture;
    std::shared_ptr<Core::AppData> appData = std::make_shared<Core::AppData>();
    // The fixed seed makes the shuffles repeat from run to run.
    Platform::Random random{1};
    std::shared_ptr<Core::LevelsProviderServant> provider = std::make_shared<Core::LevelsProviderServant>();
    std::shared_ptr<Core::LevelsGroupsProgressionServant> progression = std::make_shared<Core::LevelsGroupsProgressionServant>();
    int saves = 0;
    // Declared last and so destroyed first, while appData and the counter still exist. The
    // callback holds a pointer to this object, so a world must stay where it was built.
    Platform::Disposable saveCounter;

    PacksWorld(const std::vector<int>& main, const std::vector<int>& loop) {
        fixture.WriteBuiltIn("main", main);
        fixture.WriteBuiltIn("loop", loop);
        provider->Construct(appData, fixture.SharedLocations(), std::nullopt, random);
        progression->Construct(appData, provider, random, std::nullopt);
        provider->PreparePack("main");
        provider->PreparePack("loop");
        saveCounter = appData->OnSaveRequested().Subscribe([this](Core::DataModule*) { ++saves; });
    }
    Core::LevelsGroupsPackData& Pack(const std::string& name) { return *appData->LevelsGroupsPackDatas.at(name); }
};

} // namespace Veltrane::Testing
