#include "battle/scenes/GameInstaller.h"

#include "hero/PlayerView.h"
#include "meta/equipment/InGameEquipmentsController.h"

#include "abilities/SessionAbilitiesBindings.h"
#include "abilities/SessionAbilitiesController.h"
#include "abilities/collectors/ActiveCollectors.h"
#include "abilities/collectors/PassiveCollectors.h"
#include "abilities/collectors/PlayerAggregators.h"
#include "abilities/experience/InGameExperienceController.h"
#include "abilities/experience/InGameExperienceProgressBar.h"
#include "abilities/experience/SoulsObjectsFactory.h"
#include "abilities/experience/UIUnitsController.h"
#include "abilities/window/AbilitiesChoice.h"
#include "abilities/window/AbilitiesUpgradingLoop.h"
#include "abilities/window/AbilitiesUpgradingWindow.h"
#include "battle/board/BoardController.h"
#include "battle/camera/CamerasController.h"
#include "battle/camera/QualityManager.h"
#include "battle/flows/FlowFactory.h"
#include "battle/fx/FXFactory.h"
#include "battle/fx/UnitDamageFeedback.h"
#include "battle/health/HealthController.h"
#include "battle/health/WallController.h"
#include "battle/hud/AbilitiesWindowTemplates.h"
#include "battle/hud/BattleHudLayout.h"
#include "battle/hud/BottomHUDPanel.h"
#include "battle/hud/TapHintController.h"
#include "battle/hud/TopHUDPanel.h"
#include "battle/materials/UnitsDamageMaterialsController.h"
#include "battle/rewards/LevelEndRecord.h"
#include "battle/rewards/SessionRewardsController.h"
#include "battle/scenes/BattleBoard.h"
#include "battle/scenes/BattleProbe.h"
#include "battle/scenes/BattleTrace.h"
#include "battle/scenes/GameManager.h"
#include "battle/session/GameSceneWindowsController.h"
#include "battle/session/SessionManager.h"
#include "battle/session/SubLevelsController.h"
#include "battle/spawn/BattleObjectPools.h"
#include "battle/spawn/LevelPoolsController.h"
#include "battle/spawn/UnitContainers.h"
#include "battle/spawn/UnitsSpawnerController.h"
#include "battle/stages/GameSceneFinisher.h"
#include "battle/stages/GameSceneStarter.h"
#include "battle/stages/SessionController.h"
#include "battle/stages/StagesProgressController.h"
#include "battle/stages/TimerController.h"
#include "battle/texts/TweenTextFXController.h"
#include "battle/texts/TweenTextFXFactory.h"
#include "battle/time/TimeScaleManager.h"
#include "battle/units/BoardSoundsController.h"
#include "battle/units/GameFeedbacksManager.h"
#include "battle/units/UnitTemplates.h"
#include "battle/units/UnitsAttackController.h"
#include "battle/units/UnitsController.h"
#include "battle/windows/GameSceneCurrenciesPanelController.h"
#include "core/app/ModuleScreen.h"
#include "core/panels/AddressablePanelController.h"
#include "core/startup/CoreExtension.h"
#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "economy/GetEnergyWindowController.h"
#include "flows/debug/DebugMenu.h"
#include "flows/debug/DebugMenuTemplates.h"
#include "flows/level/CompleteStageFlow.h"
#include "flows/level/ExtraRewardWindow.h"
#include "flows/level/FailFlow.h"
#include "flows/level/FailWindow.h"
#include "flows/level/LevelFlowTemplates.h"
#include "flows/level/StageCompletePanel.h"
#include "flows/level/WinLevelFlow.h"
#include "flows/pause/PauseFlowTemplates.h"
#include "flows/pause/PauseWindowController.h"
#include "flows/pause/PauseWindows.h"
#include "flows/settings/SettingsWindow.h"
#include "flows/tutorial/IntroductoryConcreteTutorialManager.h"
#include "flows/tutorial/TapDamageTutorialWindow.h"
#include "flows/tutorial/TutorialManager.h"
#include "flows/tutorial/TutorialTemplates.h"
#include "gamedata/configs/BoostersButtonsConfig.h"
#include "gamedata/configs/BoostersObjectsConfig.h"
#include "gamedata/configs/GameConfigs.h"
#include "gamedata/configs/TweenAnimationConfig.h"
#include "gamedata/experience/InGameExperienceConfig.h"
#include "hero/AttackUtility.h"
#include "hero/HeroTemplates.h"
#include "hero/PlayerAutoAttackController.h"
#include "hero/PlayerController.h"
#include "hero/PlayerHoldingAttackController.h"
#include "hero/boosters/ActiveBoosters.h"
#include "hero/boosters/BoosterObject.h"
#include "hero/boosters/BoosterObjectTemplates.h"
#include "hero/boosters/BoostersController.h"
#include "hero/boosters/LightningBoosterController.h"
#include "hero/bullets/BulletsFactory.h"
#include "hero/bullets/CartridgesController.h"
#include "hero/drone/DroneController.h"
#include "hero/ranges/DistanceController.h"
#include "meta/upgrade/UpgradeSupportController.h"
#include "platform/anim/TweenEngine.h"
#include "platform/base/Random.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContext.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Slider.h"
#include "services/analytics/LevelsReportController.h"

