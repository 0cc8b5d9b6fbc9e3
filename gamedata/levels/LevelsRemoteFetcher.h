#pragma once

#include "gamedata/levels/LevelsPackLoader.h"
#include "platform/async/Disposable.h"
#include "services/remoteconfig/IRemoteConfigCollector.h"

#include <string>
#include <string_view>

namespace Veltrane::Core {

// Takes one pack's remotely delivered groups index after each fetch: the changed levels are
// parsed and checked, then written atomically under their hash, and the index replaces the
// persistent copy. Anything refused is logged and leaves the pack's folder untouched.
class LevelsRemoteFetcher {
public:
    static constexpr std::string_view RemoteLevelsGroupsInfoKey = "levels_groups_info_{0}";
    static constexpr std::string_view RemoteLevelKey = "{0}_level_{1}";

    static std::string GroupsInfoKey(std::string_view packName);
    static std::string LevelKey(std::string_view packName, int32_t flatIndex);

    LevelsRemoteFetcher(LevelsPackLoader& loader, const IRemoteConfigCollector& remoteConfigCollector);
    LevelsRemoteFetcher(const LevelsRemoteFetcher&) = delete;
    LevelsRemoteFetcher& operator=(const LevelsRemoteFetcher&) = delete;

    void OnFetchCompleted();

private:
    void StartComparing(const LevelsGroupsInfo& remote);

    LevelsPackLoader* _loader;
    const IRemoteConfigCollector* _remoteConfigCollector;
    Platform::Disposable _subscription;
};

} // namespace Veltrane::Core
