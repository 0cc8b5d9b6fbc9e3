/*
 * Queues the battle's blocking windows. A request is counted by name in _panels, whether it is
 * shown at once or waits, and the removal of a counted panel takes one off and completes the
 * oldest waiting turn, unless that name is held.
 */
#include "battle/session/GameSceneWindowsController.h"

#include <algorithm>

namespace Veltrane::App::Scenes::Game {

void GameSceneWindowsController::Construct(std::shared_ptr<Core::AddressablePanelController> addressablePanelController) {
    _addressablePanelController = std::move(addressablePanelController);
}

bool GameSceneWindowsController::IsBlocking(std::string_view panelName) {
    return std::find(BlockingPanels.begin(), BlockingPanels.end(), panelName) != BlockingPanels.end();
}

bool GameSceneWindowsController::TryAddToWaitingList(const std::string& panelName, Platform::TaskCompletionSource<>& tcs) {
    if (!IsBlocking(panelName)) {
        return false;
    }
    // Summed before this request is counted: with PauseWindow at 1, a FailWindow request finds 1,
    // is counted and waits.
    int accepted = 0;
    for (const auto& [name, count] : _panels) {
        accepted += count;
    }
    ++_panels[panelName];
    if (accepted == 0) {
        return false;
    }
    tcs = Platform::TaskCompletionSource<>();
    _waitingList.emplace_back(panelName, tcs);
    return true;
}

void GameSceneWindowsController::Initialize() {
    if (_addressablePanelController) {
        _addressablePanelController->OnRemovePanel().Subscribe(_life, [this](const std::string& name) { OnRemovePanel(name); });
    }
}

void GameSceneWindowsController::OnRemovePanel(const std::string& panelName) {
    if (const auto held = _held.find(panelName); held != _held.end() && held->second > 0) {
        // Its flow shows it again: the turn stays.
        return;
    }
    auto it = _panels.find(panelName);
    if (it == _panels.end()) {
        return;
    }
    if (--it->second == 0) {
        _panels.erase(it);
    }
    TryShowWaitingPanel();
}

Platform::Disposable GameSceneWindowsController::HoldTurn(const std::string& panelName) {
    ++_held[panelName];
    // The weak reference lets the hold outlive the controller; ending it then does nothing.
    return Platform::Disposable::Create([self = _life.Weak(this), panelName] {
        if (GameSceneWindowsController* live = self.Get(); live != nullptr && --live->_held[panelName] <= 0) {
            live->_held.erase(panelName);
        }
    });
}

void GameSceneWindowsController::TryShowWaitingPanel() {
    if (_waitingList.empty()) {
        return;
    }
    // Taken off the queue before it completes, since the resumed flow may ask for another turn
    // straight away.
    auto turn = std::move(_waitingList.front().second);
    _waitingList.pop_front();
    turn.TrySetResult();
}

void GameSceneWindowsController::Dispose() {
    _life.End();
    // Moved out first, so a flow woken by the cancel cannot disturb the loop.
    auto waiting = std::move(_waitingList);
    _waitingList.clear();
    for (auto& [name, turn] : waiting) {
        turn.TrySetCanceled();
    }
}

} // namespace Veltrane::App::Scenes::Game
