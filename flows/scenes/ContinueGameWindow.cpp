/*
 * Reports the player's answer to the offer once, whichever button or key gave it. Both buttons and
 * the back key end in Answer, which logs the choice, lifts the dimming and sets the window's
 * result.
 */
#include "flows/scenes/ContinueGameWindow.h"

namespace Veltrane::App::Scenes {

void ContinueGameWindow::Initialize() {
    Window::Initialize();
    if (Platform::Button* button = _continueButton.Get()) {
        button->OnClick().Subscribe(*this, [this] { Answer(Result::Ok); });
    }
    if (Platform::Button* button = _closeButton.Get()) {
        button->OnClick().Subscribe(*this, [this] { Answer(Result::Close); });
    }
}

void ContinueGameWindow::Answer(Result result) {
    // The first press of either button answers; the rest do nothing.
    if (_answered) {
        return;
    }
    // Set before anything else runs, so a second press can't log another event or start a second
    // result.
    _answered = true;
    if (_analyticsController) {
        if (result == Result::Ok) {
            _analyticsController->ContinueGameWindowContinueClickedEvent();
        } else {
            _analyticsController->ContinueGameWindowFailedClickedEvent();
        }
    }
    _background.Release();
    StartTask(SetResult(result));
}

void ContinueGameWindow::Back() {
    if (Platform::Button* close = _closeButton.Get(); close != nullptr && close->IsInteractable()) {
        close->Press();
    }
}

} // namespace Veltrane::App::Scenes
