/*
 * Runs the fetch cycle over the SDK's remote configuration. A direct call, a restored connection
 * or a refetch request from the SDK leads to StartFetching, which lets one fetch run at a time.
 * RunFetching then waits for readiness, hands over the defaults, fetches and activates.
 * _fetchStatus is both the published result and the guard against overlap, and Finish is where an
 * attempt leaves the Fetching state. SDK callbacks become awaitable through a
 * TaskCompletionSource.
 */
#include "services/remoteconfig/FirebaseRemoteConfigServant.h"

#include "platform/async/TaskCompletionSource.h"
#include "platform/async/Waits.h"
#include "platform/base/Log.h"

#include <map>
#include <utility>

namespace Veltrane::Core {

namespace {

// Keys without a default are left out, so the SDK is told nothing about them: a="1" and b with no
// value give a map holding only a.
std::map<std::string, std::string> SdkDefaults(const IRemoteConfigCollector::Values& defaults) {
    std::map<std::string, std::string> made;
    for (const auto& [key, value] : defaults) {
        if (value) {
            made[key] = *value;
        }
    }
    return made;
}

} // namespace

void FirebaseRemoteConfigServant::Construct(std::shared_ptr<InternetConnectionServant> network, Platform::SdkServices* sdk) {
    _network = std::move(network);
    _sdk = sdk;
}

Platform::Task<> FirebaseRemoteConfigServant::InitializeAsync() {
    if (_sdk != nullptr) {
        Platform::TaskCompletionSource<void> set;
        const int64_t ms = int64_t{FetchTimeoutSec} * 1000;
        // FetchTimeoutSec of 15 becomes 15000 ms and serves for both settings. The subscriptions
        // come after the await, so their signals start no fetch before the settings are in place.
        _sdk->Remote().SetConfigSettings(ms, ms, [set]() mutable { set.TrySetResult(); });
        co_await set.GetTask();
        _refetchDisposable = _sdk->Remote().OnRefetchRequested().Subscribe([this] { Refetch(); });
    }
    if (_network) {
        _networkDisposable = _network->IsConnected().Subscribe([this](bool state) { CheckConnection(state); });
    }
}

void FirebaseRemoteConfigServant::CheckConnection(bool state) {
    if (state) {
        // After a success with the same defaults StartFetching returns early, so a flapping
        // connection costs no fetch; after a failure it tries again.
        StartFetching(_defaults);
    }
}

void FirebaseRemoteConfigServant::Refetch() {
    if (_fetchStatus == FetchStatus::Fetching) {
        // Several requests during one fetch collapse into a single further fetch, started at the
        // end of RunFetching.
        _refetchPending = true;
        return;
    }
    // Without this reset the unchanged defaults would match the last success and StartFetching
    // would turn the refetch away.
    _fetchedDefaults.reset();
    StartFetching(_defaults);
}

void FirebaseRemoteConfigServant::StartFetching(const Defaults& defaults) {
    // Nothing to ask for: the status stays as it was and no completion is raised.
    if (defaults.empty()) {
        return;
    }
    if (_fetchStatus == FetchStatus::Fetching) {
        Platform::Log::Info("Already fetching");
        return;
    }
    // The new defaults against those of the last successful fetch, not against the held ones.
    if (_fetchedDefaults && *_fetchedDefaults == defaults) {
        Platform::Log::Info("Identecli dictionarys");
        return;
    }
    // The argument may be _defaults itself, as from CheckConnection, so a full copy is made before
    // assigning.
    _defaults = Defaults(defaults);
    // Set before the task starts, so a call arriving while it still waits for readiness is turned
    // away.
    _fetchStatus = FetchStatus::Fetching;
    _life.StartTask(RunFetching(defaults));
}

Platform::Task<> FirebaseRemoteConfigServant::RunFetching(Defaults defaults) {
    try {
        // A fetch can be requested while this servant is still initializing; waiting here keeps
        // the SDK settings ahead of the defaults and the fetch.
        co_await Platform::WaitUntil([this] { return State() == ServantState::Ready; });
        if (_sdk != nullptr) {
            Platform::TaskCompletionSource<void> set;
            _sdk->Remote().SetDefaults(SdkDefaults(defaults), [set]() mutable { set.TrySetResult(); });
            co_await set.GetTask();
        }
        if (_network && !_network->IsConnected().Value()) {
            // Offline: the attempt ends so that a reconnection can fetch again.
            Finish(FetchStatus::Failed);
            co_return;
        }
        co_await FetchConfig();
        // FetchConfig reports its outcome through _fetchStatus, not by a return value. A failed
        // attempt leaves _fetchedDefaults alone, which keeps a retry possible.
        if (_fetchStatus == FetchStatus::Success) {
            _fetchedDefaults.emplace(defaults);
        }
    } catch (const Platform::OperationCanceledException&) {
        // Cancellation passes on without a completion event; other standard exceptions end as a
        // Failed result.
        throw;
    } catch (const std::exception& e) {
        Platform::Log::Error(std::string("Can't fetch from remote: ") + e.what());
        Finish(FetchStatus::Failed);
    }
    // The flag is cleared before the call, so a request made during the new fetch is recorded
    // afresh.
    if (std::exchange(_refetchPending, false)) {
        Refetch();
    }
}

Platform::Task<> FirebaseRemoteConfigServant::FetchConfig() {
    Platform::Log::Info("Try fetch...");
    if (_sdk == nullptr) {
        Platform::Log::Error("Can't fetch from remote");
        Finish(FetchStatus::Failed);
        co_return;
    }
    Platform::TaskCompletionSource<Platform::RemoteFetchOutcome> fetched;
    _sdk->Remote().Fetch(int64_t{FetchIntervalMin} * 60,
                         [fetched](Platform::RemoteFetchOutcome outcome) mutable { fetched.TrySetResult(outcome); });
    // An SDK that never answers must not leave the fetch running for good.
    _life.StartTask(CancelAfterTimeout(fetched));
    // The SDK's answer and the timeout race for this result and the first one wins. A timeout
    // gives Cancelled, which is handled as a failure below.
    const Platform::RemoteFetchOutcome outcome = co_await fetched.GetTask();
    if (outcome != Platform::RemoteFetchOutcome::Success) {
        Platform::Log::Error("Can't fetch from remote");
        Finish(FetchStatus::Failed);
        co_return;
    }
    // The values must be active before anyone reads them.
    Platform::TaskCompletionSource<void> activated;
    _sdk->Remote().Activate([activated](bool) mutable { activated.TrySetResult(); });
    co_await activated.GetTask();
    Platform::Log::Info("Fetch success");
    Finish(FetchStatus::Success);
}

Platform::Task<> FirebaseRemoteConfigServant::CancelAfterTimeout(Platform::TaskCompletionSource<Platform::RemoteFetchOutcome> fetched) {
    co_await Platform::Delay(static_cast<double>(FetchTimeoutSec));
    fetched.TrySetResult(Platform::RemoteFetchOutcome::Cancelled);
}

// The status is stored before subscribers are told, so one that reads Status() sees the finished
// state.
void FirebaseRemoteConfigServant::Finish(FetchStatus status) {
    _fetchStatus = status;
    _onFetchCompleted.OnNext(status);
}

std::optional<std::string> FirebaseRemoteConfigServant::GetValue(const std::string& key,
                                                                 const std::optional<std::string>& defaultValue) const {
    // The text is passed through unconverted; an empty server text counts as no value and yields
    // the default.
    return GetConfigValue<std::optional<std::string>>(
        key, [](const std::string& text) { return std::optional<std::string>(text); }, defaultValue);
}

bool FirebaseRemoteConfigServant::HasRemoteValue(const std::string& key) const {
    return _sdk != nullptr && _sdk->Remote().HasRemoteValue(key);
}

void FirebaseRemoteConfigServant::WarnDefault(const std::string& key, const std::string& message) {
    Platform::Log::Warning("Something wrong when trying to get " + key +
                           " key from FirebaseRemoteConfigServant\n Inner message=" + message + " \n Default value will be used instead.");
}

void FirebaseRemoteConfigServant::Terminate() {
    // Both callbacks capture this, so they are cut off before the base class shuts down.
    _networkDisposable.Dispose();
    _refetchDisposable.Dispose();
    Servant::Terminate();
}

} // namespace Veltrane::Core
