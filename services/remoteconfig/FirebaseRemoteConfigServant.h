#pragma once

#include "platform/base/Log.h"

#include "core/startup/Servant.h"
#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/reactive/Subject.h"
#include "platform/sdk/SdkServices.h"
#include "services/connectivity/InternetConnectionServant.h"
#include "services/remoteconfig/FetchStatus.h"
#include "services/remoteconfig/IRemoteConfigCollector.h"
#include "services/remoteconfig/RemoteConfigServant.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Veltrane::Core {

// The servant over the SDK's remote configuration: settings, defaults, the fetch with its
// activation, and single values with a fall-back to the default.
class FirebaseRemoteConfigServant final : public Servant {
public:
    MG_SERVANT(FirebaseRemoteConfigServant, "Veltrane.Core");
    using DependsOn = Platform::TypeList<RemoteConfigServant>;
    using Defaults = IRemoteConfigCollector::Values;

    void Construct(std::shared_ptr<InternetConnectionServant> network, Platform::SdkServices* sdk);

    // Detached: returns at once.
    void StartFetching(const Defaults& defaults);
    Platform::Task<> FetchConfig();
    std::optional<std::string> GetValue(const std::string& key, const std::optional<std::string>& defaultValue) const;
    template <class T>
    T GetConfigValue(const std::string& key, const std::function<T(const std::string&)>& getAction, T defaultValue) const;
    void SetDefaults(const Defaults& defaults) { _defaults = Defaults(defaults); }
    // Whether the server gave a (non-empty) value for the key, not the in-app default.
    bool HasRemoteValue(const std::string& key) const;
    void CheckConnection(bool state);

    const Platform::Subject<FetchStatus>& OnFetchCompleted() const noexcept { return _onFetchCompleted; }
    FetchStatus Status() const noexcept { return _fetchStatus; }
    void Terminate() override;

    static constexpr int16_t FetchIntervalMin = 2;
    static constexpr int16_t FetchTimeoutSec = 15;

protected:
    Platform::Task<> InitializeAsync() override;

private:
    Platform::Task<> RunFetching(Defaults defaults);
    // The SDK says the values at their source changed: the last fetch no longer stands for them.
    void Refetch();
    void Finish(FetchStatus status);
    static Platform::Task<> CancelAfterTimeout(Platform::TaskCompletionSource<Platform::RemoteFetchOutcome> fetched);
    static void WarnDefault(const std::string& key, const std::string& message);

    std::shared_ptr<InternetConnectionServant> _network;
    Platform::SdkServices* _sdk = nullptr;
    Defaults _defaults;
    // The defaults of the last fetch that succeeded; only those make a new fetch needless.
    std::optional<Defaults> _fetchedDefaults;
    FetchStatus _fetchStatus = FetchStatus::Failed;
    // A re-fetch asked for while a fetch ran, which may have read the old values.
    bool _refetchPending = false;
    Platform::Disposable _networkDisposable;
    Platform::Disposable _refetchDisposable;
    Platform::Subject<FetchStatus> _onFetchCompleted;
    Platform::Lifetime _life;
};

template <class T>
T FirebaseRemoteConfigServant::GetConfigValue(const std::string& key, const std::function<T(const std::string&)>& getAction,
                                              T defaultValue) const {
    try {
        const std::optional<std::string> value = _sdk != nullptr ? _sdk->Remote().GetValue(key) : std::nullopt;
        if (!value || value->empty()) {
            // A key the server holds no value for is the normal case: its default serves.
            if (Platform::Log::IsWritten(Platform::LogLevel::Debug)) {
                Platform::Log::Debug("Remote config: no value for " + key + " from the server; its default is used.");
            }
            return defaultValue;
        }
        return getAction(*value);
    } catch (const std::exception& e) {
        WarnDefault(key, e.what());
        return defaultValue;
    }
}

} // namespace Veltrane::Core
