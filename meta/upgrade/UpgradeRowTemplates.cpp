/*
 * Builds the grade, price and parameter rows in code and registers a builder for each under its
 * key. A builder takes a root object, names and sizes it, adds the row's component, then creates
 * the images and labels and stores them in the component's references, through which the row later
 * updates itself. Offsets are worked out from half the row width, so a changed width moves the
 * edge-bound parts with it, while the fixed label widths stay as they are.
 */
#include "meta/upgrade/UpgradeRowTemplates.h"

#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "meta/upgrade/PriceItem.h"
#include "meta/upgrade/UpgradeGradeItem.h"
#include "meta/upgrade/UpgradeParameterItem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace Veltrane::App::Upgrade {

using Core::Theme;
using Core::UiKit;

namespace {

using Colors = Platform::Color;

// The row colours per status: bought rows are moss green, the buyable one glows amber, the rest
// stay parchment.
constexpr Colors BoughtBackground{0.80f, 0.90f, 0.70f, 1.0f};
constexpr Colors BoughtFrame{0.27f, 0.46f, 0.23f, 1.0f};
constexpr Colors BoughtDecor{0.45f, 0.72f, 0.30f, 1.0f};
constexpr Colors ReadyBackground{0.99f, 0.90f, 0.70f, 1.0f};
constexpr Colors ReadyFrame{0.70f, 0.33f, 0.04f, 1.0f};
constexpr Colors ReadyDecor{0.95f, 0.62f, 0.16f, 1.0f};
constexpr Colors DismissBackground{0.92f, 0.89f, 0.82f, 1.0f};
constexpr Colors DismissFrame{0.62f, 0.58f, 0.50f, 1.0f};
constexpr Colors DismissDecor{0.72f, 0.68f, 0.60f, 1.0f};

// Presses are switched off on the image so that decoration does not take them from the row; a
// caller that wants presses turns them on again. The image belongs to the new child object, and
// the caller only borrows the reference.
Platform::Image& Flat(Platform::GameObject& parent, std::string name, glm::vec2 size, glm::vec2 at, const Colors& colour) {
    auto& rect = UiKit::MakeRect(parent, std::move(name), size, at);
    auto& image = rect.GetGameObject().AddComponent<Platform::Image>();
    image.SetColor(colour);
    image.SetRaycastTarget(false);
    return image;
}

// The parts start in the Dismiss colours and hold placeholder texts until SetInfo fills the row.
// The component is added before the children so that each reference can be set as its part is
// made.
void BuildGradeItem(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    using T = UpgradeRowTemplates;
    root.SetName("UpgradeGradeItem");
    root.AddComponent<Platform::RectTransform>().SetSizeDelta({T::GradeItemWidth, T::GradeItemHeight});
    auto& row = root.AddComponent<UpgradeGradeItem>();
    // The frame catches the press for the whole row.
    auto& frame = Flat(root, "Frame", {T::GradeItemWidth, T::GradeItemHeight}, {0.0f, 0.0f}, DismissFrame);
    frame.SetRaycastTarget(true);
    row._frame = &frame;
    // Ten units less in both directions, 770 by 110 inside 780 by 120, leaves a rim of 5 units on
    // each side for the frame.
    row._background = &Flat(root, "Background", {T::GradeItemWidth - 10.0f, T::GradeItemHeight - 10.0f}, {0.0f, 0.0f}, DismissBackground);
    // The centre lies at -390 + 80 = -310, so the 150 wide strip runs from -385 to -235 and starts
    // exactly at the background's left edge. The level label shares this centre.
    row._decor = &Flat(root, "Decor", {150.0f, T::GradeItemHeight - 10.0f}, {-T::GradeItemWidth * 0.5f + 80.0f, 0.0f}, DismissDecor);
    row._levelText =
        &UiKit::MakeLabel(root, "Lv.1", 42.0f, Theme::BodyText, {140.0f, 80.0f}, {-T::GradeItemWidth * 0.5f + 80.0f, 0.0f}, true);
    // Centred at 390 - 305 = 85 and 560 wide, the text runs from -195 to 365: it starts 40 past
    // the strip and ends 25 before the row's edge. Change the width and the offset together.
    Platform::Text& description =
        UiKit::MakeLabel(root, "", 36.0f, Theme::BodyText, {560.0f, 100.0f}, {T::GradeItemWidth * 0.5f - 305.0f, 0.0f});
    description.SetAlignment(Platform::TextAlign::MiddleLeft);
    row._descriptionText = &description;
    // The level badge: a small lock-coloured tag on the level, for grades above the player level.
    auto& badge = Flat(root, "LevelAvailableBadge", {56.0f, 56.0f}, {-T::GradeItemWidth * 0.5f + 140.0f, 34.0f}, Theme::CloseButton);
    badge.SetSprite(UiKit::Sprite(sprites, Theme::DotSprite));
    UiKit::MakeLabel(badge.GetGameObject(), "!", 38.0f, Theme::ButtonText, {56.0f, 56.0f}, {0.0f, 0.0f}, true);
    // Hidden until UpdateBoughtStatus applies the row's own flag.
    badge.GetGameObject().SetActive(false);
    row._levelAvailableBadge = &badge.GetGameObject();
    // The values are matched by position: status, frame, decor, background. The three colours
    // share one type, so a swapped pair would still compile and only show on screen. A status left
    // out here makes UpdateBoughtStatus log an error and keep the old look.
    row._itemStates = {
        {BoughtStatusType::Already, BoughtFrame, BoughtDecor, BoughtBackground},
        {BoughtStatusType::Ready, ReadyFrame, ReadyDecor, ReadyBackground},
        {BoughtStatusType::Dismiss, DismissFrame, DismissDecor, DismissBackground},
    };
}

void BuildPriceItem(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    using T = UpgradeRowTemplates;
    root.SetName("PriceItem");
    root.AddComponent<Platform::RectTransform>().SetSizeDelta({T::PriceItemWidth, T::PriceItemHeight});
    auto& item = root.AddComponent<PriceItem>();
    auto& icon = UiKit::MakeIcon(sprites, root, "", 64.0f, 0.0f);
    // Half of 320 is 160, so the icon's centre sits at -120, 40 in from the left edge.
    icon.GetRectTransform().SetAnchoredPosition({-T::PriceItemWidth * 0.5f + 40.0f, 0.0f});
    item._icon = &icon;
    // The label is 240 wide and centred at 40, so it runs from -80 to the row's right edge at 160,
    // clear of the icon's centre at -120.
    Platform::Text& price =
        UiKit::MakeLabel(root, "0/0", 40.0f, Theme::BodyText, {T::PriceItemWidth - 80.0f, T::PriceItemHeight}, {40.0f, 0.0f}, true);
    price.SetAlignment(Platform::TextAlign::MiddleLeft);
    item._price = &price;
    item._enoughColor = Theme::BodyText;
    item._nonEnoughColor = Theme::CloseButton;
}

void BuildParameterItem(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    using T = UpgradeRowTemplates;
    root.SetName("UpgradeParameterItem");
    root.AddComponent<Platform::RectTransform>().SetSizeDelta({T::ParameterItemWidth, T::ParameterItemHeight});
    auto& item = root.AddComponent<UpgradeParameterItem>();
    auto& icon = UiKit::MakeIcon(sprites, root, "", 52.0f, 0.0f);
    icon.GetRectTransform().SetAnchoredPosition({-T::ParameterItemWidth * 0.5f + 30.0f, 0.0f});
    item._icon = &icon;
    // 70 is the space kept for the icon and 165 is half the label's width: the centre is -380 +
    // 235 = -145 and the name runs from -310 to 20.
    Platform::Text& name = UiKit::MakeLabel(root, "", 34.0f, Theme::MutedText, {330.0f, T::ParameterItemHeight},
                                            {-T::ParameterItemWidth * 0.5f + 70.0f + 165.0f, 0.0f});
    name.SetAlignment(Platform::TextAlign::MiddleLeft);
    item._parameterNameText = &name;
    // Centred at 380 - 175 = 205, the value runs from 30 to 380, which leaves a gap of 10 after
    // the name.
    Platform::Text& value = UiKit::MakeLabel(root, "", 36.0f, Theme::BodyText, {350.0f, T::ParameterItemHeight},
                                             {T::ParameterItemWidth * 0.5f - 175.0f, 0.0f}, true);
    value.SetAlignment(Platform::TextAlign::MiddleRight);
    item._parameterValueText = &value;
}

// The first builder for a key wins, together with the sprite library it captured; a later call
// with another library changes nothing for that key.
void RegisterOnce(Platform::PrefabRegistry& prefabs, std::string_view key, Platform::PrefabBuilder builder) {
    if (!prefabs.IsRegistered(key)) {
        prefabs.Register(std::string(key), std::move(builder));
    }
}

} // namespace

// The builders capture the library as a plain pointer, so it must stay alive as long as they can
// be run.
void UpgradeRowTemplates::Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites) {
    RegisterOnce(prefabs, GradeItemKey, [sprites](Platform::GameObject& root) { BuildGradeItem(sprites, root); });
    RegisterOnce(prefabs, PriceItemKey, [sprites](Platform::GameObject& root) { BuildPriceItem(sprites, root); });
    RegisterOnce(prefabs, ParameterItemKey, [sprites](Platform::GameObject& root) { BuildParameterItem(sprites, root); });
}

} // namespace Veltrane::App::Upgrade