namespace Veltrane::App::Scenes {

using Core::Theme;
using Core::UiKit;
using namespace Game;

namespace {

template <class TPanel>
void BindPanel(Platform::Container& container, std::string_view key, const Platform::Ref<Platform::Transform>& root) {
    Core::CoreExtension::BindPanel<TPanel>(container, Platform::AssetReference(std::string(key)), root);
}

template <class T>
void BindScene(Platform::Container& container, const Platform::Ref<T>& object) {
    if (T* live = object.Get()) {
        container.BindInterfacesAndSelfTo<T>().FromInstance(live);
    }
}

} // namespace

void GameInstaller::Construct(Platform::OptionalId<"SystemPanelsRoot", Platform::Ref<Platform::Transform>> systemPanelsRoot) {
    _systemPanelsRoot = std::move(systemPanelsRoot).value;
}

// The battle scene's one table: list injection and initialisation follow this order. Rows of
// classes the battle does not have yet are left out; later features add theirs in place.
void GameInstaller::InstallBindings(Platform::Container& container) {
    const Platform::Ref<Platform::Transform> root = _systemPanelsRoot;
    // The rendering scale follows the frame rate from the battle's start on.
    BindScene(container, _qualitySettings);
    container.Bind<QualityManager>().NonLazy();
    // Shadows the start scene's registry: battle panels are unloaded with the battle.
    container.BindInterfacesAndSelfTo<Core::AddressablePanelController>();
    BindPanel<StageCompletePanel>(container, LevelFlowTemplates::StageCompletePanelKey, root);
    BindPanel<FailWindow>(container, LevelFlowTemplates::FailWindowKey, root);
    BindPanel<ExtraRewardWindow>(container, LevelFlowTemplates::ExtraRewardWindowKey, root);
    container.BindInterfacesAndSelfTo<GameSceneCurrenciesPanelController>();
    BindPanel<GameSceneCurrenciesPanel>(container, LevelFlowTemplates::GameSceneCurrenciesPanelKey, root);
    container.Bind<SubLevelsController>();
    container.BindInterfacesAndSelfTo<TimeScaleManager>().NonLazy();
    // The two bars are initialised by the container before the battle starts, which shows them.
    BindScene(container, _topHUDPanel);
    BindScene(container, _bottomHUDPanel);
    container.BindInterfacesAndSelfTo<GameManager>();
    container.BindInterfacesAndSelfTo<SessionManager>();
    container.BindInterfacesAndSelfTo<GameSceneStarter>();
    container.BindInterfacesAndSelfTo<GameSceneFinisher>();
    container.BindInterfacesAndSelfTo<UnitsController>();
    container.BindInterfacesAndSelfTo<UnitsSpawnerController>();
    container.BindInterfacesAndSelfTo<UnitsAttackController>();
    container.BindInterfacesAndSelfTo<HealthController>();
    container.BindInterfacesAndSelfTo<SessionController>();
    container.BindInterfacesAndSelfTo<LevelPoolsController>();
    container.BindInterfacesAndSelfTo<SessionRewardsController>();
    container.Bind<LevelEndRecord>().AsSingle();
    container.BindInterfacesAndSelfTo<GameSceneWindowsController>();
    BindScene(container, _wallController);
    BindScene(container, _boardController);
    BindScene(container, _healthPanel);
    BindScene(container, _gameFeedbacksManager);
    BindScene(container, _distanceView);
    BindScene(container, _stagesProgressPanel);
    container.BindInterfacesAndSelfTo<StagesProgressController>();
    container.BindInterfacesAndSelfTo<TimerController>();
    container.BindInterfacesAndSelfTo<UnitsDamageMaterialsController>();
    if (Platform::Text* timer = _timerText.Get()) {
        container.Bind<Platform::Text>().WithId("TimerText").FromInstance(timer);
    }
    container.BindInterfacesAndSelfTo<DistanceController>();
    container.BindInterfacesAndSelfTo<BoardSoundsController>();
    // The pause the bottom bar opens.
    BindPanel<PauseWindow>(container, PauseFlowTemplates::PauseWindowKey, root);
    BindPanel<LoseLiveWindow>(container, PauseFlowTemplates::LoseLiveWindowKey, root);
    BindPanel<SettingsWindow>(container, SettingsWindow::TemplateKey, root);
    container.BindFactory<FlowFactory<PauseWindowController, IPauseFlow>>();
    BindHero(container);
    BindFactories(container);
    // The support grades a purchase granted after its payment's wallet event count from this battle.
    if (auto support = container.TryResolve<Upgrade::UpgradeSupportController>()) {
        support->Update();
    }
    Abilities::BindSessionAbilities(container);
    // Experience, the level-up choice and the boosters.
    BindPanel<Abilities::AbilitiesUpgradingWindow>(container, Abilities::AbilitiesWindowTemplates::WindowKey, root);
    container.BindInterfacesAndSelfTo<GetEnergyWindowController>();
    container.BindInterfacesAndSelfTo<Abilities::AbilitiesChoice>();
    container.BindInterfacesAndSelfTo<Abilities::AbilitiesUpgradingLoop>();
    container.BindInterfacesAndSelfTo<Abilities::SoulsObjectsFactory>();
    BindScene(container, _experienceBar);
    BindScene(container, _uiUnitsController);
    // Nothing in play asks for it: the tap hint's cycle is there for a later use.
    container.Bind<TapHintController>().AsSingle();
    container.BindInterfacesAndSelfTo<Abilities::InGameExperienceController>();
    BindScene(container, _boostersPanel);
    container.BindInterfacesAndSelfTo<BoostersObjectsFactory>();
    BindActiveBoosters(container);
    if (BattleTrace* trace = _trace.Get()) {
        // The run's file when the run opened one (every battle of the run in it), else this
        // battle's own.
        std::shared_ptr<BattleTraceFile> file = container.TryResolve<BattleTraceFile>();
        std::optional<std::pair<int32_t, int32_t>> level;
        if (auto reports = container.TryResolve<Core::LevelsReportController>()) {
            try {
                const Core::LevelsReport report = reports->GetLevelsReport();
                level.emplace(report._levelMax, report._levelAttempts);
            } catch (...) {
                // No level pack behind this battle: the trace names the battle alone.
            }
        }
        trace->Open(file ? std::move(file) : std::make_shared<BattleTraceFile>(_tracePath), level);
    }
    if (DebugMenu* debugMenu = _debugMenu.Get()) {
        Platform::RenderSystem* render = Platform::RenderSystem::TryCurrent();
        DebugMenuTemplates::Register(container.GetEngine().Prefabs(), render ? &render->Sprites() : nullptr);
        DebugMenuTemplates::Bind(container, *debugMenu);
    }
}

// The boosters controller, then the boosters in the order the drone tries them (their
// collectors are bound with the session's abilities, in the same order).
void GameInstaller::BindActiveBoosters(Platform::Container& container) {
    container.BindInterfacesAndSelfTo<BoostersController>();
    container.BindInterfacesAndSelfTo<FreezeBoosterController>();
    container.BindInterfacesAndSelfTo<BlastWaveBoosterController>();
    container.BindInterfacesAndSelfTo<SawBoosterController>();
    container.BindInterfacesAndSelfTo<FireBallController>();
    container.BindInterfacesAndSelfTo<IceBallController>();
    container.BindInterfacesAndSelfTo<ToxicBallController>();
    container.BindInterfacesAndSelfTo<LightningBoosterController>();
    container.BindInterfacesAndSelfTo<HyperAttackBoosterController>();
}

// The hero, its attacks and magazine, and what its shots show.
void GameInstaller::BindHero(Platform::Container& container) {
    BindScene(container, _camerasController);
    BindScene(container, _inGameEquipmentsController);
    container.BindInterfacesTo<TutorialManager>();
    container.BindInterfacesAndSelfTo<CartridgesController>();
    container.BindInterfacesAndSelfTo<PlayerHoldingAttackController>();
    container.BindInterfacesAndSelfTo<PlayerAutoAttackController>();
    container.BindInterfacesAndSelfTo<PlayerController>();
    container.BindInterfacesAndSelfTo<DroneController>();
    container.Bind<AttackUtility>();
    container.Bind<BulletsFactory>();
    container.Bind<FXFactory>();
    container.Bind<TweenTextFXFactory>();
    container.Bind<TweenTextFXController>();
    container.Bind<UnitDamageFeedback>();
    container.Bind<BattleObjectFactories>();
}

void GameInstaller::BindFactories(Platform::Container& container) {
    container.BindInterfacesAndSelfTo<UnitsContainersController>();
    container.BindFactory<DefaultUnitFactory>();
    container.BindInterfacesAndSelfTo<DefaultUnitContainer>();
    container.BindFactory<BigGuyUnitFactory>();
    container.BindInterfacesAndSelfTo<BigGuyUnitContainer>();
    container.BindFactory<HelmetManUnitFactory>();
    container.BindInterfacesAndSelfTo<HelmetManUnitContainer>();
    container.BindFactory<DiggerUnitFactory>();
    container.BindInterfacesAndSelfTo<DiggerUnitContainer>();
    container.BindFactory<BombermanUnitFactory>();
    container.BindInterfacesAndSelfTo<BombermanUnitContainer>();
    container.BindFactory<HelmetDiggerUnitFactory>();
    container.BindInterfacesAndSelfTo<HelmetDiggerUnitContainer>();
    container.BindFactory<SnowmanUnitFactory>();
    container.BindInterfacesAndSelfTo<SnowmanUnitContainer>();
    container.BindFactory<ToxicmanUnitFactory>();
    container.BindInterfacesAndSelfTo<ToxicUnitContainer>();
    // The flows are made per use.
    container.BindFactory<FlowFactory<FailFlow, IFailFlow>>();
    container.BindFactory<FlowFactory<WinLevelFlow, IWinLevelFlow>>();
    container.BindFactory<FlowFactory<CompleteStageFlow, ICompleteStageFlow>>();
}

void GameInstaller::RegisterTemplates(Platform::Engine& engine) {
    Platform::RenderSystem* render = Platform::RenderSystem::TryCurrent();
    Platform::SpriteLibrary* sprites = render ? &render->Sprites() : nullptr;
    LevelFlowTemplates::Register(engine.Prefabs(), sprites);
    PauseFlowTemplates::Register(engine.Prefabs(), sprites);
    Abilities::AbilitiesWindowTemplates::Register(engine.Prefabs(), sprites);
    TutorialTemplates::Register(engine.Prefabs(), sprites);
    TapDamageTutorialWindow::RegisterTemplate(engine.Prefabs(), sprites);
    IntroductoryConcreteTutorialManager::RegisterTemplate(engine.Prefabs());
    if (render != nullptr) {
        LevelFlowTemplates::RegisterSprites(render->Sprites());
        UnitTemplates::Register(engine.Prefabs(), render->Sprites(),
                                GameConfigs::FindFolder(Platform::Runtime::TryCurrent()).parent_path());
        HeroTemplates::Register(engine.Prefabs(), render->Sprites());
        BoosterObjectTemplates::RegisterObjects(engine.Prefabs(), render->Sprites());
    }
    BattleBoard::RegisterEffects(engine);
}

void GameInstaller::BuildScene(Platform::Scene scene) {
    // The board brings the battle camera, the lanes, their ends and the wall.
    const std::filesystem::path configs = GameConfigs::FindFolder(Platform::Runtime::TryCurrent());
    const std::shared_ptr<BoardRecord> record = BoardRecord::Load(configs);
    const BattleBoardObjects board = BattleBoard::Build(scene, *record);
    RegisterTemplates(board.Board->GetGameObject().GetEngine());
    CamerasController* cameras = nullptr;
    PlayerView* hero = nullptr;
    Platform::RenderSystem* render = Platform::RenderSystem::TryCurrent();
    Platform::SpriteLibrary* sprites = render ? &render->Sprites() : nullptr;
    if (render != nullptr) {
        hero = &HeroTemplates::BuildHero(*board.Board, render->Sprites(), configs.parent_path());
        HeroTemplates::BuildDrone(*board.Board, &render->Sprites());
    }
    GameFeedbacksManager* feedbacks = nullptr;
    if (board.Camera != nullptr) {
        cameras = &board.Board->GetGameObject().AddComponent<CamerasController>();
        cameras->_gameCamera = Platform::Ref<Platform::Camera>(*board.Camera);
        cameras->_cameraSettings.push_back({CameraType::Game, Platform::Ref<Platform::Camera>(*board.Camera)});
        // A kill jolts the camera.
        feedbacks = &board.Board->GetGameObject().AddComponent<GameFeedbacksManager>();
        feedbacks->_shakeTarget = Platform::Ref<Platform::Transform>(board.Camera->GetTransform());
    }
    auto& quality = scene.CreateGameObject("QualitySettings").AddComponent<Platform::UpscalerSettings>();

    Core::ModuleScreen& screen = Core::ModuleScreen::Create(scene, "BattleCanvas");
    Platform::GameObject& root = screen.GetGameObject();
    // No title of its own: the top bar names the level ("Lv.N").
    // The world is hidden under the HUD's bands: units come in below the top band and stray
    // bullets pass under it. The top band ends above the board's far rows, where units spawn.
    const glm::vec4 world = board.Camera != nullptr ? board.Camera->BackgroundColor() : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    BattleHudLayout::BuildBands(root, Platform::Color(world.r, world.g, world.b, 1.0f));
    // The stage panel and the timer along the top edge; the bars below and at the bottom.
    auto& stages = UiKit::MakeRect(root, "StagesProgressPanel", {1000.0f, 220.0f});
    stages.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    stages.SetAnchoredPosition({0.0f, -200.0f});
    auto& stagesPanel = stages.GetGameObject().AddComponent<StagesProgressPanel>();
    stagesPanel._waveStageText =
        &UiKit::MakeLabel(stages.GetGameObject(), "", Theme::BodySize, Theme::TitleText, {600.0f, 80.0f}, {0.0f, 60.0f}, true);
    stagesPanel._currentWaveProgressText =
        &UiKit::MakeLabel(stages.GetGameObject(), "0", Theme::SmallSize, Theme::TitleText, {200.0f, 60.0f}, {-420.0f, -20.0f});
    stagesPanel._targetWaveProgressText =
        &UiKit::MakeLabel(stages.GetGameObject(), "0", Theme::SmallSize, Theme::TitleText, {200.0f, 60.0f}, {420.0f, -20.0f});
    auto& sliderRect = UiKit::MakeRect(stages.GetGameObject(), "Progress", {640.0f, 36.0f}, {0.0f, -20.0f});
    auto& track = sliderRect.GetGameObject().AddComponent<Platform::Image>();
    track.SetColor(Theme::WindowEdge);
    auto& fill = UiKit::MakeStretched(sliderRect.GetGameObject(), "Fill");
    auto& fillImage = fill.GetGameObject().AddComponent<Platform::Image>();
    fillImage.SetColor(Theme::Accent);
    auto& slider = sliderRect.GetGameObject().AddComponent<Platform::Slider>();
    slider.SetFillRect(&fill);
    slider.SetInteractable(false);
    stagesPanel._progressSlider = &slider;
    Platform::Text& timer =
        UiKit::MakeLabel(stages.GetGameObject(), "00:00", Theme::SmallSize, Theme::TitleText, {300.0f, 60.0f}, {0.0f, -80.0f});
    timer.GetGameObject().SetName("Timer");

    const Abilities::AbilitiesWindowTemplates::Hud hud = Abilities::AbilitiesWindowTemplates::BuildHud(sprites, root);

    // The pause window is the way out of a battle.
    const BattleHudLayout bars = BattleHudLayout::Build(sprites, root, &timer);

    Platform::GameObject& contextObject = scene.CreateGameObject("SceneContext");
    Platform::SceneContext& context = contextObject.AddComponent<Platform::SceneContext>();
    auto& installer = contextObject.AddComponent<GameInstaller>();
    installer._boardController = board.Board;
    if (hero != nullptr) {
        installer._inGameEquipmentsController = hero->GetComponent<Equipment::InGameEquipmentsController>();
    }
    installer._wallController = board.Wall;
    installer._distanceView = board.Ring;
    installer._stagesProgressPanel = &stagesPanel;
    installer._timerText = &timer;
    installer._topHUDPanel = bars.Top;
    installer._bottomHUDPanel = bars.Bottom;
    if (cameras != nullptr) {
        installer._camerasController = cameras;
    }
    if (feedbacks != nullptr) {
        installer._gameFeedbacksManager = feedbacks;
    }
    installer._qualitySettings = &quality;
    installer._experienceBar = hud.Bar;
    installer._uiUnitsController = hud.Units;
    installer._boostersPanel = hud.Boosters;
    context.AddInstaller(installer);
    // What the bot and the scenario commands read of the battle (made on first read).
    contextObject.AddComponent<BattleProbe>();
    if (Platform::Runtime* run = Platform::Runtime::TryCurrent(); run != nullptr && DebugMenuTemplates::IsOn(&run->GetSettings())) {
        installer._debugMenu = &DebugMenuTemplates::Build(scene, sprites);
    }
    if (const std::string trace = BattleTrace::RequestedPath(Platform::Runtime::TryCurrent()); !trace.empty()) {
        installer._trace = &contextObject.AddComponent<BattleTrace>();
        installer._tracePath = trace;
    }
}

} // namespace Veltrane::App::Scenes
