/*
 * Builds the menu canvas in a given scene and ends the menu when its button is pressed. Build lays
 * out the pieces and stores the button in _endButton, and Construct supplies the click action.
 */
#include "flows/scenes/MenuScreen.h"

#include "core/ui/UiKit.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Veltrane::App::Scenes {

void MenuScreen::Construct(std::shared_ptr<MenuManager> menuManager) {
    // The handler keeps its own shared_ptr, so the manager lives at least as long as the handler.
    EndOnClick([menuManager = std::move(menuManager)] { menuManager->FinishGame(MenuToken::Type::Game); });
}

MenuScreen& MenuScreen::Build(Platform::Scene scene) {
    using Core::Theme;
    using Core::UiKit;
    auto& screen = Create<MenuScreen>(scene, "MenuCanvas");
    Platform::GameObject& root = screen.GetGameObject();
    UiKit::MakeCover(root, Theme::ScreenCover, "Background");
    UiKit::MakeIcon(root, Theme::LogoSprite, 320.0f, 420.0f).GetGameObject().SetName("Logo");
    UiKit::MakeLabel(root, TitleText, Theme::LogoSize, Theme::TitleText, {1000.0f, 200.0f}, {0.0f, 140.0f}, true)
        .GetGameObject()
        .SetName("Title");
    screen._endButton = &UiKit::MakeButton(root, PlayLabel, Core::ButtonStyle::Primary, -360.0f);
    return screen;
}

} // namespace Veltrane::App::Scenes
