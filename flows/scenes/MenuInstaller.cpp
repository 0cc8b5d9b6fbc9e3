#include "flows/scenes/MenuInstaller.h"

#include "flows/debug/DebugMenu.h"
#include "flows/debug/DebugMenuTemplates.h"
#include "platform/runtime/Runtime.h"

#include "core/panels/AddressablePanelController.h"
#include "core/startup/CoreExtension.h"
#include "core/widgets/UiKit.h"
#include "economy/GetEnergyWindowController.h"
#include "economy/shop/DailyShopRewards.h"
#include "economy/shop/ShopScreenPanel.h"
#include "economy/shop/ShopWindowController.h"
#include "flows/scenes/ContinueGameWindow.h"
#include "flows/scenes/MainScreenPanelController.h"
#include "flows/scenes/MainScreenTopHudPanelController.h"
#include "flows/scenes/MenuManager.h"
#include "flows/scenes/MenuTabs.h"
#include "flows/scenes/MenuTemplates.h"
#include "flows/settings/SettingsWindow.h"
#include "flows/tutorial/TutorialManager.h"
#include "flows/tutorial/TutorialTemplates.h"
#include "meta/equipment/EquipmentContainerController.h"
#include "meta/equipment/EquipmentControllersFactory.h"
#include "meta/equipment/EquipmentScreenPanelController.h"
#include "meta/equipment/EquipmentTemplates.h"
#include "meta/equipment/EquipmentUpgradeWindow.h"
#include "meta/equipment/GunsEquipmentWindow.h"
#include "meta/equipment/InMenuEquipmentsController.h"
#include "meta/talents/TalentsTemplates.h"
#include "meta/talents/UpgradeTalentsScreenPanelController.h"
#include "meta/upgrade/UpgradeSupportScreenPanelController.h"
#include "meta/upgrade/UpgradeSupportTemplates.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContext.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LayerNames.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/scene/Scene.h"

