#pragma once

#include "core/startup/Servant.h"
#include "services/connectivity/ConnectionStatus.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/reactive/ReactiveProperty.h"

namespace Veltrane::Core {

// Tells the game whether the device can reach the internet. The game assumes a connection
// until a probe says otherwise: the flag starts true and only a probe changes it.
class InternetConnectionServant final : public Servant {
public:
    MG_SERVANT(InternetConnectionServant, "Veltrane.Core");

    const Platform::IReadOnlyReactiveProperty<bool>& IsConnected() const noexcept { return _isConnected; }
    const Platform::IReadOnlyReactiveProperty<Veltrane::Core::ConnectionStatus>& ConnectionStatus() const noexcept {
        return _connectionStatus;
    }

    // One check; changes neither IsConnected nor ConnectionStatus.
    Platform::Task<bool> CheckInternetOnce(Platform::CancellationToken cancellationToken);
    // Completes at once when the check finds a connection.
    Platform::Task<> TryShowNoInternetPanel(Platform::CancellationToken cancellationToken);

private:
    Platform::ReactiveProperty<bool> _isConnected{true};
    Platform::ReactiveProperty<Veltrane::Core::ConnectionStatus> _connectionStatus{Veltrane::Core::ConnectionStatus::Unknown};
};

} // namespace Veltrane::Core
