/*
 * Gathers the configuration keys of the coming levels and passes what a fetch delivers to the
 * fetchers. Populate fills _keys, OnFetchCompleted later writes values into those same keys and
 * raises the event, and each fetcher then reads its values back through this object.
 */
#include "gamedata/levels/LevelsRemoteConfigCollector.h"

namespace Veltrane::Core {

void LevelsRemoteConfigCollector::Construct(std::shared_ptr<LevelsGroupsProgressionServant> progression,
                                            std::shared_ptr<LevelsProviderServant> provider) {
    _progression = std::move(progression);
    _provider = std::move(provider);
}

Platform::Task<> LevelsRemoteConfigCollector::InitializeAsync() {
    Populate();
    co_return;
}

void LevelsRemoteConfigCollector::Register(std::string key) {
    // A key already present keeps its value, so another Populate call discards nothing delivered
    // earlier.
    if (_keys.find(key) == _keys.end()) {
        _keys.emplace(std::move(key), std::nullopt);
    }
}

void LevelsRemoteConfigCollector::Populate() {
    const auto range = _progression->GetLevelsGroupsIndexesRange(GroupsAhead);
    for (std::string_view pack : {LevelsGroupsProgressionServant::MainPack, LevelsGroupsProgressionServant::LoopPack}) {
        Register(LevelsRemoteFetcher::GroupsInfoKey(pack));
    }
    for (const auto& [pack, group] : range) {
        const LevelsGroupsInfo& index = _provider->PreparePack(pack).GetLevelsGroupsInfoFromPersistent();
        if (group < 0 || group >= index.TotalGroupsCount()) {
            continue;
        }
        int32_t first = 0;
        // Level keys count through the whole pack: with groups of 3, 4 and 5 levels, group 2
        // starts at 3 + 4 = 7 and takes 7 to 11.
        for (int32_t g = 0; g < group; ++g) {
            first += static_cast<int32_t>(index.LevelsGroups[static_cast<size_t>(g)].size());
        }
        const auto size = static_cast<int32_t>(index.LevelsGroups[static_cast<size_t>(group)].size());
        for (int32_t i = 0; i < size; ++i) {
            Register(LevelsRemoteFetcher::LevelKey(pack, first + i));
        }
    }
    // Made once, because a second set would subscribe again and handle each fetch twice.
    if (_fetchers.empty()) {
        for (std::string_view pack : {LevelsGroupsProgressionServant::MainPack, LevelsGroupsProgressionServant::LoopPack}) {
            _fetchers.push_back(std::make_unique<LevelsRemoteFetcher>(_provider->PreparePack(pack), *this));
        }
    }
    _isReady = true;
}

void LevelsRemoteConfigCollector::OnFetchCompleted(const Values& values, FetchStatus) {
    for (auto& [key, value] : _keys) {
        if (const auto it = values.find(key); it != values.end()) {
            value = it->second;
        }
    }
    // Raised after the loop, since the subscribers read the new values from _keys. A key missing
    // from this fetch keeps its earlier value.
    _onFetchCompleted.OnNext(Platform::Unit{});
}

} // namespace Veltrane::Core
