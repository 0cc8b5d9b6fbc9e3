#pragma once

#include "platform/base/TypeName.h"
#include "platform/di/Id.h"
#include "platform/di/Installer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <string>

namespace Platform {
class Engine;
class Scene;
class Text;
class UpscalerSettings;
} // namespace Platform

namespace Veltrane::App {
class DebugMenu;
}

namespace Veltrane::App::Scenes::Game {
class BoardController;
class DistanceView;
class HealthPanel;
class StagesProgressPanel;
class WallController;
class CamerasController;
class BoostersPanel;
class TopHUDPanel;
class BottomHUDPanel;
class GameFeedbacksManager;
} // namespace Veltrane::App::Scenes::Game
namespace Veltrane::App::Equipment {
class InGameEquipmentsController;
}
namespace Veltrane::App::Abilities {
class InGameExperienceProgressBar;
class UIUnitsController;
} // namespace Veltrane::App::Abilities

namespace Veltrane::App::Scenes {

class BattleTrace;

// The battle scene's installer, a component on the scene's context object.
class GameInstaller : public Platform::Component, public Platform::Installer<GameInstaller> {
public:
    MG_TYPE_NAME(GameInstaller, "Veltrane.App.Scenes");

    // Scene references, set by the scene's builder.
    Platform::Ref<Game::BoardController> _boardController;
    Platform::Ref<Game::WallController> _wallController;
    Platform::Ref<Game::HealthPanel> _healthPanel;
    Platform::Ref<Game::DistanceView> _distanceView;
    Platform::Ref<Game::StagesProgressPanel> _stagesProgressPanel;
    Platform::Ref<Platform::Text> _timerText;
    Platform::Ref<BattleTrace> _trace;
    // The debug menu, when the run asks for it.
    Platform::Ref<DebugMenu> _debugMenu;
    std::string _tracePath;
    Platform::Ref<Game::CamerasController> _camerasController;
    Platform::Ref<Platform::UpscalerSettings> _qualitySettings;
    Platform::Ref<Game::GameFeedbacksManager> _gameFeedbacksManager;
    Platform::Ref<Equipment::InGameEquipmentsController> _inGameEquipmentsController;
    Platform::Ref<Abilities::InGameExperienceProgressBar> _experienceBar;
    Platform::Ref<Abilities::UIUnitsController> _uiUnitsController;
    Platform::Ref<Game::BoostersPanel> _boostersPanel;
    Platform::Ref<Game::TopHUDPanel> _topHUDPanel;
    Platform::Ref<Game::BottomHUDPanel> _bottomHUDPanel;

    void Construct(Platform::OptionalId<"SystemPanelsRoot", Platform::Ref<Platform::Transform>> systemPanelsRoot);
    void InstallBindings(Platform::Container& container) override;

    // Builds the battle module scene ("Game"): its context with this installer.
    static void BuildScene(Platform::Scene scene);
    // The templates and pictures the battle loads by key (units, hero, effects, windows); keys
    // already registered are left alone. The scene's builder calls it, and so does the check of
    // the content's asset keys.
    static void RegisterTemplates(Platform::Engine& engine);

private:
    void BindActiveBoosters(Platform::Container& container);
    void BindFactories(Platform::Container& container);
    void BindHero(Platform::Container& container);

    Platform::Ref<Platform::Transform> _systemPanelsRoot;
};

} // namespace Veltrane::App::Scenes
