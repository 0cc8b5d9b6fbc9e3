/*
 * Builds the two HUD bars as trees of objects under the battle canvas and hands each widget to the
 * component that drives it. Build makes a bar's rectangle, adds its panel component, then creates
 * labels and buttons as children and stores pointers to them in the component's fields. The
 * returned layout carries plain pointers to the components on those objects. BuildBands is
 * separate and only draws the coloured backing behind the bars.
 */
#include "battle/hud/BattleHudLayout.h"

#include "battle/hud/BottomHUDPanel.h"
#include "battle/hud/SpeedUpButton.h"
#include "battle/hud/TopHUDPanel.h"
#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Veltrane::App::Scenes::Game {

using Core::Theme;
using Core::UiKit;

// The lambda uses one number for both the anchor and the pivot, so a band grows inwards from its
// own edge: 1 hangs the top band down from the upper edge, 0 stands the bottom band on the lower
// one.
void BattleHudLayout::BuildBands(Platform::GameObject& canvas, const Platform::Color& color) {
    const auto band = [&canvas, &color](std::string name, float anchorY, float height) {
        auto& rect = UiKit::MakeRect(canvas, std::move(name), {0.0f, height});
        // The anchors run from the left edge to the right one, so the width follows the canvas and
        // the rectangle is made with a width of 0.
        rect.SetAnchors({0.0f, anchorY}, {1.0f, anchorY});
        rect.SetPivot({0.5f, anchorY});
        rect.SetAnchoredPosition({0.0f, 0.0f});
        auto& image = rect.GetGameObject().AddComponent<Platform::Image>();
        image.SetColor(color);
        // Presses still reach the board beneath.
        image.SetRaycastTarget(false);
    };
    band("TopHUDBand", 1.0f, TopBandHeight);
    band("BottomHUDBand", 0.0f, BottomBandHeight);
}

