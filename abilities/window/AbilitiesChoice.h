/*
 * Declares the window-backed form of the choice interface that AbilitiesUpgradingLoop drives. The
 * loop calls ShowBackground once per sequence, Choose for each pick or refresh, and HideBackground
 * when the sequence ends.
 */
#pragma once

#include "abilities/window/AbilitiesUpgradingLoop.h"
#include "core/startup/AddressablePanelData.h"
#include "core/systempanels/SystemPanelsController.h"
#include "platform/di/Id.h"
#include "platform/di/TypeInfo.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <optional>

namespace Veltrane::Core {
class AddressablePanelController;
} // namespace Veltrane::Core

namespace Veltrane::App::Abilities {

// The choice as the player sees it: the dimming background and one loaded window per card pick.
class AbilitiesChoice final : public IAbilitiesChoice {
public:
    MG_TYPE_NAME(AbilitiesChoice, "Veltrane.App.Abilities");
    using Interfaces = Platform::InterfaceList<IAbilitiesChoice>;

    // Must run before Choose, which uses the panel controller and window data without a null
    // check; only the system panels are optional.
    void Construct(std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                   Platform::Id<"AbilitiesUpgradingWindow", std::shared_ptr<Core::AddressablePanelData>> windowData,
                   std::optional<Platform::Ref<Core::SystemPanelsController>> systemPanelsController);

    void ShowBackground() override;
    void HideBackground() override;
    // Rows and offers come by value because the coroutine suspends on loading before it uses them.
    Platform::Task<AbilityInGameUpgradingWindowResult> Choose(std::map<AbilityActionType, std::vector<SessionSelectedAbilitiesData>> rows,
                                                              std::vector<SessionAbilitiesUpgradingData> offers,
                                                              int32_t refreshCount) override;

private:
    std::shared_ptr<Core::AddressablePanelController> _addressablePanelController;
    std::shared_ptr<Core::AddressablePanelData> _windowData;
    Platform::Ref<Core::SystemPanelsController> _systemPanelsController;
    // Held as a member so the background outlives the single windows shown over it.
    Core::PanelsBackgroundHandle _background;
};

} // namespace Veltrane::App::Abilities
