#pragma once

#include "core/startup/Servant.h"
#include "gamedata/levels/LevelsGroupsProgressionServant.h"
#include "gamedata/levels/LevelsProviderServant.h"
#include "gamedata/levels/LevelsRemoteFetcher.h"
#include "platform/di/TypeInfo.h"
#include "services/remoteconfig/IRemoteConfigCollector.h"

#include <memory>
#include <vector>

namespace Veltrane::Core {

// The levels' remote-configuration keys: both packs' groups indexes and the levels of the next
// 100 groups, registered by their flat index in the pack, the index the updaters read them by.
class LevelsRemoteConfigCollector final : public Servant, public IRemoteConfigCollector {
public:
    MG_SERVANT(LevelsRemoteConfigCollector, "Veltrane.Core");
    using DependsOn = Platform::TypeList<LevelsGroupsProgressionServant>;
    using Interfaces = Platform::InterfaceList<IRemoteConfigCollector>;

    static constexpr int32_t GroupsAhead = 100;

    void Construct(std::shared_ptr<LevelsGroupsProgressionServant> progression, std::shared_ptr<LevelsProviderServant> provider);

    const Values& Keys() const override { return _keys; }
    bool IsReady() const override { return _isReady; }
    const Platform::Subject<Platform::Unit>& OnFetchCompletedEvent() const override { return _onFetchCompleted; }
    // Takes the values of registered keys only, then tells the pack updaters.
    void OnFetchCompleted(const Values& values, FetchStatus fetchStatus) override;

    // Registers the keys and makes one updater per pack.
    void Populate();

protected:
    Platform::Task<> InitializeAsync() override;

private:
    void Register(std::string key);

    std::shared_ptr<LevelsGroupsProgressionServant> _progression;
    std::shared_ptr<LevelsProviderServant> _provider;
    Values _keys;
    bool _isReady = false;
    Platform::Subject<Platform::Unit> _onFetchCompleted;
    std::vector<std::unique_ptr<LevelsRemoteFetcher>> _fetchers;
};

} // namespace Veltrane::Core
