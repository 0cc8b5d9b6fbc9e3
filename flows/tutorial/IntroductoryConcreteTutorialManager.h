#pragma once

#include "battle/time/TimeScaleManager.h"
#include "core/panels/AddressablePanelController.h"
#include "flows/tutorial/ConcreteTutorialManager.h"
#include "gamedata/configs/PanelsConfig.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/di/Container.h"
#include "platform/di/Id.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <memory>
#include <string_view>

namespace Platform {
class PrefabRegistry;
}

namespace Veltrane::App {

// The introductory tutorial's on-screen part: the battle clock stops while the tap-damage window
// explains how a shot is aimed, and goes on once the window has been answered. No scene makes it.
class IntroductoryConcreteTutorialManager final : public ConcreteTutorialManager, public Platform::IInjectable {
    MG_CLASS(IntroductoryConcreteTutorialManager, "Veltrane.App");

    static constexpr std::string_view TemplateKey = "UI/Tutorials/IntroductoryTutorial";

    // Windows are made under the system panels' root, as the battle's other windows are.
    void Construct(std::shared_ptr<Scenes::Game::TimeScaleManager> timeScaleManager, std::shared_ptr<PanelsConfig> panelsConfig,
                   std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                   Platform::OptionalId<"SystemPanelsRoot", Platform::Ref<Platform::Transform>> windowsRoot) {
        _timeScaleManager = std::move(timeScaleManager);
        _panelsConfig = std::move(panelsConfig);
        _addressablePanelController = std::move(addressablePanelController);
        _windowsRoot = std::move(windowsRoot).value;
    }

    // The step's end: completed once the window has been answered, faulted when it cannot show.
    Platform::TaskCompletionSource<void> TutorialTask;

    void Reset() { TutorialTask = Platform::TaskCompletionSource<void>(); }
    // Stops the clock and shows the window; ends the step once it is answered.
    void ShowFirstTutorial();
    // The clock goes on and the step ends.
    void HideFirstTutorial();

    bool IsHoldingTheClock() const noexcept { return _pause.IsHeld(); }

    // Its template (no look of its own: the window is the tutorial's face).
    static void RegisterTemplate(Platform::PrefabRegistry& prefabs);

private:
    Platform::Task<> ShowWindow();

    std::shared_ptr<Scenes::Game::TimeScaleManager> _timeScaleManager;
    std::shared_ptr<PanelsConfig> _panelsConfig;
    std::shared_ptr<Core::AddressablePanelController> _addressablePanelController;
    Platform::Ref<Platform::Transform> _windowsRoot;
    // Released at the step's end, or with the copy when the battle goes first.
    Scenes::Game::PauseHandle _pause;
};

} // namespace Veltrane::App
