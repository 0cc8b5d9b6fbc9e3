/*
 * Fills the battle scene's container: panels tied to asset keys, classes the container makes
 * itself, and objects the scene already holds as references. One method runs through the whole
 * table, and the hero, factory and active booster rows come from helpers called at their place in
 * it. Along the way it also resolves a few services that may be absent and skips the step when
 * they are. The trace and the debug menu come last and take part only if the scene carries them.
 */
#include "battle/scenes/GameInstaller.h"

#include "abilities/SessionAbilitiesBindings.h"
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
#include "battle/camera/QualityManager.h"
#include "battle/flows/FlowFactory.h"
#include "battle/health/HealthController.h"
#include "battle/health/IPlayerHealthCollector.h"
#include "battle/health/IPlayerRepairCollector.h"
#include "battle/health/WallController.h"
#include "battle/hud/AbilitiesWindowTemplates.h"
#include "battle/hud/BottomHUDPanel.h"
#include "battle/hud/TapHintController.h"
#include "battle/hud/TopHUDPanel.h"
#include "battle/materials/UnitsDamageMaterialsController.h"
#include "battle/rewards/LevelEndRecord.h"
#include "battle/rewards/SessionRewardsController.h"
#include "battle/scenes/BattleTrace.h"
#include "battle/scenes/GameInstallerBinding.h"
#include "battle/scenes/GameManager.h"
#include "battle/session/GameSceneWindowsController.h"
#include "battle/session/SessionManager.h"
#include "battle/session/SubLevelsController.h"
#include "battle/spawn/LevelPoolsController.h"
#include "battle/spawn/UnitContainers.h"
#include "battle/spawn/UnitsSpawnerController.h"
#include "battle/stages/GameSceneFinisher.h"
#include "battle/stages/GameSceneStarter.h"
#include "battle/stages/SessionController.h"
#include "battle/stages/StagesProgressController.h"
#include "battle/stages/TimerController.h"
#include "battle/time/TimeScaleManager.h"
#include "battle/units/BoardSoundsController.h"
#include "battle/units/GameFeedbacksManager.h"
#include "battle/units/IDamageReflection.h"
#include "battle/units/UnitsAttackController.h"
#include "battle/units/UnitsController.h"
#include "battle/windows/GameSceneCurrenciesPanelController.h"
#include "core/panels/AddressablePanelController.h"
#include "core/startup/CoreExtension.h"
#include "economy/GetEnergyWindowController.h"
#include "flows/debug/DebugMenu.h"
#include "flows/debug/DebugMenuTemplates.h"
#include "flows/level/ExtraRewardWindow.h"
#include "flows/level/FailWindow.h"
#include "flows/level/LevelFlowTemplates.h"
#include "flows/level/StageCompletePanel.h"
#include "flows/pause/PauseFlowTemplates.h"
#include "flows/pause/PauseWindowController.h"
#include "flows/pause/PauseWindows.h"
#include "flows/settings/SettingsWindow.h"
#include "gamedata/configs/GameConfigs.h"
#include "gamedata/configs/TweenAnimationConfig.h"
#include "hero/boosters/BoosterObject.h"
#include "hero/boosters/BoostersController.h"
#include "hero/ranges/DistanceController.h"
#include "meta/upgrade/UpgradeSupportController.h"
#include "platform/di/Container.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "services/analytics/LevelsReportController.h"

#include <string>
#include <string_view>

