/*
 * Shows the ability choice through a panel loaded anew for each call of Choose, which fills the
 * window and waits for the player's result. The background is separate: its handle is kept from
 * ShowBackground to HideBackground, so it can stay up across several windows.
 */
#include "abilities/window/AbilitiesChoice.h"

#include "abilities/window/AbilitiesUpgradingWindow.h"
#include "core/panels/AddressablePanelController.h"
#include "core/systempanels/SystemPanelsController.h"
#include "platform/async/Lifetime.h"

namespace Veltrane::App::Abilities {

void AbilitiesChoice::Construct(std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                                Platform::Id<"AbilitiesUpgradingWindow", std::shared_ptr<Core::AddressablePanelData>> windowData,
                                std::optional<Platform::Ref<Core::SystemPanelsController>> systemPanelsController) {
    _addressablePanelController = std::move(addressablePanelController);
    _windowData = std::move(windowData.value);
    // Without system panels the reference stays empty and ShowBackground does nothing.
    if (systemPanelsController) {
        _systemPanelsController = *systemPanelsController;
    }
}

void AbilitiesChoice::ShowBackground() {
    if (Core::SystemPanelsController* panels = _systemPanelsController.Get()) {
        _background = panels->LoadPanelsBackground(nullptr, true);
    }
}

void AbilitiesChoice::HideBackground() { _background.Release(); }

Platform::Task<AbilityInGameUpgradingWindowResult>
AbilitiesChoice::Choose(std::map<AbilityActionType, std::vector<SessionSelectedAbilitiesData>> rows,
                        std::vector<SessionAbilitiesUpgradingData> offers, int32_t refreshCount) {
    auto* window =
        co_await _addressablePanelController->LoadPanel<AbilitiesUpgradingWindow>(_windowData->AssetReference, _windowData->Root.Get());
    // A window that did not load counts as dismissed, so the upgrading loop leaves the sequence
    // instead of failing on a null window.
    if (window == nullptr) {
        AbilityInGameUpgradingWindowResult none;
        none.Dismissed = true;
        co_return none;
    }
    try {
        window->Initialize(rows, std::move(offers), refreshCount);
    } catch (...) {
        // A window that could not be filled is not left behind, unshown, in the registry.
        _addressablePanelController->UnloadPanel(*window);
        // Passed on so that AbilitiesUpgradingLoop::Drain can log it and drop the queued
        // level-ups.
        throw;
    }
    co_return co_await window->ShowAndWaitResult(true);
}

} // namespace Veltrane::App::Abilities
