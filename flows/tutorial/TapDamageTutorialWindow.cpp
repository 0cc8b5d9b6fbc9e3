/*
 * Shows the aiming advice with one Continue button. Pressing it releases the dimming and sets the
 * result Ok, which ends the wait of whoever showed the window. The builder makes the look and sets
 * ContinueButton, which Initialize subscribes to.
 */
#include "flows/tutorial/TapDamageTutorialWindow.h"

#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"

#include <string>

namespace Veltrane::App::Scenes {

void TapDamageTutorialWindow::Initialize() {
    Window::Initialize();
    // Without the button nothing here sets a result, so a template of another look has to supply
    // one.
    if (Platform::Button* button = ContinueButton.Get()) {
        button->OnClick().Subscribe(*this, [this] {
            // The first press answers; the rest do nothing.
            if (_continued) {
                return;
            }
            // Set before the result's task starts, so a press during the closing already finds it
            // true.
            _continued = true;
            _background.Release();
            StartTask(SetResult(Result::Ok));
        });
    }
}

namespace {

void BuildTapDamageTutorialWindow(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    using Core::Theme;
    using Core::UiKit;
    root.SetName("TapDamageTutorialWindow");
    root.AddComponent<Platform::RectTransform>().Stretch();
    auto& window = root.AddComponent<TapDamageTutorialWindow>();
    // The theme's width with a height of its own; the button's position below follows from this
    // height.
    const glm::vec2 size{Theme::WindowSize.x, 640.0f};
    auto& frame = UiKit::MakeWindowFrame(sprites, root, size);
    UiKit::MakeTitle(sprites, frame, "Aim");
    // The battle aims where the finger holds; a tap on a unit picks no target of its own.
    UiKit::MakeBodyText(frame, "Hold on the board to aim your shots", 40.0f, 200.0f);
    // Puts the button's lower edge one padding above the frame's bottom. With padding 50 and a
    // button 120 high, -320 + 50 + 60 = -210, and the edge is at -270.
    const float continueY = -size.y * 0.5f + Theme::WindowPadding + Theme::ButtonSizeWide.y * 0.5f;
    window.ContinueButton = &UiKit::MakeButton(sprites, frame.GetGameObject(), "Continue", Core::ButtonStyle::Primary, continueY);
    UiKit::AddFade(window);
    UiKit::AddPop(window, frame);
}

} // namespace

void TapDamageTutorialWindow::RegisterTemplate(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites) {
    // A template already under this key stays, so another look has to be registered before this
    // call.
    if (!prefabs.IsRegistered(TemplateKey)) {
        prefabs.Register(std::string(TemplateKey), [sprites](Platform::GameObject& root) { BuildTapDamageTutorialWindow(sprites, root); });
    }
}

} // namespace Veltrane::App::Scenes