namespace Veltrane::App::Scenes {

using namespace Game;

namespace {

// The key is copied into a string because AssetReference is built from one, so the view need not
// outlive the call. The compiler can't tell whether a key belongs to TPanel, so a mismatched pair
// in the table below builds without complaint.
template <class TPanel>
void BindPanel(Platform::Container& container, std::string_view key, const Platform::Ref<Platform::Transform>& root) {
    Core::CoreExtension::BindPanel<TPanel>(container, Platform::AssetReference(std::string(key)), root);
}

} // namespace

// Has to run before InstallBindings, which reads the root once at its start; a root set later
// would not reach the panel rows.
void GameInstaller::Construct(Platform::OptionalId<"SystemPanelsRoot", Platform::Ref<Platform::Transform>> systemPanelsRoot) {
    _systemPanelsRoot = std::move(systemPanelsRoot).value;
}

// The battle scene's one table: list injection and initialisation follow this order. Rows of
// classes the battle does not have yet are left out; later features add theirs in place.
void GameInstaller::InstallBindings(Platform::Container& container) {
    // One copy serves all the panel rows, so the battle's windows share the same root.
    const Platform::Ref<Platform::Transform> root = _systemPanelsRoot;
    // The rendering scale follows the frame rate from the battle's start on.
    GameInstallerBinding::BindScene(container, _qualitySettings);
    // NonLazy, because it has to work from the start and can't wait until something asks for it.
    container.Bind<QualityManager>().NonLazy();
    // Shadows the start scene's registry: battle panels are unloaded with the battle.
    container.BindInterfacesAndSelfTo<Core::AddressablePanelController>();
    BindPanel<StageCompletePanel>(container, LevelFlowTemplates::StageCompletePanelKey, root);
    BindPanel<FailWindow>(container, LevelFlowTemplates::FailWindowKey, root);
    BindPanel<ExtraRewardWindow>(container, LevelFlowTemplates::ExtraRewardWindowKey, root);
    container.BindInterfacesAndSelfTo<GameSceneCurrenciesPanelController>();
    BindPanel<GameSceneCurrenciesPanel>(container, LevelFlowTemplates::GameSceneCurrenciesPanelKey, root);
    // Bound under its own type alone, unlike most neighbours, which can also be found by the
    // interfaces they implement. The battle trace asks for it by this type.
    container.Bind<SubLevelsController>();
    // The trace takes its time from this class. Without this row it would find no clock and write
    // nothing.
    container.BindInterfacesAndSelfTo<TimeScaleManager>().NonLazy();
    // The two bars are initialised by the container before the battle starts, which shows them.
    GameInstallerBinding::BindScene(container, _topHUDPanel);
    GameInstallerBinding::BindScene(container, _bottomHUDPanel);
    container.BindInterfacesAndSelfTo<GameManager>();
    container.BindInterfacesAndSelfTo<SessionManager>();
    container.BindInterfacesAndSelfTo<GameSceneStarter>();
    container.BindInterfacesAndSelfTo<GameSceneFinisher>();
    // The probe and the trace ask for this class and several others in the table by their concrete
    // type and accept that they may be absent. Binding one by its interfaces alone would therefore
    // raise no error there; the reader would just get null.
    container.BindInterfacesAndSelfTo<UnitsController>();
    container.BindInterfacesAndSelfTo<UnitsSpawnerController>();
    container.BindInterfacesAndSelfTo<UnitsAttackController>();
    container.BindInterfacesAndSelfTo<HealthController>();
    container.BindInterfacesAndSelfTo<SessionController>();
    container.BindInterfacesAndSelfTo<LevelPoolsController>();
    container.BindInterfacesAndSelfTo<SessionRewardsController>();
    container.Bind<LevelEndRecord>().AsSingle();
    container.BindInterfacesAndSelfTo<GameSceneWindowsController>();
    GameInstallerBinding::BindScene(container, _wallController);
    GameInstallerBinding::BindScene(container, _boardController);
    GameInstallerBinding::BindScene(container, _healthPanel);
    GameInstallerBinding::BindScene(container, _gameFeedbacksManager);
    GameInstallerBinding::BindScene(container, _distanceView);
    GameInstallerBinding::BindScene(container, _stagesProgressPanel);
    container.BindInterfacesAndSelfTo<StagesProgressController>();
    container.BindInterfacesAndSelfTo<TimerController>();
    container.BindInterfacesAndSelfTo<UnitsDamageMaterialsController>();
    // The id is needed because Text is the class of any label, and the type alone would not say
    // which one is meant. The label already exists in the scene, so it is bound as an instance,
    // and a scene without it gets no row.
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
    // The helpers add to this same table, so moving one of these calls moves all its rows in the
    // injection and initialisation order.
    BindHero(container);
    BindFactories(container);
    // The support grades a purchase granted after its payment's wallet event count from this battle.
    if (auto support = container.TryResolve<Upgrade::UpgradeSupportController>()) {
        support->Update();
    }
    // Adds its own group of rows to this container, ahead of the experience and upgrade rows that
    // follow.
    Abilities::BindSessionAbilities(container);
    // Experience, the level-up choice and the boosters.
    BindPanel<Abilities::AbilitiesUpgradingWindow>(container, Abilities::AbilitiesWindowTemplates::WindowKey, root);
    container.BindInterfacesAndSelfTo<GetEnergyWindowController>();
    container.BindInterfacesAndSelfTo<Abilities::AbilitiesChoice>();
    container.BindInterfacesAndSelfTo<Abilities::AbilitiesUpgradingLoop>();
    container.BindInterfacesAndSelfTo<Abilities::SoulsObjectsFactory>();
    GameInstallerBinding::BindScene(container, _experienceBar);
    GameInstallerBinding::BindScene(container, _uiUnitsController);
    // Nothing in play asks for it: the tap hint's cycle is there for a later use.
    container.Bind<TapHintController>().AsSingle();
    container.BindInterfacesAndSelfTo<Abilities::InGameExperienceController>();
    GameInstallerBinding::BindScene(container, _boostersPanel);
    container.BindInterfacesAndSelfTo<BoostersObjectsFactory>();
    // Comes after the boosters' panel and objects factory, so the rows for the active boosters
    // take a later place in the order.
    BindActiveBoosters(container);
    // The scene's reference is what switches tracing on; without the component no file is looked
    // for or created.
    if (BattleTrace* trace = _trace.Get()) {
        // The run's file when the run opened one (every battle of the run in it), else this
        // battle's own.
        std::shared_ptr<BattleTraceFile> file = container.TryResolve<BattleTraceFile>();
        // Stays empty if no report controller is bound or if the report can't be had. The opening
        // line then carries the battle number without level and attempt.
        std::optional<std::pair<int32_t, int32_t>> level;
        if (auto reports = container.TryResolve<Core::LevelsReportController>()) {
            // GetLevelsReport may throw, and a trace must not stop the battle from being
            // installed. The value is set in the last statement of the block, so a throw before it
            // leaves the level empty.
            try {
                const Core::LevelsReport report = reports->GetLevelsReport();
                // The order matters, since the trace writes the first number as the level and the
                // second as the attempt: 7 and 2 become "level": 7 and "attempt": 2.
                level.emplace(report._levelMax, report._levelAttempts);
            } catch (...) {
                // No level pack behind this battle: the trace names the battle alone.
            }
        }
        // A shared file goes on counting, so the run's third traced battle is number 3. A file
        // made here empties whatever is at _tracePath and starts again at 1. The trace keeps the
        // shared pointer, which is what holds a file made here open after this method returns. If
        // it couldn't be opened, Open turns it down and the battle runs untraced.
        trace->Open(file ? std::move(file) : std::make_shared<BattleTraceFile>(_tracePath), level);
    }
    if (DebugMenu* debugMenu = _debugMenu.Get()) {
        // May be null when there is no render system. The menu is still set up then, with a null
        // sprite store passed on.
        Platform::RenderSystem* render = Platform::RenderSystem::TryCurrent();
        // The templates go into the engine's prefabs before the menu is bound, so they are already
        // registered when Bind runs.
        DebugMenuTemplates::Register(container.GetEngine().Prefabs(), render ? &render->Sprites() : nullptr);
        DebugMenuTemplates::Bind(container, *debugMenu);
    }
}

} // namespace Veltrane::App::Scenes
