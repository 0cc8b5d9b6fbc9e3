#include "battle/scenes/GameInstaller.h"

#include "battle/scenes/GameManager.h"
#include "battle/session/GameSceneFinisher.h"
#include "core/app/ModuleScreen.h"
#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContext.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Veltrane::App::Scenes {

using Core::Theme;
using Core::UiKit;

void GameInstaller::InstallBindings(Platform::Container& container) {
    container.BindInterfacesAndSelfTo<GameSceneFinisher>();
    container.BindInterfacesAndSelfTo<GameManager>().NonLazy();
}

void GameInstaller::BuildScene(Platform::Scene scene) {
    Platform::GameObject& camera = scene.CreateGameObject("Main Camera");
    camera.SetTag("MainCamera");
    auto& view = camera.AddComponent<Platform::Camera>();
    const Platform::Color ground = Theme::ScreenCover;
    view.SetBackgroundColor({ground.r, ground.g, ground.b, ground.a});

    // Until the battle itself arrives: a title and a button that leaves the battle. No cover: the
    // battlefield will show through; the camera clears to the screen colour. Held to the top and
    // bottom edges, whatever the window's shape.
    Core::ModuleScreen& screen = Core::ModuleScreen::Create(scene, "BattleCanvas");
    Platform::GameObject& root = screen.GetGameObject();
    Platform::Text& title =
        UiKit::MakeLabel(root, "Battle", Theme::TitleSize, Theme::TitleText, {1000.0f, 160.0f}, {0.0f, 0.0f}, true);
    title.GetGameObject().SetName("Title");
    title.GetRectTransform().SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    title.GetRectTransform().SetAnchoredPosition({0.0f, -200.0f});
    auto& leave = UiKit::MakeButton(root, "Leave battle", Core::ButtonStyle::Secondary);
    auto& leaveRect = *leave.GetComponent<Platform::RectTransform>();
    leaveRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    leaveRect.SetAnchoredPosition({0.0f, 240.0f});
    screen._endButton = &leave;

    Platform::GameObject& contextObject = scene.CreateGameObject("SceneContext");
    Platform::SceneContext& context = contextObject.AddComponent<Platform::SceneContext>();
    context.AddInstaller(contextObject.AddComponent<GameInstaller>());
}

} // namespace Veltrane::App::Scenes
