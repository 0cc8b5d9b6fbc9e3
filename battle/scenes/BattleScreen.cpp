#include "battle/scenes/BattleScreen.h"

#include "core/ui/UiKit.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Veltrane::App::Scenes {

void BattleScreen::Construct(std::shared_ptr<GameManager> gameManager) {
    EndOnClick([gameManager = std::move(gameManager)] { gameManager->ExitGame(); });
}

BattleScreen& BattleScreen::Build(Platform::Scene scene) {
    using Core::Theme;
    using Core::UiKit;
    auto& screen = Create<BattleScreen>(scene, "BattleCanvas");
    Platform::GameObject& root = screen.GetGameObject();
    // No cover: the battlefield will show through; the camera clears to the screen colour.
    // Held to the top and bottom edges, whatever the window's shape.
    Platform::Text& title =
        UiKit::MakeLabel(root, TitleText, Theme::TitleSize, Theme::TitleText, {1000.0f, 160.0f}, {0.0f, 0.0f}, true);
    title.GetGameObject().SetName("Title");
    title.GetRectTransform().SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    title.GetRectTransform().SetAnchoredPosition({0.0f, -200.0f});
    auto& leave = UiKit::MakeButton(root, LeaveLabel, Core::ButtonStyle::Secondary);
    auto& leaveRect = *leave.GetComponent<Platform::RectTransform>();
    leaveRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    leaveRect.SetAnchoredPosition({0.0f, 240.0f});
    screen._endButton = &leave;
    return screen;
}

} // namespace Veltrane::App::Scenes
