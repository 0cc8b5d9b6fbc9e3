/*
 * Makes the battle scene in code, from the board to the HUD, and leaves the installer holding
 * references to what was made. BuildScene starts with the board, whose object gives the engine for
 * RegisterTemplates and whose camera decides whether the camera parts exist; then come the hero,
 * the HUD and the scene context with the installer. The render system, the board camera and the
 * runtime may be absent: the parts that depend on them are then left out and the rest is still
 * built.
 */
#include "battle/scenes/GameInstaller.h"

#include "abilities/experience/InGameExperienceProgressBar.h"
#include "abilities/experience/SoulsObjectsFactory.h"
#include "abilities/experience/UIUnitsController.h"
#include "battle/camera/CamerasController.h"
#include "battle/hud/AbilitiesWindowTemplates.h"
#include "battle/hud/BattleHudLayout.h"
#include "battle/hud/BottomHUDPanel.h"
#include "battle/hud/TopHUDPanel.h"
#include "battle/scenes/BattleBoard.h"
#include "battle/scenes/BattleProbe.h"
#include "battle/scenes/BattleTrace.h"
#include "battle/stages/StagesProgressController.h"
#include "battle/units/GameFeedbacksManager.h"
#include "battle/units/UnitTemplates.h"
#include "core/app/ModuleScreen.h"
#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "flows/debug/DebugMenu.h"
#include "flows/debug/DebugMenuTemplates.h"
#include "flows/level/LevelFlowTemplates.h"
#include "flows/pause/PauseFlowTemplates.h"
#include "flows/tutorial/IntroductoryConcreteTutorialManager.h"
#include "flows/tutorial/TapDamageTutorialWindow.h"
#include "flows/tutorial/TutorialTemplates.h"
#include "gamedata/configs/GameConfigs.h"
#include "hero/HeroTemplates.h"
#include "hero/PlayerView.h"
#include "hero/boosters/BoosterObjectTemplates.h"
#include "hero/boosters/BoostersController.h"
#include "meta/equipment/InGameEquipmentsController.h"
#include "platform/di/SceneContext.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Slider.h"

namespace Veltrane::App::Scenes {

using Core::Theme;
using Core::UiKit;
using namespace Game;

// Without a render system the window templates are still registered, with a null sprite library,
// while the registrations that take the library by reference are skipped.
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
        // The units get the folder above the configs: for a config folder data/configs that is
        // data.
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
    // The engine is reached through the board's object, so this cannot move above the board's
    // build. It stays ahead of the hero, so that the hero's templates are in before the hero is
    // built.
    RegisterTemplates(board.Board->GetGameObject().GetEngine());
    CamerasController* cameras = nullptr;
    PlayerView* hero = nullptr;
    Platform::RenderSystem* render = Platform::RenderSystem::TryCurrent();
    Platform::SpriteLibrary* sprites = render ? &render->Sprites() : nullptr;
    // Hero and drone need the sprite library, so a run without rendering has neither, and the null
    // hero leaves the installer's equipment ref unset.
    if (render != nullptr) {
        hero = &HeroTemplates::BuildHero(*board.Board, render->Sprites(), configs.parent_path());
        HeroTemplates::BuildDrone(*board.Board, &render->Sprites());
    }
    GameFeedbacksManager* feedbacks = nullptr;
    // A board without a camera gets neither the camera controller nor the kill feedback, and the
    // installer's two fields keep their defaults.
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
    // The bands take the camera's background colour to blend with the empty world. Alpha is forced
    // to 1: a background of (0.1, 0.2, 0.3, 0) still gives opaque bands, which they must be to
    // hide what passes beneath.
    BattleHudLayout::BuildBands(root, Platform::Color(world.r, world.g, world.b, 1.0f));
    // The stage panel and the timer along the top edge; the bars below and at the bottom.
    auto& stages = UiKit::MakeRect(root, "StagesProgressPanel", {1000.0f, 220.0f});
    stages.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    stages.SetAnchoredPosition({0.0f, -200.0f});
    auto& stagesPanel = stages.GetGameObject().AddComponent<StagesProgressPanel>();
    stagesPanel._waveStageText =
        &UiKit::MakeLabel(stages.GetGameObject(), "", Theme::BodySize, Theme::TitleText, {600.0f, 80.0f}, {0.0f, 60.0f}, true);
    // Measured from centres, this label is 200 wide at -420 and reaches -320, just where the
    // 640-wide progress bar begins; the target label mirrors it on the right. Widening the bar
    // means moving both.
    stagesPanel._currentWaveProgressText =
        &UiKit::MakeLabel(stages.GetGameObject(), "0", Theme::SmallSize, Theme::TitleText, {200.0f, 60.0f}, {-420.0f, -20.0f});
    stagesPanel._targetWaveProgressText =
        &UiKit::MakeLabel(stages.GetGameObject(), "0", Theme::SmallSize, Theme::TitleText, {200.0f, 60.0f}, {420.0f, -20.0f});
    auto& sliderRect = UiKit::MakeRect(stages.GetGameObject(), "Progress", {640.0f, 36.0f}, {0.0f, -20.0f});
    auto& track = sliderRect.GetGameObject().AddComponent<Platform::Image>();
    track.SetColor(Theme::WindowEdge);
    // The fill is a stretched child of the track, and the slider sizes it to show the value while
    // the track stays whole behind it.
    auto& fill = UiKit::MakeStretched(sliderRect.GetGameObject(), "Fill");
    auto& fillImage = fill.GetGameObject().AddComponent<Platform::Image>();
    fillImage.SetColor(Theme::Accent);
    auto& slider = sliderRect.GetGameObject().AddComponent<Platform::Slider>();
    slider.SetFillRect(&fill);
    // Shows progress without taking input, so the player cannot drag it.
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
    // The installer sits on the context's own object and is filled field by field; these
    // assignments are how the scene's objects reach the bindings.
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
    // The debug menu and the trace are set on this same component after the call, so the installer
    // must not run inside it, or it would find both unset.
    context.AddInstaller(installer);
    // What the bot and the scenario commands read of the battle (made on first read).
    contextObject.AddComponent<BattleProbe>();
    // The runtime is tested first because the settings are read through that pointer; with no
    // runtime there is no debug menu.
    if (Platform::Runtime* run = Platform::Runtime::TryCurrent(); run != nullptr && DebugMenuTemplates::IsOn(&run->GetSettings())) {
        installer._debugMenu = &DebugMenuTemplates::Build(scene, sprites);
    }
    if (const std::string trace = BattleTrace::RequestedPath(Platform::Runtime::TryCurrent()); !trace.empty()) {
        installer._trace = &contextObject.AddComponent<BattleTrace>();
        installer._tracePath = trace;
    }
}

} // namespace Veltrane::App::Scenes
