/*
 * Opens the battle's pause from the button, from a loss of focus and from the Escape key, all
 * through OpenPauseWindow. That task keeps _pauseShowing set while the pause flow runs; the focus
 * and key handlers read it to avoid opening a second pause.
 */
#include "battle/hud/BottomHUDPanel.h"

#include "platform/async/AsyncExceptions.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"

#include <exception>

namespace Veltrane::App::Scenes::Game {

void BottomHUDPanel::Initialize() {
    Panel::Initialize();
    if (Platform::Button* button = _pauseMenu.Get()) {
        button->OnClick().Subscribe(*this, [this] { StartTask(OpenPauseWindow()); });
    }
    if (Core::ApplicationLifecycle* lifecycle = _applicationLifecycle.Get()) {
        lifecycle->LifecycleEvents().Subscribe(*this, [this](Core::ApplicationLifecycleEventType event) { ShowOnLostFocus(event); });
    }
}

void BottomHUDPanel::ShowOnLostFocus(Core::ApplicationLifecycleEventType event) {
    if (event != Core::ApplicationLifecycleEventType::FocusLost && event != Core::ApplicationLifecycleEventType::Paused) {
        return;
    }
    // The flag is set before the flow is created, so it also covers the moment when the pause has
    // started but its window is not up yet.
    if (_addressablePanelController->IsAnyWindowShown() || _pauseShowing) {
        return;
    }
    StartTask(OpenPauseWindow());
}

Platform::Task<> BottomHUDPanel::OpenPauseWindow() {
    _pauseShowing = true;
    if (_audioServant) {
        _audioServant->PlayOneShot(Core::SoundsType::ButtonClick, Core::MixerGroup::UI);
    }
    try {
        std::shared_ptr<IPauseFlow> pause = _pauseFlows->Create();
        // The local pointer keeps the flow alive across the wait; the member lets Back reach it
        // meanwhile.
        _pause = pause;
        co_await pause->StartAndWait();
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (...) {
        // A failed flow is logged and then falls through to the cleanup below, so the pause can be
        // opened again.
        Platform::Log::Error("BottomHUDPanel: " + Platform::Describe(std::current_exception()));
    }
    _pause.reset();
    _pauseShowing = false;
}

void BottomHUDPanel::Update() {
    if (_input != nullptr && _input->GetKeyDown(Platform::KeyCode::Escape)) {
        Back();
    }
}

void BottomHUDPanel::Back() {
    if (_pauseShowing) {
        if (_pause) {
            _pause->Back();
        }
        return;
    }
    // Over another window (the ability choice, the fail flow) the key waits its turn, as the
    // pause does when focus goes.
    if (!_addressablePanelController->IsAnyWindowShown()) {
        StartTask(OpenPauseWindow());
    }
}

} // namespace Veltrane::App::Scenes::Game
