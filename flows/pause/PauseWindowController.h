#pragma once

#include "abilities/SessionAbilitiesController.h"
#include "abilities/SessionAbilitiesUpgradingController.h"
#include "battle/flows/IPauseFlow.h"
#include "battle/health/HealthController.h"
#include "battle/rewards/SessionRewardsController.h"
#include "battle/session/GameSceneWindowsController.h"
#include "battle/time/TimeScaleManager.h"
#include "core/app/ModuleScreen.h"
#include "core/panels/AddressablePanelController.h"
#include "core/startup/AddressablePanelData.h"
#include "core/systempanels/SystemPanelsController.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Lifetime.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/base/TypeName.h"
#include "platform/di/Id.h"
#include "platform/scene/Ref.h"
#include "services/analytics/AnalyticsController.h"

#include <memory>
#include <optional>

namespace Veltrane::App {
class SettingsWindow;
}

namespace Veltrane::App::Scenes::Game {

class LoseLiveWindow;
class PauseWindow;

// One pause of the battle: the clock stops, the pause window waits its turn among the battle's
// blocking windows and runs until the player goes back or confirms leaving (the level is lost).
class PauseWindowController final : public IPauseFlow {
public:
    MG_TYPE_NAME(PauseWindowController, "Veltrane.App.Scenes.Game");

    void Construct(
        std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
        Platform::Id<"PauseWindow", std::shared_ptr<Core::AddressablePanelData>> pauseWindowData,
        Platform::Id<"LoseLiveWindow", std::shared_ptr<Core::AddressablePanelData>> loseLiveWindowData,
        Platform::Id<"SettingsWindow", std::shared_ptr<Core::AddressablePanelData>> settingsWindowData,
        std::shared_ptr<Core::IModuleEnd> gameManager, std::shared_ptr<TimeScaleManager> timeScaleManager,
        std::optional<Platform::Ref<Core::SystemPanelsController>> systemPanelsController, Platform::CancellationToken cancellationToken,
        std::shared_ptr<GameSceneWindowsController> gameSceneWindowsController,
        std::shared_ptr<SessionRewardsController> sessionRewardsController, std::shared_ptr<AnalyticsController> analyticsController,
        std::shared_ptr<HealthController> healthController,
        std::optional<std::shared_ptr<Abilities::SessionAbilitiesController>> sessionAbilitiesController = std::nullopt,
        std::optional<std::shared_ptr<Abilities::SessionAbilitiesUpgradingController>> sessionAbilitiesUpgradingController = std::nullopt);

    // Once per controller.
    Platform::Task<Result> StartAndWait() override;
    void Back() override;

private:
    // Owned by the controller: the caller that drops it ends the pause's windows with it.
    Platform::Task<> Run();
    Platform::Task<> Enter();
    Platform::Task<Core::WindowResult> ShowLoseLive();
    Platform::Task<Core::WindowResult> ShowSettings();
    void OnComplete(Result result);

    std::shared_ptr<Core::AddressablePanelController> _addressablePanelController;
    std::shared_ptr<Core::AddressablePanelData> _pauseWindowData;
    // The battle's GameManager: ending the module is its ExitGame.
    std::shared_ptr<Core::IModuleEnd> _gameManager;
    std::shared_ptr<TimeScaleManager> _timeScaleManager;
    Platform::Ref<Core::SystemPanelsController> _systemPanelsController;
    // The pause's dimming, over its windows, released with its result.
    Core::PanelsBackgroundHandle _background;
    Platform::TaskCompletionSource<Result> _task;
    Platform::CancellationToken _cancellationToken;
    std::shared_ptr<GameSceneWindowsController> _gameSceneWindowsController;
    std::shared_ptr<SessionRewardsController> _sessionRewardsController;
    std::shared_ptr<Core::AddressablePanelData> _loseLiveWindowData;
    std::shared_ptr<Core::AddressablePanelData> _settingsWindowData;
    std::shared_ptr<AnalyticsController> _analyticsController;
    std::shared_ptr<HealthController> _healthController;
    std::shared_ptr<Abilities::SessionAbilitiesController> _sessionAbilitiesController;
    std::shared_ptr<Abilities::SessionAbilitiesUpgradingController> _sessionAbilitiesUpgradingController;
    // The battle clock's hold from the pause's start to the player's choice.
    PauseHandle _pause;
    // The pause's turn among the battle's blocking windows, held until it completes.
    Platform::Disposable _turn;
    bool _started = false;
    // The windows up now, for the back key: the pause window, and the question or the settings
    // over it.
    Platform::Ref<PauseWindow> _pauseWindow;
    Platform::Ref<LoseLiveWindow> _loseLiveWindow;
    Platform::Ref<SettingsWindow> _settingsWindow;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes::Game
