#pragma once

#include "core/startup/Servant.h"
#include "platform/async/Disposable.h"
#include "platform/async/Task.h"
#include "services/connectivity/InternetConnectionServant.h"
#include "services/remoteconfig/IRemoteConfigCollector.h"
#include "services/sdk/FirebaseServant.h"

#include <memory>
#include <vector>

namespace Veltrane::Core {

class FirebaseRemoteConfigServant;

// The hub: merges the collectors' keys into the defaults, starts the fetch and hands every
// completed fetch's values back to each collector.
class RemoteConfigServant final : public Servant {
public:
    MG_SERVANT(RemoteConfigServant, "Veltrane.Core");
    using DependsOn = Platform::TypeList<InternetConnectionServant, FirebaseServant>;

    void Construct(std::vector<std::shared_ptr<IRemoteConfigCollector>> remoteConfigCollectors,
                   std::shared_ptr<FirebaseRemoteConfigServant> firebaseRemoteConfigServant);

    void OnFetchFromRemote(FetchStatus fetchStatus);
    void TryAddCollectors(std::shared_ptr<IRemoteConfigCollector> remoteConfigCollector);
    // Throws Platform::ArgumentException when two collectors hold one key.
    void SetRemoteDefaults();
    void Terminate() override;

protected:
    Platform::Task<> InitializeAsync() override;

private:
    std::vector<std::shared_ptr<IRemoteConfigCollector>> _remoteConfigCollectors;
    std::shared_ptr<FirebaseRemoteConfigServant> _firebaseRemoteConfigServant;
    Platform::Disposable _fetchSubscription;
};

} // namespace Veltrane::Core
