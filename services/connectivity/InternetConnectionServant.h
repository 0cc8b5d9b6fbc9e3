#pragma once

#include <string>
#include <vector>

#include "core/startup/Servant.h"
#include "core/systempanels/IInternetConnectionCheck.h"
#include "core/systempanels/SystemPanelsController.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/reactive/ReactiveProperty.h"
#include "platform/reactive/Subject.h"
#include "platform/reactive/Unit.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Ref.h"
#include "platform/sdk/SdkSettings.h"
#include "services/connectivity/ConnectionStatus.h"
#include "services/connectivity/ConnectivitySettings.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Platform {
class HttpClient;
} // namespace Platform

namespace Veltrane::Core {

// Tells the game whether the device can reach the internet. The game assumes a connection
// until a probe says otherwise: the flag starts true and only a probe changes it. A probe counts
// as connected only when one of the test endpoints answers a GET with success.
class InternetConnectionServant final : public Servant, public IInternetConnectionCheck {
public:
    MG_SERVANT(InternetConnectionServant, "Veltrane.Core");
    using Interfaces = Platform::InterfaceList<IInternetConnectionCheck>;

    static constexpr const char* NoInternetText = "Нет подключения к интернету";

    // The run gives the web client, the endpoint settings and the platform.
    void Construct(std::optional<Platform::Ref<SystemPanelsController>> systemPanelsController, Platform::Runtime* run);
    // The same without a run (tests).
    void Configure(Platform::HttpClient* http, ConnectivitySettings settings,
                   Platform::RuntimePlatform platform = Platform::RuntimePlatform::Desktop);

    const Platform::IReadOnlyReactiveProperty<bool>& IsConnected() const noexcept { return _isConnected; }
    const Platform::IReadOnlyReactiveProperty<Veltrane::Core::ConnectionStatus>& ConnectionStatus() const noexcept {
        return _connectionStatus;
    }
    // Class-wide: raised when the connection comes back / is lost.
    static Platform::Subject<Platform::Unit>& OnInternetConnected();
    static Platform::Subject<Platform::Unit>& OnInternetDisconnected();

    void Terminate() override;
    void StartService();
    void StopService();

    // One probe; its result is published to IsConnected unless a newer probe has already
    // finished (a stale flag would keep the game offline after the window saw a connection).
    Platform::Task<bool> CheckInternetOnce(Platform::CancellationToken cancellationToken) override;
    // Completes at once when the probe finds a connection, else once the no-internet window has
    // its result.
    Platform::Task<> TryShowNoInternetPanel(Platform::CancellationToken cancellationToken);
    void ShowNoInternetMessage();

    // While simulating, every probe fails at once without a request.
    void ToggleInternetSimulation();
    void SetInternetSimulation(bool simulate);
    bool IsSimulatingOffline() const noexcept { return _simulateOffline; }
    // Probes started so far (the loop's and the one-off checks).
    int ProbesRun() const noexcept { return static_cast<int>(_probesStarted); }

    const ConnectivitySettings& Settings() const noexcept { return _settings; }

protected:
    Platform::Task<> InitializeAsync() override;

private:
    void InitializeService();
    // `failures`: one line per probe address that failed.
    Platform::Task<bool> CheckInternetConnection(Platform::CancellationToken cancellationToken, std::vector<std::string>& failures);
    Platform::Task<> CheckAndUpdateStatus(Platform::CancellationToken cancellationToken);
    Platform::Task<> StartPeriodicCheck(Platform::CancellationToken cancellationToken);
    void Publish(std::uint64_t sequence, bool isConnected, std::vector<std::string> failures);
    void OnConnectionStatusChanged(bool isConnected);

    ConnectivitySettings _settings;
    Platform::HttpClient* _http = nullptr;
    Platform::RuntimePlatform _platform = Platform::RuntimePlatform::Desktop;
    Platform::Ref<SystemPanelsController> _systemPanelsController;
    Platform::ReactiveProperty<bool> _isConnected{true};
    Platform::ReactiveProperty<Veltrane::Core::ConnectionStatus> _connectionStatus{Veltrane::Core::ConnectionStatus::Unknown};
    std::optional<Platform::CancellationTokenSource> _cancellationTokenSource;
    bool _wasConnectedBefore = true;
    bool _simulateOffline = false;
    std::uint64_t _probesStarted = 0;
    std::uint64_t _lastPublished = 0;
    Platform::Lifetime _life;
};

} // namespace Veltrane::Core
