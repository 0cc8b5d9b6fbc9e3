/*
 * Keeps the injected controller and awaits its splash during initialisation; without a live
 * controller, initialisation completes with nothing shown.
 */
#include "core/systempanels/StartFlowServant.h"

namespace Veltrane::Core {

void StartFlowServant::Construct(std::optional<Platform::Ref<SystemPanelsController>> systemPanelsController) {
    if (systemPanelsController) {
        _systemPanelsController = *systemPanelsController;
    }
}

Platform::Task<> StartFlowServant::InitializeAsync() {
    if (SystemPanelsController* panels = _systemPanelsController.Get()) {
        co_await panels->ShowApplicationSplashPanel();
    }
}

} // namespace Veltrane::Core
