/*
 * Drives the retry window for a failed ad and passes the outcome to the waiting flow. The retry
 * loop, the close button and Dispose all answer through one result source, and the first answer
 * stands.
 */
#include "core/systempanels/ErrorAdWindow.h"

#include "platform/async/Waits.h"

namespace Veltrane::Core {

void ErrorAdWindow::Construct(std::optional<std::shared_ptr<AudioServant>> audioServant) {
    if (audioServant) {
        _audioServant = *audioServant;
    }
}

void ErrorAdWindow::Initialize(ShowAdFunc showAdFunc, Platform::TaskCompletionSource<AdResult> resultTcs) {
    _showAdFunc = std::move(showAdFunc);
    _resultTcs = std::move(resultTcs);
}

Platform::Task<> ErrorAdWindow::OnTryAgainButtonClick(Platform::CancellationToken cancellationToken) {
    ShowRetrying(true);
    // A local copy keeps the operation alive across the waits, even if Initialize replaces the
    // member.
    const ShowAdFunc showAd = _showAdFunc;
    int failed = 0;
    while (failed < Attempts) {
        // Without a retry operation an attempt has nothing to show: it fails.
        const AdResult result = showAd ? co_await showAd().WithCancellation(cancellationToken) : AdResult::Failed;
        if (result == AdResult::Showed || result == AdResult::Closed) {
            OnResult(result);
            co_return;
        }
        ++failed;
        // The pause follows the last failure too, so three failures keep the loader up for at
        // least 6 s of scaled time.
        co_await Platform::Delay(PauseSeconds, Platform::Clock::Scaled, cancellationToken);
    }
    ShowRetrying(false);
}

void ErrorAdWindow::OnResult(AdResult adResult) {
    if (adResult != AdResult::Showed && adResult != AdResult::Closed) {
        return;
    }
    if (_resultTcs) {
        _resultTcs->TrySetResult(adResult);
    }
    StartTask(SetResult(WindowResult::Close));
}

void ErrorAdWindow::OnCloseButtonClick() {
    if (_resultTcs) {
        _resultTcs->TrySetResult(AdResult::Failed);
    }
    StartTask(SetResult(WindowResult::Close));
}

void ErrorAdWindow::Dispose() {
    // Has no effect once a result is set: after Showed, this Failed is ignored.
    if (_resultTcs) {
        _resultTcs->TrySetResult(AdResult::Failed);
    }
    Window::Dispose();
}

} // namespace Veltrane::Core
