#include "flows/scenes/MenuInstaller.h"

#include "flows/scenes/MenuManager.h"
#include "flows/scenes/MenuScreen.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContext.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Veltrane::App::Scenes {

void MenuInstaller::InstallBindings(Platform::Container& container) {
    container.BindInterfacesAndSelfTo<MenuManager>().NonLazy();
}

void MenuInstaller::BuildScene(Platform::Scene scene) {
    Platform::GameObject& camera = scene.CreateGameObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Platform::Camera>();

    MenuScreen::Build(scene);

    Platform::GameObject& contextObject = scene.CreateGameObject("SceneContext");
    Platform::SceneContext& context = contextObject.AddComponent<Platform::SceneContext>();
    context.AddInstaller(contextObject.AddComponent<MenuInstaller>());
}

} // namespace Veltrane::App::Scenes