namespace Veltrane::App::Scenes {

namespace {

template <class TPanel>
void BindPanel(Platform::Container& container, std::string_view key, const Platform::Ref<Platform::Transform>& root) {
    Core::CoreExtension::BindPanel<TPanel>(container, Platform::AssetReference(std::string(key)), root);
}

} // namespace

// The menu scene's one table, in the order the menu is wired (list injection and initialisation
// follow it). Rows of classes the menu does not have yet are left out; their features add them in
// place.
void MenuInstaller::InstallBindings(Platform::Container& container) {
    Platform::PrefabRegistry& prefabs = container.GetEngine().Prefabs();
    Platform::RenderSystem* render = Platform::RenderSystem::TryCurrent();
    Platform::SpriteLibrary* sprites = render ? &render->Sprites() : nullptr;
    MenuTemplates::Register(prefabs, sprites);
    TutorialTemplates::Register(prefabs, sprites);
    ShopWindow::RegisterTemplate(prefabs, sprites);
    SettingsWindow::RegisterTemplate(prefabs, sprites);
    // The windows over everything go under the start scene's root; without one, over the menu.
    const Platform::Ref<Platform::Transform> overAll = _systemPanelsRoot ? _systemPanelsRoot : _menuCanvasRoot;

    // 1, 2: the 3D previews, the containers before the models that go in them.
    if (Platform::Transform* previews = _equipmentContainersRoot.Get()) {
        container.Bind<Platform::Transform>().WithId(Equipment::EquipmentContainerController::ContainersRootId).FromInstance(previews);
    }
    container.BindInterfacesAndSelfTo<Equipment::EquipmentContainerController>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Equipment::InMenuEquipmentsController>().AsSingle().NonLazy();
    // 3.
    container.BindInterfacesAndSelfTo<GetEnergyWindowController>();
    // 4.
    container.BindInterfacesAndSelfTo<TutorialManager>();
    // 5: the menu's own registry, shadowing the start scene's: its panels go with the menu.
    container.BindInterfacesAndSelfTo<Core::AddressablePanelController>();
    // 6.
    container.BindInterfacesAndSelfTo<MenuManager>().NonLazy();
    // 7, 8.
    container.BindInterfacesAndSelfTo<MainScreenPanelController>().NonLazy();
    BindPanel<MainScreenPanel>(container, MenuTemplates::MainScreenPanelKey, _menuCanvasRoot);
    // 9 to 11: the support screen's controller, the screen and its ability window (under the
    // system panels, over the bar); the window's controllers are made per opening.
    Upgrade::UpgradeSupportTemplates::Register(prefabs, sprites);
    container.BindInterfacesAndSelfTo<Upgrade::UpgradeSupportScreenPanelController>().AsSingle();
    BindPanel<Upgrade::UpgradeSupportScreenPanel>(container, Upgrade::UpgradeSupportScreenPanel::TemplateKey, _menuCanvasRoot);
    BindPanel<Upgrade::UpgradeSupportAbilityWindow>(container, Upgrade::UpgradeSupportTemplates::WindowKey, overAll);
    container.BindFactory<Upgrade::UpgradeSupportAbilityWindowControllerFactory>();
    // 12, 13.
    Upgrade::TalentsTemplates::Register(prefabs, sprites);
    container.BindInterfacesAndSelfTo<Upgrade::UpgradeTalentsScreenPanelController>().AsSingle();
    BindPanel<Upgrade::UpgradeTalentsScreenPanel>(container, Upgrade::TalentsTemplates::ScreenPanelKey, _menuCanvasRoot);
    // 14, 15.
    container.BindInterfacesAndSelfTo<ShopScreenPanelController>().AsSingle();
    BindPanel<ShopScreenPanel>(container, ShopScreenPanel::TemplateKey, _menuCanvasRoot);
    // 16 to 20: the equipment screen's controller, the screen, the skin upgrade window, the guns window and
    // the gun upgrade window (the popups over the bar); the popups' controllers are made per opening.
    Equipment::EquipmentTemplates::Register(prefabs, sprites);
    container.BindInterfacesAndSelfTo<Equipment::EquipmentScreenPanelController>().AsSingle();
    BindPanel<EquipmentScreenPanel>(container, Equipment::EquipmentTemplates::ScreenPanelKey, _menuCanvasRoot);
    BindPanel<Equipment::CharacterSkinUpgradeWindow>(container, Equipment::EquipmentTemplates::SkinUpgradeWindowKey, overAll);
    BindPanel<Equipment::GunsEquipmentWindow>(container, Equipment::EquipmentTemplates::GunsWindowKey, _menuCanvasRoot);
    BindPanel<Equipment::GunsEquipmentUpgradeWindow>(container, Equipment::EquipmentTemplates::GunsUpgradeWindowKey, overAll);
    container.BindInterfacesAndSelfTo<Equipment::EquipmentControllersFactory>().AsSingle();
    // 21, 22.
    container.BindInterfacesAndSelfTo<MainScreenTopHudPanelController>().NonLazy();
    BindPanel<MainScreenTopHUDPanel>(container, MenuTemplates::MainScreenTopHUDPanelKey, _topHudRoot);
    // 23, 24.
    container.BindInterfacesAndSelfTo<MenuTabsController>().AsSingle().NonLazy();
    BindPanel<MenuTabsPanel>(container, MenuTemplates::MenuTabsPanelKey, _menuBottomHudRoot);
    // 25, 26.
    BindPanel<SettingsWindow>(container, SettingsWindow::TemplateKey, overAll);
    BindPanel<ContinueGameWindow>(container, MenuTemplates::ContinueGameWindowKey, overAll);

    // What the rows above use besides: the shop's daily cards and the parent of the menu's own
    // windows (the get-energy window).
    container.BindFactory<DailyShopCardsFactory>();
    if (Platform::Transform* root = _menuCanvasRoot.Get()) {
        container.Bind<Platform::Transform>().WithId(MenuWindowsRoot).FromInstance(root);
    }
    if (DebugMenu* debugMenu = _debugMenu.Get()) {
        DebugMenuTemplates::Register(container.GetEngine().Prefabs(), sprites);
        DebugMenuTemplates::Bind(container, *debugMenu);
    }
}

void MenuInstaller::BuildScene(Platform::Scene scene) {
    Platform::GameObject& camera = scene.CreateGameObject("Main Camera");
    camera.SetTag("MainCamera");
    // The previews' layer is filmed by their own cameras only.
    camera.AddComponent<Platform::Camera>().SetCullingMask(
        ~Platform::LayerNames::MaskOf(camera.GetEngine().Layers().NameToLayer(Equipment::EquipmentContainerView::LayerName)));
    Platform::GameObject& previews = scene.CreateGameObject("EquipmentContainers");

    Platform::GameObject& canvas = scene.CreateGameObject("MenuCanvas");
    Core::UiKit::MakeCanvas(canvas, 0);

    Platform::GameObject& contextObject = scene.CreateGameObject("SceneContext");
    Platform::SceneContext& context = contextObject.AddComponent<Platform::SceneContext>();
    auto& installer = contextObject.AddComponent<MenuInstaller>();
    installer._menuCanvasRoot = &canvas.GetTransform();
    installer._menuBottomHudRoot = &canvas.GetTransform();
    installer._topHudRoot = &canvas.GetTransform();
    installer._equipmentContainersRoot = &previews.GetTransform();
    if (Platform::Runtime* run = Platform::Runtime::TryCurrent(); run != nullptr && DebugMenuTemplates::IsOn(&run->GetSettings())) {
        Platform::RenderSystem* render = Platform::RenderSystem::TryCurrent();
        installer._debugMenu = &DebugMenuTemplates::Build(scene, render ? &render->Sprites() : nullptr);
    }
    context.AddInstaller(installer);
}

Platform::GameObject& MenuInstaller::BuildScreen(Platform::Engine& engine, Platform::Scene scene) {
    Platform::PrefabRegistry& prefabs = engine.Prefabs();
    Platform::RenderSystem* render = Platform::RenderSystem::TryCurrent();
    MenuTemplates::Register(prefabs, render ? &render->Sprites() : nullptr);
    Platform::GameObject& canvas = scene.CreateGameObject("MenuCanvas");
    Core::UiKit::MakeCanvas(canvas, 0);
    prefabs.Instantiate(MenuTemplates::MainScreenPanelKey, &canvas);
    prefabs.Instantiate(MenuTemplates::MainScreenTopHUDPanelKey, &canvas);
    return canvas;
}

} // namespace Veltrane::App::Scenes
