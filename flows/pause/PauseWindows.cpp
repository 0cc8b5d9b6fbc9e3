/*
 * Turns button presses in the pause window and in the leave question into window results. The back
 * key presses those same buttons, so it follows the same path as a tap, sounds included. Button,
 * panel and audio references are checked before use, so a missing one only drops its own part.
 */
#include "flows/pause/PauseWindows.h"

#include "abilities/window/SessionSelectedAbilitiesPanel.h"

namespace Veltrane::App::Scenes::Game {

void PauseWindow::Initialize() {
    WindowOf::Initialize();
    if (_audioServant) {
        _audioServant->PlayOneShot(Core::SoundsType::WindowOpen, Core::MixerGroup::UI);
    }
    if (Platform::Button* button = _mainButton.Get()) {
        button->OnClick().Subscribe(*this, [this] { StartTask(SetResult(Result::Home)); });
    }
    if (Platform::Button* button = _continueButton.Get()) {
        button->OnClick().Subscribe(*this, [this] { StartTask(SetResult(Result::Continue)); });
    }
    if (Platform::Button* button = _settingsButton.Get()) {
        button->OnClick().Subscribe(*this, [this] { StartTask(SetResult(Result::Settings)); });
    }
}

// Plays both sounds, then starts the base SetResult as a separate task and returns. Awaiting this
// call therefore does not wait for the base to finish.
Platform::Task<> PauseWindow::SetResult(Result result) {
    if (_audioServant) {
        _audioServant->PlayOneShot(Core::SoundsType::ButtonClick, Core::MixerGroup::UI);
        _audioServant->PlayOneShot(Core::SoundsType::WindowHide, Core::MixerGroup::UI);
    }
    StartTask(WindowOf::SetResult(result));
    co_return;
}

namespace {
// The back key does what the window's own button does.
void PressIfShown(const Platform::Ref<Platform::Button>& button) {
    // A missing or non-interactable button makes the back key do nothing, so the key can't answer
    // while a tap could not.
    if (Platform::Button* live = button.Get(); live != nullptr && live->IsInteractable()) {
        live->Press();
    }
}
} // namespace

void PauseWindow::Back() { PressIfShown(_continueButton); }
void LoseLiveWindow::Back() { PressIfShown(_closeButton); }

void PauseWindow::GenerateRewards(const std::vector<Reward>& rewards) {
    if (InGameRewardsPanel* panel = _inGameRewardsPanel.Get()) {
        StartTask(panel->GenerateRewards(false, rewards, true));
    }
}

void PauseWindow::GenerateAbilities(
    const std::map<Abilities::AbilityActionType, std::vector<Abilities::SessionSelectedAbilitiesData>>& rows) {
    if (Abilities::SessionSelectedAbilitiesPanelController* panels = _sessionSelectedAbilitiesPanelController.Get()) {
        panels->Initialize(rows);
    }
}

// Unlike PauseWindow, this window has no SetResult of its own, so its answers add no sounds here.
void LoseLiveWindow::Initialize() {
    Window::Initialize();
    if (Platform::Button* button = _closeButton.Get()) {
        button->OnClick().Subscribe(*this, [this] { StartTask(SetResult(Result::Close)); });
    }
    if (Platform::Button* button = _loseButton.Get()) {
        button->OnClick().Subscribe(*this, [this] { StartTask(SetResult(Result::Ok)); });
    }
}

} // namespace Veltrane::App::Scenes::Game
