/*
 * Connects the collectors with the fetching servant in both directions. Their keys are merged into
 * one set of defaults that starts a fetch, and each completion is answered by handing every
 * collector the values of its own keys. Collectors added later renew the held defaults but start
 * no fetch themselves.
 */
#include "services/remoteconfig/RemoteConfigServant.h"

#include "services/remoteconfig/FirebaseRemoteConfigServant.h"

#include "platform/async/Waits.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/base/LogService.h"

#include <algorithm>

namespace Veltrane::Core {

void RemoteConfigServant::Construct(std::vector<std::shared_ptr<IRemoteConfigCollector>> remoteConfigCollectors,
                                    std::shared_ptr<FirebaseRemoteConfigServant> firebaseRemoteConfigServant) {
    _remoteConfigCollectors = std::move(remoteConfigCollectors);
    _firebaseRemoteConfigServant = std::move(firebaseRemoteConfigServant);
}

Platform::Task<> RemoteConfigServant::InitializeAsync() {
    if (!_firebaseRemoteConfigServant) {
        co_return;
    }
    // Subscribed before StartFetching, so the completion of that fetch cannot be missed.
    _fetchSubscription =
        _firebaseRemoteConfigServant->OnFetchCompleted().Subscribe([this](FetchStatus status) { OnFetchFromRemote(status); });
    // One ready collector ends the wait. While the list is empty any_of is false, so the wait
    // lasts until a collector is added and ready.
    co_await Platform::WaitUntil([this] {
        return std::any_of(_remoteConfigCollectors.begin(), _remoteConfigCollectors.end(),
                           [](const auto& collector) { return collector && collector->IsReady(); });
    });
    IRemoteConfigCollector::Values merged;
    for (const auto& collector : _remoteConfigCollectors) {
        for (const auto& [key, value] : collector->GetKeys()) {
            // For a repeated key the later collector wins: a=1 followed by a=2 merges to a=2.
            // SetRemoteDefaults throws in that case instead.
            merged[key] = value;
        }
    }
    _firebaseRemoteConfigServant->StartFetching(merged);
}

// Runs after failed fetches too; the collectors get the status along with the values and can tell
// the cases apart.
void RemoteConfigServant::OnFetchFromRemote(FetchStatus fetchStatus) {
    size_t keys = 0;
    size_t fromServer = 0;
    for (const auto& collector : _remoteConfigCollectors) {
        IRemoteConfigCollector::Values values;
        for (const auto& [key, value] : collector->GetKeys()) {
            // The collector's present value is the fall-back, so a key the server does not answer
            // keeps what it had.
            values[key] = _firebaseRemoteConfigServant->GetValue(key, value);
            ++keys;
            // Counted per collector and key: 10 keys with 3 from the server are logged as 7
            // defaults, and a key held by two collectors counts twice.
            fromServer += _firebaseRemoteConfigServant->HasRemoteValue(key) ? 1 : 0;
        }
        collector->OnFetchCompleted(values, fetchStatus);
    }
    // One line per fetch instead of one per key without a value; it outlives the game's switch.
    Platform::LogService::Status("Remote config: " + std::to_string(keys) + " keys, " + std::to_string(fromServer) + " from the server, " +
                                 std::to_string(keys - fromServer) + " defaults");
    Platform::Log::Info("Config props were set from remote");
}

void RemoteConfigServant::TryAddCollectors(std::shared_ptr<IRemoteConfigCollector> remoteConfigCollector) {
    // A null or already listed collector changes nothing; listing one twice would make its own
    // keys collide in SetRemoteDefaults.
    if (!remoteConfigCollector ||
        std::find(_remoteConfigCollectors.begin(), _remoteConfigCollectors.end(), remoteConfigCollector) != _remoteConfigCollectors.end()) {
        return;
    }
    _remoteConfigCollectors.push_back(std::move(remoteConfigCollector));
    SetRemoteDefaults();
}

void RemoteConfigServant::SetRemoteDefaults() {
    IRemoteConfigCollector::Values merged;
    for (const auto& collector : _remoteConfigCollectors) {
        for (const auto& [key, value] : collector->GetKeys()) {
            // Checked before the assignment, which would silently overwrite. On a throw nothing
            // has been passed on, so the fetching servant keeps its earlier defaults.
            if (merged.count(key) != 0) {
                throw Platform::ArgumentException("An item with the same key has already been added. Key: " + key);
            }
            merged[key] = value;
        }
    }
    Platform::Log::Info("Call set default values to remote config");
    if (_firebaseRemoteConfigServant) {
        _firebaseRemoteConfigServant->SetDefaults(merged);
    }
}

void RemoteConfigServant::Terminate() {
    _fetchSubscription.Dispose();
    // The subscription is dropped in every state, but a Disabled servant skips the base
    // termination.
    if (State() != ServantState::Disabled) {
        Servant::Terminate();
    }
}

} // namespace Veltrane::Core
