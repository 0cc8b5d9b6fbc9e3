#include "flows/scenes/MenuScreen.h"

#include "core/widgets/UiKit.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Veltrane::App::Scenes {

void MenuScreen::Construct(std::shared_ptr<MenuManager> menuManager) {
    _menuManager = std::move(menuManager);
    if (Platform::Button* play = _playButton.Get()) {
        play->OnClick().Subscribe([this] { _menuManager->FinishGame(MenuToken::Type::Game); }).AddTo(Lifetime());
    }
}

MenuScreen& MenuScreen::Build(Platform::Scene scene) {
    using Core::Theme;
    using Core::UiKit;
    Platform::GameObject& root = scene.CreateGameObject("MenuCanvas");
    root.AddComponent<Platform::RectTransform>();
    UiKit::MakeCanvas(root, 0);
    auto& screen = root.AddComponent<MenuScreen>();
    UiKit::MakeCover(root, Theme::ScreenCover, "Background");
    UiKit::MakeIcon(root, Theme::LogoSprite, 320.0f, 420.0f).GetGameObject().SetName("Logo");
    UiKit::MakeLabel(root, TitleText, Theme::LogoSize, Theme::TitleText, {1000.0f, 200.0f}, {0.0f, 140.0f}, true)
        .GetGameObject()
        .SetName("Title");
    screen._playButton = &UiKit::MakeButton(root, PlayLabel, Core::ButtonStyle::Primary, -360.0f);
    return screen;
}

} // namespace Veltrane::App::Scenes
