/*
 * Drives the no-connection window: opening sound, button wiring, the retry loop and the closing
 * sounds. Both the close button and a successful check end in SetResult, which stores Close and
 * calls this class's HideAsync. A retry that fails every attempt leaves the window open with its
 * button back.
 */
#include "core/ui/NoInternetWindow.h"

#include "core/ui/RetryControls.h"
#include "platform/async/Forget.h"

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

void NoInternetWindow::Play(SoundsType sound) const {
    if (_audioServant) {
        _audioServant->PlayOneShot(sound, MixerGroup::UI, 0, 10);
    }
}

void NoInternetWindow::Initialize() {
    // The base call comes first because it clears any stored result.
    Window::Initialize();
    Play(SoundsType::WindowOpen);
    if (Platform::Button* tryAgain = _tryAgainButton.Get()) {
        tryAgain->OnClick().Subscribe([this] { Platform::Forget(OnTryAgainButtonClick(DestroyToken())); }).AddTo(Lifetime());
    }
    if (Platform::Button* close = _closeButton.Get()) {
        close->OnClick().Subscribe([this] { OnCloseButtonClick(); }).AddTo(Lifetime());
    }
}

Platform::Task<> NoInternetWindow::OnTryAgainButtonClick(Platform::CancellationToken cancellationToken) {
    ShowRetrying(_loader, _tryAgainButton, true);
    // The local copy keeps the probe alive across the awaits, even if the window goes meanwhile.
    const std::shared_ptr<IInternetConnectionCheck> probe = _internetConnectionServant;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const bool connected = probe ? co_await probe->CheckInternetOnce(cancellationToken) : false;
        // A check may return normally after the window's token was cancelled; throwing here keeps
        // the lines below from touching a destroyed window.
        cancellationToken.ThrowIfCancellationRequested();
        if (connected) {
            OnResult(true);
            co_return;
        }
    }
    // Reached only when all attempts failed; after a success the loader stays up while the window
    // hides.
    ShowRetrying(_loader, _tryAgainButton, false);
}

void NoInternetWindow::OnCloseButtonClick() { Platform::Forget(SetResult(WindowResult::Close)); }

void NoInternetWindow::OnResult(bool isConnected) {
    if (isConnected) {
        Platform::Forget(SetResult(WindowResult::Close));
    }
}

Platform::Task<> NoInternetWindow::HideAsync() {
    Play(SoundsType::ButtonClick);
    Play(SoundsType::WindowHide);
    Platform::Forget(Panel::HideAsync());
    co_return;
}

} // namespace Veltrane::Core
