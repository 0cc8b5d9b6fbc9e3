/*
 * Keeps one loader for each pack name and answers level lookups through it. Construct has to run
 * first, because a new loader is handed the AppData, locations and random source stored there. The
 * group and index lookups prepare the pack themselves, while GetLevel needs it prepared already.
 * Both take a group's hashes from the pack's persistent index, so an adopted index counts from the
 * next call on.
 */
#include "gamedata/levels/LevelsProviderServant.h"

#include "platform/base/Exceptions.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"

namespace Veltrane::Core {

std::string LevelsProviderServant::GroupsInfoFileName(std::string_view packName) {
    return Platform::Format(LevelsGroupsInfoPattern, packName);
}

void LevelsProviderServant::Construct(std::shared_ptr<AppData> appData, std::optional<std::shared_ptr<LevelsLocations>> locations,
                                      std::optional<std::shared_ptr<DataSettings>> dataSettings, Platform::Random& random,
                                      Platform::Runtime* run) {
    _appData = std::move(appData);
    _random = &random;
    // The optional and the pointer inside it can each be empty, and either case moves on to the
    // next source. When no source yields anything, _locations keeps its default value.
    if (locations && *locations) {
        _locations = **locations;
    } else if (auto fromRun = LevelsLocations::FromRun(run)) {
        _locations = std::move(*fromRun);
    } else if (dataSettings && *dataSettings) {
        _locations = LevelsLocations::BesideDatas((*dataSettings)->dataDirectory);
    }
}

LevelsPackLoader& LevelsProviderServant::PreparePack(std::string_view packName) {
    auto it = _levelsPackLoaders.find(packName);
    if (it == _levelsPackLoaders.end()) {
        // The loader is built before the map is touched, so a constructor that throws leaves no
        // entry and the next call tries again.
        auto loader = std::make_unique<LevelsPackLoader>(std::string(packName), *_appData, _locations, *_random);
        it = _levelsPackLoaders.emplace(std::string(packName), std::move(loader)).first;
    }
    return *it->second;
}

std::shared_ptr<App::LevelData> LevelsProviderServant::GetLevel(std::string_view packName, std::string_view levelHash) {
    auto it = _levelsPackLoaders.find(packName);
    if (it == _levelsPackLoaders.end()) {
        Platform::Log::Error("Cant't find LevelsPackLoader for " + std::string(packName));
        return nullptr;
    }
    return it->second->GetLevel(levelHash);
}

std::optional<std::vector<std::shared_ptr<App::LevelData>>> LevelsProviderServant::GetLevelsFromGroup(std::string_view packName,
                                                                                                      int32_t groupIndex) {
    LevelsPackLoader& loader = PreparePack(packName);
    const LevelsGroupsInfo& info = loader.GetLevelsGroupsInfoFromPersistent();
    // The hashes are copied out because GetLevels reads the index again, which ends the validity
    // of info.
    std::vector<std::string> hashes;
    if (groupIndex < 0 || groupIndex >= info.TotalGroupsCount() || !info.TryGetLevels(groupIndex, hashes)) {
        Platform::Log::Error("Cant't find " + std::to_string(groupIndex));
        return std::nullopt;
    }
    return loader.GetLevels(hashes);
}

int32_t LevelsProviderServant::GetLevelIndex(std::string_view packName, int32_t groupIndex, int32_t stageIndex) {
    const LevelsGroupsInfo& info = PreparePack(packName).GetLevelsGroupsInfoFromPersistent();
    std::vector<std::string> hashes;
    if (!info.TryGetLevels(groupIndex, hashes)) {
        throw Platform::ArgumentException("Value does not fall within the expected range.");
    }
    // The sign is tested before the cast, since -1 as size_t would be a huge number. With three
    // hashes, stages 0 to 2 pass and 3 throws.
    if (stageIndex < 0 || static_cast<size_t>(stageIndex) >= hashes.size()) {
        throw Platform::ArgumentOutOfRangeException("stageIndex: Index was out of range.");
    }
    return info.GetIndexByHash(hashes[static_cast<size_t>(stageIndex)]);
}

} // namespace Veltrane::Core
