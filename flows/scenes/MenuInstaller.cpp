#include "flows/scenes/MenuInstaller.h"

#include "flows/scenes/MenuManager.h"
#include "core/app/ModuleScreen.h"
#include "core/widgets/UiKit.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContext.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Veltrane::App::Scenes {

using Core::Theme;
using Core::UiKit;

void MenuInstaller::InstallBindings(Platform::Container& container) {
    container.BindInterfacesAndSelfTo<MenuManager>().NonLazy();
}

void MenuInstaller::BuildScene(Platform::Scene scene) {
    Platform::GameObject& camera = scene.CreateGameObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Platform::Camera>();

    BuildScreen(scene);

    Platform::GameObject& contextObject = scene.CreateGameObject("SceneContext");
    Platform::SceneContext& context = contextObject.AddComponent<Platform::SceneContext>();
    context.AddInstaller(contextObject.AddComponent<MenuInstaller>());
}

Core::ModuleScreen& MenuInstaller::BuildScreen(Platform::Scene scene) {
    // Until the real home screen arrives: the game's name and a play button.
    Core::ModuleScreen& screen = Core::ModuleScreen::Create(scene, "MenuCanvas");
    Platform::GameObject& root = screen.GetGameObject();
    UiKit::MakeCover(root, Theme::ScreenCover, "Background");
    UiKit::MakeIcon(root, Theme::LogoSprite, 320.0f, 420.0f).GetGameObject().SetName("Logo");
    UiKit::MakeLabel(root, "Mossgate", Theme::LogoSize, Theme::TitleText, {1000.0f, 200.0f}, {0.0f, 140.0f}, true)
        .GetGameObject()
        .SetName("Title");
    screen._endButton = &UiKit::MakeButton(root, "Play", Core::ButtonStyle::Primary, -360.0f);
    return screen;
}

} // namespace Veltrane::App::Scenes
