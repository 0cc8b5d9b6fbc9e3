/*
 * Repeats a connection probe behind the retry loader and closes the window at the first success.
 * When the attempts run out, the loader is hidden and the window stays open for another try.
 */
#include "core/systempanels/NoInternetWindow.h"

namespace Veltrane::Core {

void NoInternetWindow::Construct(std::optional<std::shared_ptr<AudioServant>> audioServant,
                                 std::optional<std::shared_ptr<IInternetConnectionCheck>> internetConnectionServant) {
    if (audioServant) {
        _audioServant = *audioServant;
    }
    if (internetConnectionServant) {
        _internetConnectionServant = *internetConnectionServant;
    }
}

Platform::Task<> NoInternetWindow::OnTryAgainButtonClick(Platform::CancellationToken cancellationToken) {
    ShowRetrying(true);
    const std::shared_ptr<IInternetConnectionCheck> probe = _internetConnectionServant;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        // With no probe bound, each attempt counts as not connected.
        const bool connected = probe ? co_await probe->CheckInternetOnce(cancellationToken) : false;
        // Checked after the probe returns, so a success that arrives after cancellation does not
        // close the window.
        cancellationToken.ThrowIfCancellationRequested();
        if (connected) {
            OnResult(true);
            co_return;
        }
    }
    ShowRetrying(false);
}

void NoInternetWindow::OnCloseButtonClick() { StartTask(SetResult(WindowResult::Close)); }

void NoInternetWindow::OnResult(bool isConnected) {
    if (isConnected) {
        StartTask(SetResult(WindowResult::Close));
    }
}

} // namespace Veltrane::Core