BattleHudLayout BattleHudLayout::Build(Platform::SpriteLibrary* sprites, Platform::GameObject& canvas, Platform::Text* timerText) {
    BattleHudLayout layout;

    auto& topRect = UiKit::MakeRect(canvas, "TopHUDPanel", {1000.0f, 110.0f});
    topRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    // With a centred pivot the 110-high bar spans 410 to 520 units below the top edge, inside the
    // 540 of TopBandHeight. Change the two together, or the bar leaves its backing.
    topRect.SetAnchoredPosition({0.0f, -465.0f});
    TopHUDPanel& top = topRect.GetGameObject().AddComponent<TopHUDPanel>();
    top.TimerText = timerText;
    Platform::Text& level =
        UiKit::MakeLabel(topRect.GetGameObject(), "Lv.1", Theme::BodySize, Theme::TitleText, {300.0f, 90.0f}, {-350.0f, 0.0f}, true);
    level.GetGameObject().SetName("Level");
    top._levelText = &level;

    // The button gets an empty caption because the count is a label of its own, which the panel
    // needs a pointer to.
    Platform::Button& magazine =
        UiKit::MakeButton(sprites, topRect.GetGameObject(), "", Core::ButtonStyle::Secondary, 0.0f, {260.0f, 100.0f});
    magazine.GetGameObject().SetName("Magazine");
    magazine.GetComponent<Platform::RectTransform>()->SetAnchoredPosition({300.0f, 0.0f});
    magazine.GetGameObject().AddComponent<PointerHover>();
    top.CartridgesCountButton = &magazine;
    Platform::Text& count =
        UiKit::MakeLabel(magazine.GetGameObject(), "0/0", Theme::BodySize, Theme::TitleText, {240.0f, 90.0f}, {0.0f, 0.0f}, true);
    count.GetGameObject().SetName("Count");
    // The label covers nearly the whole button, so it must not take the presses meant for the
    // button under it.
    count.SetRaycastTarget(false);
    top._bulletsCountText = &count;

    // The countdown beside the counter, shown during a reload.
    auto& timerRect = UiKit::MakeRect(topRect.GetGameObject(), "ReloadingTimer", {120.0f, 100.0f}, {80.0f, 0.0f});
    // The component sits on the outer object and the visible part hangs below it in Root, so Root
    // can be switched off while the component's own object stays active.
    ReloadingTimer& reloading = timerRect.GetGameObject().AddComponent<ReloadingTimer>();
    auto& reloadRoot = UiKit::MakeRect(timerRect.GetGameObject(), "Root", {120.0f, 100.0f});
    // Pulse carries both the badge and the digits, so a change to its transform moves or scales
    // the two together.
    auto& pulse = UiKit::MakeRect(reloadRoot.GetGameObject(), "Pulse", {100.0f, 100.0f});
    auto& back = pulse.GetGameObject().AddComponent<Platform::Image>();
    // A round badge, so the countdown does not read as a tile of the board behind it.
    back.SetSprite(UiKit::Sprite(sprites, Theme::DotSprite));
    back.SetColor(Theme::Accent);
    back.SetRaycastTarget(false);
    Platform::Text& seconds =
        UiKit::MakeLabel(pulse.GetGameObject(), "", Theme::BodySize, Theme::TitleText, {110.0f, 90.0f}, {0.0f, 0.0f}, true);
    seconds.SetRaycastTarget(false);
    reloading._root = &reloadRoot.GetGameObject();
    reloading._timerRoot = &pulse.GetGameObject().GetTransform();
    reloading._timer = &seconds;
    top._reloadingTimer = &reloading;
    layout.Top = &top;

    auto& bottomRect = UiKit::MakeRect(canvas, "BottomHUDPanel", {1000.0f, 160.0f});
    bottomRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    // With a centred pivot the 160-high bar spans 160 to 320 units above the bottom edge, so its
    // top just meets BottomBandHeight.
    bottomRect.SetAnchoredPosition({0.0f, 240.0f});
    BottomHUDPanel& bottom = bottomRect.GetGameObject().AddComponent<BottomHUDPanel>();
    Platform::Button& pause = UiKit::MakeButton(sprites, bottomRect.GetGameObject(), "Pause", Core::ButtonStyle::Secondary);
    pause.GetGameObject().SetName("PauseButton");
    pause.GetComponent<Platform::RectTransform>()->SetAnchoredPosition({-200.0f, 0.0f});
    bottom._pauseMenu = &pause;
    layout.Bottom = &bottom;

    // The speed-up beside the pause: the speed, the ad mark or the time left.
    Platform::Button& speed =
        UiKit::MakeButton(sprites, bottomRect.GetGameObject(), "", Core::ButtonStyle::Primary, 0.0f, {300.0f, 130.0f});
    speed.GetGameObject().SetName("SpeedUpButton");
    speed.GetComponent<Platform::RectTransform>()->SetAnchoredPosition({300.0f, 0.0f});
    SpeedUpButton& speedUp = speed.GetGameObject().AddComponent<SpeedUpButton>();
    speedUp._button = &speed;
    // The background is the image on the button's own object. SpeedUpButton checks it for null
    // before use.
    speedUp._background = speed.GetGameObject().GetComponent<Platform::Image>();
    speedUp._speedText =
        &UiKit::MakeLabel(speed.GetGameObject(), "X2", Theme::BodySize, Theme::ButtonText, {140.0f, 80.0f}, {-70.0f, 0.0f}, true);
    speedUp._speedText->SetRaycastTarget(false);
    // The time left shares the right half of the button with the ad mark and the arrows. They do
    // not collide, because SetState shows the timer only in the state that hides both of the
    // others.
    speedUp._timerText =
        &UiKit::MakeLabel(speed.GetGameObject(), "", Theme::SmallSize, Theme::ButtonText, {150.0f, 70.0f}, {70.0f, 0.0f}, true);
    speedUp._timerText->SetRaycastTarget(false);
    // The ad mark sits above the arrows (y 30 against -25) since both are visible in AdState.
    Platform::Text& ad =
        UiKit::MakeLabel(speed.GetGameObject(), "AD", Theme::SmallSize, Theme::ButtonText, {80.0f, 60.0f}, {90.0f, 30.0f}, true);
    ad.SetRaycastTarget(false);
    speedUp._adIcon = &ad.GetGameObject();
    Platform::Text& arrows =
        UiKit::MakeLabel(speed.GetGameObject(), ">>", Theme::SmallSize, Theme::ButtonText, {80.0f, 60.0f}, {90.0f, -25.0f}, true);
    arrows.SetRaycastTarget(false);
    speedUp._speedUpIcon = &arrows.GetGameObject();
    layout.SpeedUp = &speedUp;
    return layout;
}

} // namespace Veltrane::App::Scenes::Game
