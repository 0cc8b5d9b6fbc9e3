/*
 * Registers the game's four scene builders and assembles the start scene object by object. The
 * start scene's builder runs from a closure that holds the run's options, while the module scenes
 * use their installers' own builders. BuildStartScene first creates the camera and the root
 * objects, then hands their addresses to the core installer, and finally gives that installer to
 * the starting pointer. The two art methods fill the engine's prefab and picture registries, and
 * both accept a run without a render system.
 */
#include "game/StartScene.h"

#include "battle/scenes/GameInstaller.h"
#include "construction/host/MetaConstructionInstaller.h"
#include "core/app/StartingPointer.h"
#include "core/flyin/FlyInTemplates.h"
#include "core/systempanels/SystemPanelTemplates.h"
#include "core/systempanels/SystemPanelsController.h"
#include "economy/EconomyTemplates.h"
#include "economy/shop/ShopWindowController.h"
#include "flows/scenes/MenuInstaller.h"
#include "game/CoreInstaller.h"
#include "game/MossgateApp.h"
#include "game/MossgateInstaller.h"
#include "gamedata/configs/GameConfigs.h"
#include "meta/MetaArt.h"
#include "meta/equipment/EquipmentTemplates.h"
#include "meta/talents/TalentsTemplates.h"
#include "meta/upgrade/UpgradeRowTemplates.h"
#include "platform/audio/AudioSystem.h"
#include "platform/di/SceneContext.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LayerNames.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace Veltrane::App {

void MossgateScenes::Register(Platform::SceneManager& scenes, StartSceneOptions options) {
    // The options move into the closure, so the start scene is built from this copy and not from
    // the caller's object. The preferences, settings and log inside are plain pointers, so what
    // they point to must outlive the registration.
    scenes.Register(StartScene, [options = std::move(options)](Platform::Scene scene) { BuildStartScene(scene, options); });
    scenes.Register(MenuScene, &Scenes::MenuInstaller::BuildScene);
    scenes.Register(GameScene, &Scenes::GameInstaller::BuildScene);
    scenes.Register(MetaConstructionScene, &Meta::MetaConstructionInstaller::BuildScene);
}

void MossgateScenes::BuildStartScene(Platform::Scene scene, const StartSceneOptions& options) {
    auto& camera = scene.CreateGameObject("SystemCamera").AddComponent<Platform::Camera>();
    camera.SetClearFlags(Platform::CameraClearFlags::Depth);
    // Stacked over a module's cameras, it must add only the start scene's UI: drawing the world
    // too would paint the battle board a second time from where this camera stands.
    camera.SetCullingMask(Platform::LayerNames::MaskOf(Platform::LayerNames::UILayer));

    Platform::GameObject& panelsRoot = scene.CreateGameObject("SystemPanelsRoot");
    auto& panels = panelsRoot.AddComponent<Core::SystemPanelsController>();
    // The system canvas, its splash and the overlay templates (before the root's transform is taken).
    Core::SystemPanelTemplates::BuildSystemCanvas(panelsRoot, panels, Platform::RenderSystem::TryCurrent());
    Platform::GameObject& audioRoot = scene.CreateGameObject("AudioRoot");
    Platform::GameObject& spawnersRoot = scene.CreateGameObject("SpawnersRoot");
    Core::FlyInTemplates::BuildSpawnersRoot(spawnersRoot);

    scene.CreateGameObject("MossgateApp").AddComponent<MossgateApp>()._firstModule = options.firstModule;

    Platform::GameObject& contextObject = scene.CreateGameObject("SceneContext");
    auto& context = contextObject.AddComponent<Platform::SceneContext>();
    auto& game = contextObject.AddComponent<MossgateInstaller>();
    game._audioConfig = options.audioConfig;
    // A configuration handed in by the run wins. The fallback goes to the installer alone and
    // leaves the shared options as they were.
    if (!game._audioConfig) {
        Platform::AudioSystem* audio = Platform::AudioSystem::Current();
        game._audioConfig = Core::AudioConfig::CreateDefault(audio);
    }
    context.AddInstaller(game);

    // The fields below take addresses of components and transforms made above, so those objects
    // must be created first and stay alive as long as the installer uses them.
    auto& core = scene.CreateGameObject("CoreInstaller").AddComponent<Core::CoreInstaller>();
    core._systemCamera = &camera;
    core._systemPanelsRoot = &panelsRoot.GetTransform();
    core._systemPanelsController = &panels;
    core._audioRoot = &audioRoot.GetTransform();
    core._spawnersRoot = &spawnersRoot.GetTransform();
    core._dataSettings = options.dataSettings;
    core._preferences = options.preferences;
    core._settings = options.settings;
    core._log = options.log;

    auto& pointer = scene.CreateGameObject("StartingPointer").AddComponent<Core::StartingPointer>();
    pointer.SetCoreInstaller(&core);
    // Without device facts nothing is set here, and the pointer component keeps its own default.
    if (options.device) {
        pointer.SetDeviceInfo(*options.device);
    }
}

void MossgateScenes::RegisterStartArt(Platform::Engine& engine, const GameConfigs& configs) {
    // The talents tree's cell, which its config names.
    Platform::RenderSystem* render = Platform::RenderSystem::TryCurrent();
    // Registered even without a render system, with a null sprite library; the icons and equipment
    // pictures below need a real one.
    Upgrade::TalentsTemplates::Register(engine.Prefabs(), render ? &render->Sprites() : nullptr);
    if (render == nullptr) {
        return;
    }
    MetaArt::RegisterIcons(render->Sprites());
    // Both configs are dereferenced in the one call, so a single missing config skips the
    // equipment of both kinds.
    if (configs.GunsEquipments && configs.CharactersEquipments) {
        // The last argument is the folder above the configs: for content/configs it is content.
        MetaArt::RegisterEquipment(engine.Prefabs(), render->Materials(), *configs.GunsEquipments, *configs.CharactersEquipments,
                                   GameConfigs::FindFolder(Platform::Runtime::TryCurrent()).parent_path());
    }
}

void MossgateScenes::RegisterEverything(Platform::Engine& engine, const GameConfigs& configs) {
    Platform::RenderSystem* render = Platform::RenderSystem::TryCurrent();
    // Null without a render system; the templates below are still registered, with no sprites to
    // draw on.
    Platform::SpriteLibrary* sprites = render ? &render->Sprites() : nullptr;
    Core::SystemPanelTemplates::Register(engine.Prefabs(), sprites);
    Core::FlyInTemplates::Register(engine.Prefabs());
    EconomyTemplates::Register(engine.Prefabs(), sprites);
    ShopWindow::RegisterTemplate(engine.Prefabs(), sprites);
    Upgrade::UpgradeRowTemplates::Register(engine.Prefabs(), sprites);
    // Also brings in the talents templates, which is why they have no call of their own here.
    RegisterStartArt(engine, configs);
    Equipment::EquipmentTemplates::Register(engine.Prefabs(), sprites);
    Scenes::GameInstaller::RegisterTemplates(engine);
}

} // namespace Veltrane::App
