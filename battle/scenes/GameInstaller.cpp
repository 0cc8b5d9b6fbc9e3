#include "battle/scenes/GameInstaller.h"

#include "battle/scenes/BattleScreen.h"
#include "battle/scenes/GameManager.h"
#include "battle/scenes/GameSceneFinisher.h"
#include "core/widgets/Theme.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContext.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Veltrane::App::Scenes {

void GameInstaller::InstallBindings(Platform::Container& container) {
    container.BindInterfacesAndSelfTo<GameSceneFinisher>();
    container.BindInterfacesAndSelfTo<GameManager>().NonLazy();
}

void GameInstaller::BuildScene(Platform::Scene scene) {
    Platform::GameObject& camera = scene.CreateGameObject("Main Camera");
    camera.SetTag("MainCamera");
    auto& view = camera.AddComponent<Platform::Camera>();
    const Platform::Color ground = Core::Theme::ScreenCover;
    view.SetBackgroundColor({ground.r, ground.g, ground.b, ground.a});

    BattleScreen::Build(scene);

    Platform::GameObject& contextObject = scene.CreateGameObject("SceneContext");
    Platform::SceneContext& context = contextObject.AddComponent<Platform::SceneContext>();
    context.AddInstaller(contextObject.AddComponent<GameInstaller>());
}

} // namespace Veltrane::App::Scenes
