#include "flows/scenes/MenuInstaller.h"

#include "core/panels/AddressablePanelController.h"
#include "core/startup/CoreExtension.h"
#include "core/widgets/UiKit.h"
#include "economy/GetEnergyWindowController.h"
#include "economy/shop/DailyShopRewards.h"
#include "economy/shop/ShopScreenPanel.h"
#include "economy/shop/ShopWindowController.h"
#include "flows/scenes/MainScreenPanelController.h"
#include "flows/scenes/MainScreenTopHudPanelController.h"
#include "flows/scenes/MenuManager.h"
#include "flows/scenes/MenuTabs.h"
#include "flows/scenes/MenuTemplates.h"
#include "meta/equipment/EquipmentContainerController.h"
#include "meta/equipment/InMenuEquipmentsController.h"
#include "meta/upgrade/UpgradeSupportScreenPanelController.h"
#include "meta/upgrade/UpgradeSupportTemplates.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContext.h"
#include "platform/render/Camera.h"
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

void MenuInstaller::InstallBindings(Platform::Container& container) {
    MenuTemplates::Register(container.GetEngine().Prefabs());
    // Shadows the start scene's registry: the menu's panels are unloaded with the menu.
    container.BindInterfacesAndSelfTo<Core::AddressablePanelController>();
    BindPanel<MainScreenPanel>(container, MenuTemplates::MainScreenPanelKey, _menuRoot);
    BindPanel<MainScreenTopHUDPanel>(container, MenuTemplates::MainScreenTopHUDPanelKey, _menuRoot);
    BindPanel<MenuTabsPanel>(container, MenuTemplates::MenuTabsPanelKey, _menuRoot);
    ShopWindow::RegisterTemplate(container.GetEngine().Prefabs());
    BindPanel<ShopScreenPanel>(container, ShopScreenPanel::TemplateKey, _menuRoot);
    container.BindFactory<DailyShopCardsFactory>();
    if (Platform::Transform* root = _menuRoot.Get()) {
        container.Bind<Platform::Transform>().WithId(MenuWindowsRoot).FromInstance(root);
    }
    container.BindInterfacesAndSelfTo<GetEnergyWindowController>();
    // The 3D previews: the containers before the models that go in them.
    if (Platform::Transform* previews = _equipmentContainersRoot.Get()) {
        container.Bind<Platform::Transform>().WithId(Equipment::EquipmentContainerController::ContainersRootId).FromInstance(previews);
    }
    container.BindInterfacesAndSelfTo<Equipment::EquipmentContainerController>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Equipment::InMenuEquipmentsController>().AsSingle().NonLazy();
    // The support tab, its cells and the ability window (under the system panels, over the bar).
    Upgrade::UpgradeSupportTemplates::Register(container.GetEngine().Prefabs());
    BindPanel<Upgrade::UpgradeSupportScreenPanel>(container, Upgrade::UpgradeSupportScreenPanel::TemplateKey, _menuRoot);
    BindPanel<Upgrade::UpgradeSupportAbilityWindow>(container, Upgrade::UpgradeSupportTemplates::WindowKey,
                                                    _systemPanelsRoot.Get() != nullptr ? _systemPanelsRoot : _menuRoot);
    container.BindFactory<Upgrade::UpgradeSupportAbilityWindowControllerFactory>();
    container.BindInterfacesAndSelfTo<Upgrade::UpgradeSupportScreenPanelController>().AsSingle();
    container.BindInterfacesAndSelfTo<MenuManager>().NonLazy();
    container.BindInterfacesAndSelfTo<MainScreenTopHudPanelController>().NonLazy();
    container.BindInterfacesAndSelfTo<MainScreenPanelController>().NonLazy();
    container.BindInterfacesAndSelfTo<ShopScreenPanelController>().AsSingle();
    container.BindInterfacesAndSelfTo<MenuTabsController>().AsSingle().NonLazy();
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
    installer._menuRoot = &canvas.GetTransform();
    installer._equipmentContainersRoot = &previews.GetTransform();
    context.AddInstaller(installer);
}

Platform::GameObject& MenuInstaller::BuildScreen(Platform::Engine& engine, Platform::Scene scene) {
    Platform::PrefabRegistry& prefabs = engine.Prefabs();
    MenuTemplates::Register(prefabs);
    Platform::GameObject& canvas = scene.CreateGameObject("MenuCanvas");
    Core::UiKit::MakeCanvas(canvas, 0);
    prefabs.Instantiate(MenuTemplates::MainScreenPanelKey, &canvas);
    prefabs.Instantiate(MenuTemplates::MainScreenTopHUDPanelKey, &canvas);
    return canvas;
}

} // namespace Veltrane::App::Scenes
