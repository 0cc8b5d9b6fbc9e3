/*
 * Probes the test endpoints at start and then at intervals, and publishes the outcome as a flag, a
 * status and two class-wide signals. A probe takes a number, tries the endpoints in turn and hands
 * its answer to Publish, which drops it if a newer probe has already answered. Setting the flag
 * drives the subscription made in InitializeService, which raises a signal only when the state
 * differs from the last one seen. One cancellation token ties that subscription and the service's
 * own checks to the running service.
 */
#include "services/connectivity/InternetConnectionServant.h"

#include "platform/async/AsyncExceptions.h"
#include "platform/async/Waits.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/base/LogService.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/Runtime.h"

namespace Veltrane::Core {

void InternetConnectionServant::Construct(std::optional<Platform::Ref<SystemPanelsController>> systemPanelsController,
                                          Platform::Runtime* run) {
    if (systemPanelsController) {
        _systemPanelsController = *systemPanelsController;
    }
    // Without a run the client stays null, and every probe answers false until Configure supplies
    // one.
    if (run != nullptr) {
        Configure(&run->Http(), ConnectivitySettings::From(run->GetSettings()), Platform::SdkSettings::ReadPlatform(run->GetSettings()));
    }
}

void InternetConnectionServant::Configure(Platform::HttpClient* http, ConnectivitySettings settings, Platform::RuntimePlatform platform) {
    _http = http;
    _settings = std::move(settings);
    _platform = platform;
}

Platform::Subject<Platform::Unit>& InternetConnectionServant::OnInternetConnected() {
    // One subject serves all instances, so restarting the service does not replace it.
    static Platform::Subject<Platform::Unit> subject;
    return subject;
}

Platform::Subject<Platform::Unit>& InternetConnectionServant::OnInternetDisconnected() {
    static Platform::Subject<Platform::Unit> subject;
    return subject;
}

Platform::Task<> InternetConnectionServant::InitializeAsync() {
    InitializeService();
    co_return;
}

void InternetConnectionServant::Terminate() {
    StopService();
    Servant::Terminate();
}

void InternetConnectionServant::StartService() {
    // Stopping first keeps a second start from leaving two loops and two subscriptions running.
    StopService();
    InitializeService();
}

void InternetConnectionServant::StopService() {
    // A repeated stop, or one before any start, finds no source and does nothing.
    if (_cancellationTokenSource) {
        _cancellationTokenSource->Cancel();
        _cancellationTokenSource.reset();
    }
}

void InternetConnectionServant::InitializeService() {
    _cancellationTokenSource.emplace();
    // The run's subscription and checks end when the service stops.
    const Platform::CancellationToken token = _cancellationTokenSource->Token();
    _isConnected.Subscribe(token, [this](bool isConnected) {
        // The remembered state starts as true, so a first answer of true raises nothing, while a
        // first false raises the disconnected signal.
        if (isConnected != _wasConnectedBefore) {
            OnConnectionStatusChanged(isConnected);
        }
    });
    _life.StartTask(StartPeriodicCheck(token));
    // The loop waits a full interval before its first probe, so this separate check supplies the
    // answer at start.
    _life.StartTask(CheckAndUpdateStatus(token));
}

Platform::Task<bool> InternetConnectionServant::CheckInternetOnce(Platform::CancellationToken cancellationToken) {
    // Numbered before the wait, so probes are ranked by when they started, not by when they
    // finished.
    const std::uint64_t sequence = ++_probesStarted;
    std::vector<std::string> failures;
    const bool connected = co_await CheckInternetConnection(cancellationToken, failures);
    Publish(sequence, connected, std::move(failures));
    // The caller gets this probe's own answer even when Publish dropped it as stale.
    co_return connected;
}

Platform::Task<> InternetConnectionServant::TryShowNoInternetPanel(Platform::CancellationToken cancellationToken) {
    const bool connected = co_await CheckInternetOnce(cancellationToken);
    if (connected) {
        co_return;
    }
    // With no panels controller the task just completes, without a window.
    if (SystemPanelsController* panels = _systemPanelsController.Get()) {
        co_await panels->ShowAndWaitNoInternetPanelResult();
    }
}

void InternetConnectionServant::ShowNoInternetMessage() {
    SystemPanelsController* panels = _systemPanelsController.Get();
    if (_platform == Platform::RuntimePlatform::Android && panels != nullptr) {
        panels->ShowToastMessage(NoInternetText);
        return;
    }
    Platform::Log::Warning(NoInternetText);
}

void InternetConnectionServant::ToggleInternetSimulation() { SetInternetSimulation(!_simulateOffline); }

// Takes effect at the next probe; the published flag is not touched here.
void InternetConnectionServant::SetInternetSimulation(bool simulate) { _simulateOffline = simulate; }

Platform::Task<bool> InternetConnectionServant::CheckInternetConnection(Platform::CancellationToken cancellationToken,
                                                                        std::vector<std::string>& failures) {
    // These early exits add no failure lines, so Publish then has nothing to warn about.
    if (_simulateOffline || _http == nullptr || !_http->IsReachable()) {
        co_return false;
    }
    // Copied: a restart may reconfigure while this probe waits.
    const ConnectivitySettings settings = _settings;
    Platform::HttpClient* http = _http;
    // Endpoints are tried one at a time and the first success ends the probe. With the default
    // timeout of 10 seconds, three silent endpoints can hold the answer back for about 30.
    for (const std::string& url : settings.testUrls) {
        Platform::HttpRequest request;
        request.url = url;
        request.timeoutSeconds = static_cast<int>(settings.requestTimeout);
        std::string error;
        try {
            const Platform::HttpResponse response = co_await http->Get(std::move(request), cancellationToken);
            if (response.success) {
                co_return true;
            }
            error = response.errorText;
        } catch (const Platform::OperationCanceledException& cancelled) {
            error = cancelled.what();
        }
        // Written as a warning only when the state changes (Publish): offline, the loop would
        // repeat them every few seconds.
        std::string line = "Ошибка при проверке URL " + url + ": " + error;
        Platform::Log::Debug(line);
        failures.push_back(std::move(line));
    }
    co_return false;
}

Platform::Task<> InternetConnectionServant::CheckAndUpdateStatus(Platform::CancellationToken cancellationToken) {
    _connectionStatus.Value(ConnectionStatus::Checking);
    co_await CheckInternetOnce(cancellationToken);
}

Platform::Task<> InternetConnectionServant::StartPeriodicCheck(Platform::CancellationToken cancellationToken) {
    while (!cancellationToken.IsCancellationRequested()) {
        try {
            // The interval is read on every pass, so a new setting applies from the next wait.
            // Waiting before the check also spaces out retries after an error.
            co_await Platform::Delay(_settings.checkInterval, Platform::Clock::Scaled, cancellationToken);
            co_await CheckAndUpdateStatus(cancellationToken);
        } catch (const Platform::OperationCanceledException&) {
            // Cancellation ends the loop; any other exception is logged below and the loop goes
            // on.
            co_return;
        } catch (...) {
            Platform::Log::Error("Ошибка в периодической проверке интернета: " + Platform::Describe(std::current_exception()));
        }
    }
}

void InternetConnectionServant::Publish(std::uint64_t sequence, bool isConnected, std::vector<std::string> failures) {
    // An older probe that finishes after a newer one would set a stale answer.
    if (sequence <= _lastPublished) {
        return;
    }
    // If probe 2 answers first this becomes 2, and probe 1, finishing later, is dropped because 1
    // <= 2.
    _lastPublished = sequence;
    // Must come before the flag is set: the subscription updates _wasConnectedBefore, and after
    // that a loss would no longer look like a change.
    if (!isConnected && _wasConnectedBefore) {
        for (const std::string& failure : failures) {
            Platform::Log::Warning(failure);
        }
    }
    _isConnected.Value(isConnected);
    _connectionStatus.Value(isConnected ? ConnectionStatus::Connected : ConnectionStatus::Disconnected);
}

void InternetConnectionServant::OnConnectionStatusChanged(bool isConnected) {
    // Stored before the signal goes out, so a handler that leads to another publish is compared
    // with the new state.
    _wasConnectedBefore = isConnected;
    if (isConnected) {
        // A change of state is rare and worth a line past the game's logging switch.
        Platform::LogService::Status("Интернет подключен");
        OnInternetConnected().OnNext(Platform::Unit{});
    } else {
        Platform::LogService::Status("Интернет отключен");
        OnInternetDisconnected().OnNext(Platform::Unit{});
    }
}

} // namespace Veltrane::Core
