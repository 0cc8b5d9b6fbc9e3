/*
 * Tracks whether the transition and splash panels count as shown, with operations that finish
 * without waiting for anything.
 */
#include "core/ui/SystemPanelsController.h"

namespace Veltrane::Core {

Platform::Task<> SystemPanelsController::ShowSceneTransitionPanel() {
    // Showing it while it is up reuses it.
    if (!_sceneTransitionShown) {
        // The flag changes before publishing, so a subscriber that asks
        // IsSceneTransitionPanelShown already gets the new state.
        _sceneTransitionShown = true;
        _sceneTransitionChanged.OnNext(true);
    }
    co_return;
}

Platform::Task<> SystemPanelsController::HideSceneTransitionPanel() {
    if (_sceneTransitionShown) {
        _sceneTransitionShown = false;
        _sceneTransitionChanged.OnNext(false);
    }
    co_return;
}

Platform::Task<> SystemPanelsController::ShowApplicationSplashPanel() {
    _splashShown = true;
    co_return;
}

Platform::Task<> SystemPanelsController::HideApplicationSplashPanel() {
    _splashShown = false;
    co_return;
}

} // namespace Veltrane::Core
