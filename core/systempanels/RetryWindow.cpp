/*
 * Connects the buttons to the handlers a derived window supplies, plays the UI sounds and swaps
 * button for loader. Each authored reference is tested before use, so a window lacking one skips
 * that part.
 */
#include "core/systempanels/RetryWindow.h"

namespace Veltrane::Core {

void RetryWindow::Initialize() {
    Window::Initialize();
    Play(SoundsType::WindowOpen);
    if (Platform::Button* tryAgain = _tryAgainButton.Get()) {
        // The retry gets the window's destroy token, so the derived handler can stop when the
        // window goes.
        tryAgain->OnClick().Subscribe(*this, [this] { StartTask(OnTryAgainButtonClick(DestroyToken())); });
    }
    if (Platform::Button* close = _closeButton.Get()) {
        close->OnClick().Subscribe(*this, [this] { OnCloseButtonClick(); });
    }
}

Platform::Task<> RetryWindow::HideAsync() {
    Play(SoundsType::ButtonClick);
    Play(SoundsType::WindowHide);
    StartTask(Panel::HideAsync());
    co_return;
}

void RetryWindow::ShowRetrying(bool retrying) {
    if (Platform::GameObject* loader = _loader.Get()) {
        loader->SetActive(retrying);
    }
    if (Platform::Button* tryAgain = _tryAgainButton.Get()) {
        tryAgain->GetGameObject().SetActive(!retrying);
    }
}

void RetryWindow::Play(SoundsType sound) const {
    if (_audioServant) {
        _audioServant->PlayOneShot(sound, MixerGroup::UI, 0, 10);
    }
}

} // namespace Veltrane::Core
