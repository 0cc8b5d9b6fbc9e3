/*
 * Builds the tutorials' screens in code and registers one builder for each under its manager's
 * key. A builder receives an empty root, gives it a canvas and a manager, then writes the child
 * objects it makes into the manager's fields. The three menu tutorials share one layout of overlay
 * and hand and differ in canvas order and colour fields; the attack tutorial has a hand and two
 * markers but no overlay. The builders capture the sprite library as a raw pointer, so it must
 * stay alive for as long as they can run.
 */
#include "flows/tutorial/TutorialTemplates.h"

#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "flows/tutorial/AttackTutorialManager.h"
#include "flows/tutorial/UIDarkenSpotController.h"
#include "flows/tutorial/UpgradeGunTutorialManager.h"
#include "flows/tutorial/UpgradeSupportTutorialManager.h"
#include "flows/tutorial/UpgradeTreeTutorialManager.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <string>
#include <utility>

namespace Veltrane::App {

using Core::Theme;
using Core::UiKit;

namespace {

// The shade every step of the menu tutorials darkens the screen with.
constexpr Platform::Color Shade{0.0f, 0.0f, 0.0f, 0.72f};

// A pointing marker: a pale ring round a bright dot, set a little below and right of the point so
// that the control it points at stays readable. It never takes a touch.
Platform::RectTransform& MakeTapHand(Platform::SpriteLibrary* sprites, Platform::GameObject& parent) {
    // This outer rect marks the point itself. The ring hangs off it by 36 across and 40 down and
    // carries the dot, so moving the outer rect moves the whole marker and keeps the offset.
    auto& hand = UiKit::MakeRect(parent, "TapHand", {120.0f, 120.0f});
    auto& ring = UiKit::MakeRect(hand.GetGameObject(), "Ring", {112.0f, 112.0f}, {36.0f, -40.0f});
    auto& glow = ring.GetGameObject().AddComponent<Platform::Image>();
    glow.SetSprite(UiKit::Sprite(sprites, Theme::DotSprite));
    glow.SetColor(Platform::Color::White().WithAlpha(0.4f));
    // Both images must refuse touches, or the marker could catch a tap meant for the control
    // beneath it.
    glow.SetRaycastTarget(false);
    auto& dot = UiKit::MakeIcon(sprites, ring.GetGameObject(), Theme::DotSprite, 50.0f, 0.0f);
    dot.SetColor(Theme::TitleText);
    dot.SetRaycastTarget(false);
    // Left inactive, so the marker stays hidden until something activates it.
    hand.GetGameObject().SetActive(false);
    return hand;
}

// The overlay and the hand over the menu: the manager's opening and its pointer.
template <class Manager>
Manager& BuildUpgradeTutorial(Platform::SpriteLibrary* sprites, Platform::GameObject& root, const char* name,
                              int canvasOrder = TutorialTemplates::CanvasOrder) {
    root.SetName(name);
    root.AddComponent<Platform::RectTransform>().Stretch();
    UiKit::MakeCanvas(root, canvasOrder);
    // A type used as Manager has to offer _darkenSpotController and _tapHand, which are filled in
    // below.
    auto& manager = root.AddComponent<Manager>();

    auto& overlay = UiKit::MakeStretched(root, "DarkenSpot");
    auto& image = overlay.GetGameObject().AddComponent<Platform::Image>();
    // UIDarkenSpotController falls back to the same shader name when the image has no material, so
    // the two names should change together.
    image.SetMaterial(Platform::Material::Create("UI/EllipseMask", "DarkenSpot"));
    // The overlay has to be a touch target for its hit filter to matter; the filter then decides
    // which touches it keeps.
    image.SetRaycastTarget(true);
    // The controller requires an image on its own object, so the image is added first.
    manager._darkenSpotController = &overlay.GetGameObject().AddComponent<UIDarkenSpotController>();

    auto& hands = UiKit::MakeStretched(root, "TapHandRoot");
    manager._tapHand = &MakeTapHand(sprites, hands.GetGameObject());
    return manager;
}

// Keeps the default order of 50, while the gun and support builders pass the popup order. Both
// colour fields get the same shade, so the darkness does not jump between steps.
void BuildUpgradeTreeTutorial(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    auto& manager = BuildUpgradeTutorial<UpgradeTreeTutorialManager>(sprites, root, "UpgradeTreeTutorial");
    manager._mainMenuColor = Shade;
    manager._backgroundColor = Shade;
}

// The popup order lifts the overlay above the upgrade popup, whose level-up button the fourth step
// has to light. At the default order it would lie below the system panels.
void BuildUpgradeGunTutorial(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    auto& manager =
        BuildUpgradeTutorial<UpgradeGunTutorialManager>(sprites, root, "UpgradeGunTutorial", TutorialTemplates::PopupCanvasOrder);
    manager._mainMenuColor = Shade;
    manager._secondTutorialSpotBackgroundColor = Shade;
}

void BuildUpgradeSupportTutorial(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    auto& manager =
        BuildUpgradeTutorial<UpgradeSupportTutorialManager>(sprites, root, "UpgradeSupportTutorial", TutorialTemplates::PopupCanvasOrder);
    manager._mainMenuColor = Shade;
    manager._spotBackgroundColor = Shade;
}

// The aiming hint: the hand sweeps between two markers across the middle lanes, over the board
// and under the battle's windows.
void BuildAttackTutorial(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    root.SetName("AttackTutorial");
    root.AddComponent<Platform::RectTransform>().Stretch();
    UiKit::MakeCanvas(root, 1);
    auto& manager = root.AddComponent<AttackTutorialManager>();
    manager._moveDuration = 0.5f;
    auto& area = UiKit::MakeStretched(root, "HandArea");
    // The markers share the height 120 and stand at -260 and 260, so the path between them is
    // level and 520 units long.
    manager._startPosition = &UiKit::MakeRect(area.GetGameObject(), "StartPosition", {10.0f, 10.0f}, {-260.0f, 120.0f});
    manager._endPosition = &UiKit::MakeRect(area.GetGameObject(), "EndPosition", {10.0f, 10.0f}, {260.0f, 120.0f});
    manager._tapHand = &MakeTapHand(sprites, area.GetGameObject());
}

// The first registration wins: a look registered earlier under the same key is kept, and a second
// call to Register changes nothing.
void RegisterOnce(Platform::PrefabRegistry& prefabs, std::string_view key, Platform::PrefabBuilder builder) {
    if (!prefabs.IsRegistered(key)) {
        prefabs.Register(std::string(key), std::move(builder));
    }
}

} // namespace

void TutorialTemplates::Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites) {
    RegisterOnce(prefabs, AttackTutorialManager::TemplateKey,
                 [sprites](Platform::GameObject& root) { BuildAttackTutorial(sprites, root); });
    RegisterOnce(prefabs, UpgradeTreeTutorialManager::TemplateKey,
                 [sprites](Platform::GameObject& root) { BuildUpgradeTreeTutorial(sprites, root); });
    RegisterOnce(prefabs, UpgradeGunTutorialManager::TemplateKey,
                 [sprites](Platform::GameObject& root) { BuildUpgradeGunTutorial(sprites, root); });
    RegisterOnce(prefabs, UpgradeSupportTutorialManager::TemplateKey,
                 [sprites](Platform::GameObject& root) { BuildUpgradeSupportTutorial(sprites, root); });
}

} // namespace Veltrane::App
