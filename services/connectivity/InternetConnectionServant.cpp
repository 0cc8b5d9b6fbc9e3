#include "services/connectivity/InternetConnectionServant.h"

namespace Veltrane::Core {

Platform::Task<bool> InternetConnectionServant::CheckInternetOnce(Platform::CancellationToken cancellationToken) {
    cancellationToken.ThrowIfCancellationRequested();
    // The endpoint probes are not in place yet, so the last known state is the answer.
    co_return _isConnected.Value();
}

Platform::Task<> InternetConnectionServant::TryShowNoInternetPanel(Platform::CancellationToken cancellationToken) {
    const bool connected = co_await CheckInternetOnce(cancellationToken);
    if (connected) {
        co_return;
    }
    // Offline: the no-internet window comes with the system windows; until then start goes on.
}

} // namespace Veltrane::Core
