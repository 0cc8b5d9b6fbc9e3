/*
 * Builds the equipment screens, popups and cells in code and registers each builder under a key.
 * Register stores small lambdas; when one runs, it gets a bare root object, names it, adds the
 * component that owns the piece, then creates the children and writes pointers to them into that
 * component's fields. Rows and prices are not built here: the windows only receive a container and
 * the template key to fill it from. The guns window and the skins screen share the same helpers,
 * so a change in one of those moves both.
 */
#include "meta/equipment/EquipmentTemplates.h"

#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "economy/InGameCurrencyRewardItem.h"
#include "meta/equipment/CharactersSkinPanelView.h"
#include "meta/equipment/EquipmentScreenPanel.h"
#include "meta/equipment/EquipmentSelectorItem.h"
#include "meta/equipment/EquipmentState.h"
#include "meta/equipment/EquipmentUpgradeResetWindow.h"
#include "meta/equipment/EquipmentUpgradeWindow.h"
#include "meta/equipment/GunsEquipmentWindow.h"
#include "meta/equipment/UI3DObjectRotationController.h"
#include "meta/upgrade/UpgradeRowTemplates.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <string>
#include <utility>

namespace Veltrane::App::Equipment {

using Core::ButtonStyle;
using Core::Theme;
using Core::UiKit;

namespace {

// The other cell measures derive from this size. Half of it, 115 by 145, is the distance from the
// centre to the edges, which is why the corner pieces below are placed from CellSize * 0.5f.
constexpr glm::vec2 CellSize{230.0f, 290.0f};
constexpr int CellPoints = 8;
// Used for two things: the icon tint of a locked cell and the face of a purchase button that can't
// be paid for.
constexpr Platform::Color Locked{0.35f, 0.35f, 0.35f, 1.0f};

// Adds a new Image to the object, so it is meant for a rect that has none yet. Raycasts are
// switched off because these are decorations lying over or inside clickable things; a plate that
// took the pointer would keep the click from the button. The Image is returned so that a caller
// can store it or override its colour.
Platform::Image& Fill(Platform::SpriteLibrary* sprites, Platform::RectTransform& rect, const Platform::Color& color,
                      std::string_view sprite = Theme::WindowFrameSprite) {
    auto& image = rect.GetGameObject().AddComponent<Platform::Image>();
    image.SetSprite(UiKit::Sprite(sprites, sprite));
    // The frame and band sprites keep their rounded corners at any size.
    if (sprite == Theme::WindowFrameSprite || sprite == Theme::TitleBandSprite) {
        image.SetType(Platform::ImageType::Sliced);
    }
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// One look of a cell: the icon on its coloured plate, the name under it; a locked look greys the
// plate and adds a lock.
void BuildState(Platform::SpriteLibrary* sprites, Platform::GameObject& cell, EquipmentSelectorItem& item, EquipmentItemsStatesType type) {
    // An enum value without a name still gets a usable object name, "State_state".
    const std::string name = "State_" + std::string(Platform::Enums::NameOf(type).value_or("state"));
    // Each state root is stretched over the whole cell, so the three states lie on top of each
    // other. They are all left active here; picking the one to show is not part of the build.
    auto& root = UiKit::MakeStretched(cell, name);
    auto& state = root.GetGameObject().AddComponent<EquipmentState>();
    state.EquipmentItemsStatesType = type;
    // The plate is 210 by 220 and sits 25 above the centre, so it runs from -85 to 135 in a cell
    // whose edges are at -145 and 145. That leaves a 10 margin above and a 60 strip below for the
    // name.
    auto& plate = UiKit::MakeRect(root.GetGameObject(), "Bg", {CellSize.x - 20.0f, CellSize.y - 70.0f}, {0.0f, 25.0f});
    state.Bg = &Fill(sprites, plate, Theme::WindowEdge);
    auto& glow = UiKit::MakeRect(plate.GetGameObject(), "Glow", {150.0f, 150.0f}, {0.0f, 10.0f});
    state.Glow = &Fill(sprites, glow, Theme::Accent, Theme::DotSprite);
    auto& gradient = UiKit::MakeRect(plate.GetGameObject(), "Gradient", {CellSize.x - 40.0f, 40.0f}, {0.0f, -80.0f});
    state.Gradient = &Fill(sprites, gradient, Theme::TitleBand, Theme::TitleBandSprite);
    state.Icon = &UiKit::MakeIcon(sprites, plate.GetGameObject(), "", 130.0f, 10.0f);
    // MakeIcon takes no name, so the object is named afterwards; the ref was filled on the line
    // before and can be used directly.
    state.Icon.Get()->GetGameObject().SetName("Icon");
    // The name is centred at -145 + 28 = -117 and is 50 high, so it spans -142 to -92 and stays
    // clear of the plate's lower edge at -85.
    state.EquipmentName = &UiKit::MakeLabel(root.GetGameObject(), "", 30.0f, Theme::TitleText, {CellSize.x - 10.0f, 50.0f},
                                            {0.0f, -CellSize.y * 0.5f + 28.0f}, true);
    if (type == EquipmentItemsStatesType::Lock) {
        state.Icon.Get()->SetColor(Locked);
        UiKit::MakeLabel(plate.GetGameObject(), "Locked", 26.0f, Theme::TitleText, {150.0f, 40.0f}, {0.0f, 75.0f}, true);
    }
    // Uses the same spot on the plate as the "Locked" label. They can't meet, since a state has
    // only one type.
    if (type == EquipmentItemsStatesType::Applied) {
        UiKit::MakeLabel(plate.GetGameObject(), "In use", 26.0f, Theme::Accent, {150.0f, 40.0f}, {0.0f, 75.0f}, true);
    }
    item.EquipmentStates.emplace_back(&state);
}

// Fills the fields that both kinds of cell inherit from EquipmentSelectorItem. The caller has
// already added the concrete component to the root, so this function needs no knowledge of which
// kind it is building.
void BuildSelectorItem(Platform::SpriteLibrary* sprites, Platform::GameObject& root, EquipmentSelectorItem& item) {
    auto& rect = root.AddComponent<Platform::RectTransform>();
    rect.SetSizeDelta(CellSize);
    item.RectTransform = &rect;
    // Not made with Fill, since that would turn raycasts off on the very object that carries the
    // button.
    auto& back = root.AddComponent<Platform::Image>();
    back.SetSprite(UiKit::Sprite(sprites, Theme::WindowFrameSprite));
    back.SetColor(Theme::ToastBody);
    item.Button = &root.AddComponent<Platform::Button>();
    auto& selecting = UiKit::MakeStretched(root, "SelectingBackground");
    // Fill sets the solid accent first and the returned Image is then recoloured to 0.9 alpha. It
    // is created before the states, so the states come after it among the cell's children and
    // leave it visible as a border around the plate.
    Fill(sprites, selecting, Theme::Accent).SetColor(Theme::Accent.WithAlpha(0.9f));
    item.SelectingBackground = &selecting.GetGameObject();
    BuildState(sprites, root, item, EquipmentItemsStatesType::Applied);
    BuildState(sprites, root, item, EquipmentItemsStatesType::NotApplied);
    BuildState(sprites, root, item, EquipmentItemsStatesType::Lock);
    // The level badge in the top-left corner, the bought points along the top edge.
    auto& badge = UiKit::MakeRect(root, "Badge", {70.0f, 70.0f}, {-CellSize.x * 0.5f + 34.0f, CellSize.y * 0.5f - 34.0f});
    Fill(sprites, badge, Theme::PrimaryButton, Theme::DotSprite);
    item.Badge = &badge.GetGameObject();
    item.LevelText = &UiKit::MakeLabel(badge.GetGameObject(), "0", 32.0f, Theme::TitleText, {70.0f, 60.0f}, {0.0f, 0.0f}, true);
    item.LevelText.Get()->GetGameObject().SetName("LevelText");
    for (int i = 0; i < CellPoints; ++i) {
        // The first point is at -115 + 84 = -31 and each next one is 17 further, so the eighth is
        // at -31 + 7 * 17 = 88. With dots 14 wide the gap between two is 3. Raising CellPoints by
        // two would put the last centre at 122, outside the cell's edge at 115.
        const float x = -CellSize.x * 0.5f + 84.0f + static_cast<float>(i) * 17.0f;
        auto& point = UiKit::MakeIcon(sprites, root, Theme::DotSprite, 14.0f, 0.0f);
        point.GetRectTransform().SetAnchoredPosition({x, CellSize.y * 0.5f - 14.0f});
        point.SetColor(Theme::Accent);
        point.GetGameObject().SetName("Point" + std::to_string(i));
        // Pushed from left to right, so the index in the list equals the number in the object's
        // name.
        item._boughtPoints.emplace_back(&point);
    }
    // "Something to buy here" in the top-right corner.
    auto& upgrade = UiKit::MakeIcon(sprites, root, Theme::DotSprite, 44.0f, 0.0f);
    upgrade.GetRectTransform().SetAnchoredPosition({CellSize.x * 0.5f - 26.0f, CellSize.y * 0.5f - 26.0f});
    upgrade.SetColor(Theme::CloseButton);
    upgrade.GetGameObject().SetName("UpgradeBadge");
    UiKit::MakeLabel(upgrade.GetGameObject(), "!", 32.0f, Theme::TitleText, {44.0f, 44.0f}, {0.0f, 0.0f}, true);
    // The "!" label is a child of the dot, so switching this one object shows or hides both.
    item.UpgradeBadge = &upgrade.GetGameObject();
}

void BuildGunSelectorItem(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    root.SetName("GunSelectorItem");
    // AddComponent returns the concrete type, which binds to the base reference; this is the only
    // difference between the two cell builders besides the name.
    BuildSelectorItem(sprites, root, root.AddComponent<GunsEquipmentSelectorItem>());
}

void BuildSkinSelectorItem(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    root.SetName("SkinSelectorItem");
    BuildSelectorItem(sprites, root, root.AddComponent<CharactersSkinSelectorItem>());
}

// Builds the refund popup: a level, an info text, an empty row for the refunded currencies and two
// buttons. The texts and the row are placeholders that the window component fills through the
// fields set here.
void BuildResetWindow(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    root.SetName("EquipmentUpgradeResetWindow");
    root.AddComponent<Platform::RectTransform>().Stretch();
    auto& window = root.AddComponent<EquipmentUpgradeResetWindow>();
    auto& frame = UiKit::MakeWindowFrame(sprites, root, {880.0f, 1000.0f});
    UiKit::MakeTitle(sprites, frame, "Reset");
    window._levelText = &UiKit::MakeLabel(frame.GetGameObject(), "Lv.1", 64.0f, Theme::BodyText, {600.0f, 90.0f}, {0.0f, 270.0f}, true);
    window._infoText = &UiKit::MakeBodyText(frame, "", 150.0f, 140.0f);
    auto& prices = UiKit::MakeRect(frame.GetGameObject(), "Prices", {760.0f, 230.0f}, {0.0f, -60.0f});
    auto& row = prices.GetGameObject().AddComponent<Platform::HorizontalLayoutGroup>();
    row.SetSpacing(20.0f);
    row.SetChildAlignment(Platform::TextAlign::MiddleCenter);
    // With expand and control both off, the layout only places the children: each refund cell
    // keeps its own size, and a few cells stay together in the middle instead of being spread over
    // the 760 width.
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    window._pricesRoot = &prices;
    // Only the key is kept, as an owned string. The cells are made from the registry later, so the
    // template under this key has to be registered too; Register does that through
    // InGameCurrencyRewardItem.
    window._rewardItemTemplate = std::string(InGameCurrencyRewardItem::TemplateKey);
    window._okButton = &UiKit::MakeButton(sprites, frame.GetGameObject(), "OK", ButtonStyle::Primary, -330.0f, {360.0f, 140.0f});
    // MakeButton takes a vertical offset but no horizontal one, so the -330 given above is
    // replaced here. At x = 200 and -200 with a width of 360, the buttons span 20 to 380 and -380
    // to -20, a gap of 40 between them.
    window._okButton.Get()->GetComponent<Platform::RectTransform>()->SetAnchoredPosition({200.0f, -360.0f});
    window._closeButton = &UiKit::MakeButton(sprites, frame.GetGameObject(), "Cancel", ButtonStyle::Secondary, -330.0f, {360.0f, 140.0f});
    window._closeButton.Get()->GetComponent<Platform::RectTransform>()->SetAnchoredPosition({-200.0f, -360.0f});
    UiKit::AddFade(window);
    UiKit::AddPop(window, frame);
}

// A purchase button with its light stripe, tinted by the popup's price colours.
Platform::Button& MakePurchaseButton(Platform::SpriteLibrary* sprites, Platform::GameObject& parent, const std::string& label, float x,
                                     Platform::Ref<Platform::Image>& main, Platform::Ref<Platform::Image>& light) {
    // The button is created at the centre and then shifted to x, because MakeButton has no
    // parameter for it.
    Platform::Button& button = UiKit::MakeButton(sprites, parent, label, ButtonStyle::Primary, 0.0f, {400.0f, 140.0f});
    button.GetComponent<Platform::RectTransform>()->SetAnchoredPosition({x, 0.0f});
    // main and light are output parameters: the caller passes its own ref fields, and they end up
    // pointing at the face and the stripe so that the window can recolour both later. The face is
    // the Image that MakeButton put on the button's own object.
    main = button.GetGameObject().GetComponent<Platform::Image>();
    auto& stripe = UiKit::MakeRect(button.GetGameObject(), "Light", {360.0f, 14.0f}, {0.0f, 50.0f});
    light = &Fill(sprites, stripe, Theme::TitleText.WithAlpha(0.35f), Theme::TitleBandSprite);
    return button;
}

// Lays out the popup shared by the gun and skin upgrade windows. It works on the layout base class
// only, so a field added for one kind of window belongs in that kind's own builder, not here.
void BuildUpgradeWindow(Platform::SpriteLibrary* sprites, Platform::GameObject& root, EquipmentUpgradeWindowLayout& window) {
    auto& frame = UiKit::MakeWindowFrame(sprites, root, {EquipmentTemplates::PopupWidth, EquipmentTemplates::PopupHeight});
    window._popupRoot = &frame;
    Platform::GameObject& body = frame.GetGameObject();
    // Positions are counted down from the frame's upper edge. With a height of 1620 the edge is at
    // 810, and the sections follow as plate 750 to 500, parameters 470 to 70, grades 40 to -400,
    // prices -430 to -530 and buttons -575 to -725. When one section grows, the ones below it have
    // to be moved by hand.
    const float top = EquipmentTemplates::PopupHeight * 0.5f;
    // The item: its plate with glow and gradient, the title, rarity and description beside it.
    auto& plate = UiKit::MakeRect(body, "Bg", {250.0f, 250.0f}, {-300.0f, top - 185.0f});
    window.Bg = &Fill(sprites, plate, Theme::WindowEdge);
    auto& glow = UiKit::MakeRect(plate.GetGameObject(), "Glow", {200.0f, 200.0f});
    window.Glow = &Fill(sprites, glow, Theme::Accent, Theme::DotSprite);
    auto& gradient = UiKit::MakeRect(plate.GetGameObject(), "Gradient", {230.0f, 44.0f}, {0.0f, -90.0f});
    window.Gradient = &Fill(sprites, gradient, Theme::TitleBand, Theme::TitleBandSprite);
    window.Icon = &UiKit::MakeIcon(sprites, plate.GetGameObject(), "", 170.0f, 0.0f);
    window.Title = &UiKit::MakeLabel(body, "", 60.0f, Theme::BodyText, {560.0f, 80.0f}, {130.0f, top - 100.0f}, true);
    window.RarelyTypeText = &UiKit::MakeLabel(body, "", 40.0f, Theme::PrimaryButton, {560.0f, 56.0f}, {130.0f, top - 165.0f}, true);
    window.Description = &UiKit::MakeLabel(body, "", 36.0f, Theme::MutedText, {560.0f, 110.0f}, {130.0f, top - 250.0f});
    // The parameters, one row each.
    auto& parameters =
        UiKit::MakeRect(body, "Parameters", {Upgrade::UpgradeRowTemplates::ParameterItemWidth, 400.0f}, {0.0f, top - 540.0f});
    auto& column = parameters.GetGameObject().AddComponent<Platform::VerticalLayoutGroup>();
    column.SetSpacing(2.0f);
    // The area has a fixed height of 400 and the rows start at its top, so an item with few
    // parameters leaves the free space below them.
    column.SetChildAlignment(Platform::TextAlign::UpperCenter);
    column.SetChildForceExpandWidth(false);
    column.SetChildForceExpandHeight(false);
    column.SetChildControlWidth(false);
    column.SetChildControlHeight(false);
    window._parametersRoot = &parameters;
    window._parameterItemTemplate = std::string(Upgrade::UpgradeRowTemplates::ParameterItemKey);
    // The grades in a scrolled list.
    auto& viewport = UiKit::MakeRect(body, "Grades", {Upgrade::UpgradeRowTemplates::GradeItemWidth + 40.0f, 440.0f}, {0.0f, top - 990.0f});
    Fill(sprites, viewport, Theme::WindowEdge.WithAlpha(0.12f));
    // Clips the grade rows to the 440 high viewport; without it, a long list would be drawn over
    // the parameters and the prices.
    viewport.GetGameObject().AddComponent<Platform::RectMask2D>();
    // Starts with no height. The size fitter below sets it from the rows, and because anchor and
    // pivot are both at the top centre, the list grows downwards from the viewport's upper edge
    // and opens at the first row.
    auto& content = UiKit::MakeRect(viewport.GetGameObject(), "Content", {Upgrade::UpgradeRowTemplates::GradeItemWidth, 0.0f});
    content.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    auto& rows = content.GetGameObject().AddComponent<Platform::VerticalLayoutGroup>();
    // Read once, while the template is built, so the value is the one _itemsSpace has right after
    // the component was added. Changing the field later does not move the rows.
    rows.SetSpacing(window._itemsSpace);
    rows.SetChildAlignment(Platform::TextAlign::UpperCenter);
    rows.SetChildForceExpandWidth(false);
    rows.SetChildForceExpandHeight(false);
    rows.SetChildControlWidth(false);
    rows.SetChildControlHeight(false);
    // The scroll range comes from the content's height, so the fitter is what makes the list
    // scrollable: it follows the rows as they are added or removed.
    content.GetGameObject().AddComponent<Platform::ContentSizeFitter>().SetVerticalFit(Platform::FitMode::PreferredSize);
    auto& scroll = viewport.GetGameObject().AddComponent<Platform::ScrollRect>();
    scroll.SetViewport(&viewport);
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    scroll.SetMovementType(Platform::ScrollMovement::Clamped);
    // The grade rows are to be parented to the content, not to the viewport, or they would be
    // neither stacked nor scrolled.
    window._root = &content;
    window._scrollRect = &scroll;
    window._gradeItemTemplate = std::string(Upgrade::UpgradeRowTemplates::GradeItemKey);
    // The prices of the next step, then the buttons under them.
    auto& prices = UiKit::MakeRect(body, "Prices", {860.0f, EquipmentTemplates::PricesRowHeight}, {0.0f, top - 1290.0f});
    // A light band, as under the grades: the price's text is the dark body colour.
    Fill(sprites, prices, Theme::WindowEdge.WithAlpha(0.12f));
    auto& priceRow = prices.GetGameObject().AddComponent<Platform::HorizontalLayoutGroup>();
    priceRow.SetSpacing(20.0f);
    priceRow.SetChildAlignment(Platform::TextAlign::MiddleCenter);
    priceRow.SetChildForceExpandWidth(false);
    priceRow.SetChildForceExpandHeight(false);
    priceRow.SetChildControlWidth(false);
    priceRow.SetChildControlHeight(false);
    window._pricesRoot = &prices;
    window._priceItemTemplate = std::string(Upgrade::UpgradeRowTemplates::PriceItemKey);
    auto& buttons = UiKit::MakeRect(body, "Buttons", {900.0f, 150.0f}, {0.0f, top - 1460.0f});
    window.ButtonsContainer = &buttons.GetGameObject();
    // The claim button sits in a wrapper of its own, because EquipmentInfoBuyButton lives on the
    // wrapper and points at the real button inside. The button is centred and spans -200 to 200,
    // which overlaps both Reset and Level up, so it is an alternative to that pair and not a third
    // button beside it.
    auto& buy = UiKit::MakeRect(buttons.GetGameObject(), "BuyButton", {900.0f, 150.0f});
    auto& buyButton = buy.GetGameObject().AddComponent<EquipmentInfoBuyButton>();
    buyButton.Button =
        &MakePurchaseButton(sprites, buy.GetGameObject(), "Claim", 0.0f, window._buyButtonBackground, window._buyButtonLightBackground);
    window.BuyButton = &buyButton;
    window.LevelUpButton = &MakePurchaseButton(sprites, buttons.GetGameObject(), "Level up", 210.0f, window._levelUpButtonBackground,
                                               window._levelUpButtonLightBackground);
    window.LevelUpButton.Get()->GetGameObject().SetName("LevelUpButton");
    // Stands on exactly the same place as Level up, so only one of the two should be active. This
    // one starts hidden.
    window.LevelUpMaxButton = &MakePurchaseButton(sprites, buttons.GetGameObject(), "Max level", 210.0f, window._levelUpMaxButtonBackground,
                                                  window._levelUpMaxButtonLightBackground);
    window.LevelUpMaxButton.Get()->GetGameObject().SetName("LevelUpMaxButton");
    window.LevelUpMaxButton.Get()->GetGameObject().SetActive(false);
    window.ResetButton = &UiKit::MakeButton(sprites, buttons.GetGameObject(), "Reset", ButtonStyle::Secondary, 0.0f, {400.0f, 140.0f});
    // Spans -430 to -30, while Level up spans 10 to 410, so the two stand side by side with a gap
    // of 40.
    window.ResetButton.Get()->GetComponent<Platform::RectTransform>()->SetAnchoredPosition({-230.0f, 0.0f});
    window.ResetButton.Get()->GetGameObject().SetName("ResetButton");
    // The faces keep their own colour when everything shown is payable, and grey out otherwise.
    window._availableBuyButtonColor = {Platform::Color::White(), Theme::TitleText.WithAlpha(0.35f)};
    window._nonAvailableBuyButtonColor = {Locked, Theme::TitleText.WithAlpha(0.15f)};
    auto& maxBadge = UiKit::MakeRect(body, "MaxLevelBadge", {600.0f, 120.0f}, {0.0f, top - 1420.0f});
    Fill(sprites, maxBadge, Theme::TitleBand, Theme::TitleBandSprite);
    UiKit::MakeLabel(maxBadge.GetGameObject(), "Max level", 52.0f, Theme::TitleText, {600.0f, 120.0f}, {0.0f, 0.0f}, true);
    // Lies partly over the prices and the buttons, from -550 to -670, so it starts hidden and is
    // meant to appear in their place.
    maxBadge.GetGameObject().SetActive(false);
    window.MaxLevelBadge = &maxBadge.GetGameObject();
    window.CloseButton = &UiKit::MakeCloseButton(sprites, frame);
    // The close button comes finished from UiKit, which returns only the button, so its label has
    // to be searched for among the children.
    window.CloseText = window.CloseButton.Get()->GetGameObject().GetComponentInChildren<Platform::Text>(true);
    UiKit::AddFade(window);
    UiKit::AddPop(window, frame);
}

// TWindow has to be a component that derives from EquipmentUpgradeWindowLayout; anything else
// fails to compile at the call below. The root is stretched before the window is added and its
// layout is built.
template <class TWindow>
void BuildUpgradeWindowOf(Platform::SpriteLibrary* sprites, Platform::GameObject& root, const char* name) {
    root.SetName(name);
    root.AddComponent<Platform::RectTransform>().Stretch();
    BuildUpgradeWindow(sprites, root, root.AddComponent<TWindow>());
}

void BuildGunsUpgradeWindow(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    BuildUpgradeWindowOf<GunsEquipmentUpgradeWindow>(sprites, root, "GunsEquipmentUpgradeWindow");
}
void BuildSkinUpgradeWindow(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    BuildUpgradeWindowOf<CharacterSkinUpgradeWindow>(sprites, root, "CharacterSkinUpgradeWindow");
}

// The sub-tab bar: skins and guns, each with its badge.
App::EquipmentTabsBar& MakeTabsBar(Platform::SpriteLibrary* sprites, Platform::GameObject& parent, glm::vec2 at,
                                   EquipmentCategory selected) {
    auto& rect = UiKit::MakeRect(parent, "EquipmentTabsBar", {760.0f, 110.0f}, at);
    auto& bar = rect.GetGameObject().AddComponent<App::EquipmentTabsBar>();
    struct Tab {
        EquipmentCategory category;
        const char* label;
        float x;
    };
    // Two tabs of 360 at -190 and 190 span -370 to -10 and 10 to 370, which fits the 760 wide bar
    // with a gap of 20. A third tab needs new offsets and a wider bar.
    for (const Tab& tab : {Tab{EquipmentCategory::Characters, "Skins", -190.0f}, Tab{EquipmentCategory::Guns, "Guns", 190.0f}}) {
        auto& tabRect = UiKit::MakeRect(rect.GetGameObject(), std::string(tab.label) + "Tab", {360.0f, 100.0f}, {tab.x, 0.0f});
        // Built without Fill for the same reason as the cell's background: raycasts must stay as
        // they are on a button's object.
        auto& image = tabRect.GetGameObject().AddComponent<Platform::Image>();
        image.SetSprite(UiKit::Sprite(sprites, Theme::WindowFrameSprite));
        image.SetColor(tab.category == selected ? Theme::TitleBand : Theme::ToastBody);
        auto& button = tabRect.GetGameObject().AddComponent<EquipmentTabButton>();
        // Set before the button is added to the bar, so Initialize later captures the right
        // category and not the default one.
        button.SetEquipmentCategory(tab.category);
        UiKit::MakeLabel(tabRect.GetGameObject(), tab.label, 44.0f, Theme::TitleText, {340.0f, 90.0f}, {0.0f, 0.0f}, true);
        auto& badge = UiKit::MakeIcon(sprites, tabRect.GetGameObject(), Theme::DotSprite, 44.0f, 0.0f);
        badge.GetRectTransform().SetAnchoredPosition({160.0f, 40.0f});
        badge.SetColor(Theme::CloseButton);
        badge.GetGameObject().SetName("InfoBadge");
        badge.GetGameObject().SetActive(false);
        // The link that SetInfoBadgeState needs; with an empty ref that call silently does
        // nothing. The badge starts hidden until someone reports news for the category.
        button._infoBadge = &badge.GetGameObject();
        bar.EquipmentTabButtons.emplace_back(&button);
    }
    return bar;
}

// A horizontal selector of cells in a masked strip.
Platform::RectTransform& MakeSelector(Platform::GameObject& parent, glm::vec2 at, Platform::Ref<Platform::ScrollRect>& scrollRef) {
    auto& viewport = UiKit::MakeRect(parent, "Selector", {1040.0f, CellSize.y + 30.0f}, at);
    viewport.GetGameObject().AddComponent<Platform::RectMask2D>();
    auto& content = UiKit::MakeRect(viewport.GetGameObject(), "SelectorRoot", {0.0f, CellSize.y});
    // Anchor and pivot are at the left middle and the width starts at 0, so the strip grows to the
    // right from the viewport's left edge and the first cell is the one in view.
    content.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    content.SetPivot({0.0f, 0.5f});
    auto& row = content.GetGameObject().AddComponent<Platform::HorizontalLayoutGroup>();
    row.SetSpacing(16.0f);
    row.SetPadding({16, 16, 0, 0});
    row.SetChildAlignment(Platform::TextAlign::MiddleLeft);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    // The width follows the cells. Four cells need 4 * 230 + 3 * 16 + 32 = 1000 and fit the 1040
    // viewport; five need 1246, so the strip can then be scrolled by 206.
    content.GetGameObject().AddComponent<Platform::ContentSizeFitter>().SetHorizontalFit(Platform::FitMode::PreferredSize);
    auto& scroll = viewport.GetGameObject().AddComponent<Platform::ScrollRect>();
    scroll.SetViewport(&viewport);
    scroll.SetContent(&content);
    scroll.SetVertical(false);
    scroll.SetMovementType(Platform::ScrollMovement::Clamped);
    scrollRef = &scroll;
    return content;
}

// The parameters of the item looked at, under the preview, on a parchment that fits them; `top`
// is where its upper edge stands.
Platform::RectTransform& MakeParameters(Platform::SpriteLibrary* sprites, Platform::GameObject& parent, glm::vec2 top) {
    auto& parameters = UiKit::MakeRect(parent, "Parameters", {Upgrade::UpgradeRowTemplates::ParameterItemWidth + 40.0f, 0.0f}, top);
    // With the pivot on the upper edge, `top` stays fixed and the parchment grows downwards as
    // rows are added.
    parameters.SetPivot({0.5f, 1.0f});
    Fill(sprites, parameters, Platform::Color::White());
    auto& column = parameters.GetGameObject().AddComponent<Platform::VerticalLayoutGroup>();
    column.SetSpacing(2.0f);
    // The 40 added to the width above is used up by 20 on the left and right, so the rows fit
    // exactly. In height, three rows take their own heights plus 28 of padding and 2 * 2 of
    // spacing.
    column.SetPadding({20.0f, 20.0f, 14.0f, 14.0f});
    column.SetChildAlignment(Platform::TextAlign::UpperCenter);
    column.SetChildForceExpandWidth(false);
    column.SetChildForceExpandHeight(false);
    column.SetChildControlWidth(false);
    column.SetChildControlHeight(false);
    parameters.GetGameObject().AddComponent<Platform::ContentSizeFitter>().SetVerticalFit(Platform::FitMode::PreferredSize);
    return parameters;
}

// Select (with its selected look), enhance and claim, side by side where they show.
template <class TView>
void MakeActionButtons(Platform::SpriteLibrary* sprites, Platform::GameObject& parent, float y, TView& view) {
    auto& select = UiKit::MakeRect(parent, "EquipmentSelectButton", {420.0f, 140.0f}, {-230.0f, y});
    auto& selectButton = select.GetGameObject().AddComponent<EquipmentSelectButton>();
    Platform::Button& use = UiKit::MakeButton(sprites, select.GetGameObject(), "Select", ButtonStyle::Secondary, 0.0f, {420.0f, 140.0f});
    selectButton.Button = &use;
    // The "not selected" look is the button object itself, so hiding it for the selected look also
    // takes away the click. The two looks are siblings in one wrapper and cover the same area; one
    // of them should be active at a time.
    selectButton._selectState = &use.GetGameObject();
    auto& selecting = UiKit::MakeRect(select.GetGameObject(), "Selected", {420.0f, 140.0f});
    Fill(sprites, selecting, Theme::TitleBand, Theme::TitleBandSprite);
    UiKit::MakeLabel(selecting.GetGameObject(), "Selected", Theme::ButtonSize, Theme::TitleText, {400.0f, 120.0f}, {0.0f, 0.0f}, true);
    selectButton._selectingState = &selecting.GetGameObject();
    selecting.GetGameObject().SetActive(false);
    view.EquipmentSelectButton = &selectButton;
    auto& enhance = UiKit::MakeRect(parent, "EquipmentEnhanceButton", {420.0f, 140.0f}, {230.0f, y});
    auto& enhanceButton = enhance.GetGameObject().AddComponent<EquipmentEnhanceButton>();
    enhanceButton.Button = &UiKit::MakeButton(sprites, enhance.GetGameObject(), "Enhance", ButtonStyle::Primary, 0.0f, {420.0f, 140.0f});
    view.EquipmentEnhanceButton = &enhanceButton;
    auto& claim = UiKit::MakeRect(parent, "EquipmentClaimButton", {600.0f, 140.0f}, {0.0f, y});
    auto& claimButton = claim.GetGameObject().AddComponent<EquipmentClaimButton>();
    claimButton.Button = &UiKit::MakeButton(sprites, claim.GetGameObject(), "Claim", ButtonStyle::Primary, 0.0f, {600.0f, 140.0f});
    // Claim is 600 wide and centred, so it would cover the inner parts of Select (-440 to -20) and
    // Enhance (20 to 440). It starts hidden and is meant to be shown instead of them.
    claim.GetGameObject().SetActive(false);
    view.EquipmentClaimButton = &claimButton;
}

// Between the top bar and the tab bar, so both stay in reach.
Platform::RectTransform& MakeScreenArea(Platform::GameObject& root) {
    auto& rect = root.AddComponent<Platform::RectTransform>();
    rect.Stretch();
    // On a stretched rect the offsets are insets from the parent's edges: 190 free at the bottom
    // and 160 at the top. The area is therefore 350 lower than its parent, and the fixed positions
    // in the screens are counted from this area's centre, not the parent's.
    rect.SetOffsetMin({0.0f, 190.0f});
    rect.SetOffsetMax({0.0f, -160.0f});
    return rect;
}

// The 3D preview (the shared texture is 3:4), turned by a drag over it; dark until it has its texture.
Platform::RectTransform& MakePreview(Platform::GameObject& parent) {
    // 390 by 520 keeps the 3:4 ratio, so the texture isn't distorted; scale both sides together
    // when resizing.
    auto& preview = UiKit::MakeRect(parent, "Preview", {390.0f, 520.0f}, {0.0f, 380.0f});
    preview.GetGameObject().AddComponent<Platform::RawImage>().SetColor(Theme::WindowEdge);
    // Added to the same object as the RawImage. Callers get only the rect back and fetch both
    // components from it with GetComponent.
    auto& turn = preview.GetGameObject().AddComponent<Veltrane::UI3DObjectRotationController>();
    turn.rotationSpeed = 24.0f;
    turn.maxRotationX = 20.0f;
    return preview;
}

void BuildGunsWindow(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    root.SetName("GunsEquipmentWindow");
    MakeScreenArea(root);
    auto& window = root.AddComponent<GunsEquipmentWindow>();
    // Created first, so that the cover comes before the preview, the tabs and the cells among the
    // root's children.
    UiKit::MakeCover(root, Theme::ScreenCover, "Background");
    window.EquipmentTabsBar = &MakeTabsBar(sprites, root, {0.0f, 700.0f}, EquipmentCategory::Guns);
    auto& preview = MakePreview(root);
    window.CharacterImage = preview.GetGameObject().GetComponent<Platform::RawImage>();
    window.UI3DObjectRotationController = preview.GetGameObject().GetComponent<Veltrane::UI3DObjectRotationController>();
    window.BackButton = &UiKit::MakeButton(sprites, root, "Back", ButtonStyle::Secondary, 0.0f, {220.0f, 100.0f});
    window.BackButton.Get()->GetComponent<Platform::RectTransform>()->SetAnchoredPosition({-400.0f, 540.0f});
    window.BackButton.Get()->GetGameObject().SetName("BackButton");
    window.SelectorRoot = &MakeSelector(root, {0.0f, 0.0f}, window.ScrollRect);
    // Starts 5 below the selector strip, whose lower edge is at -160. The action buttons reach up
    // to -610, so the parchment has 445 of height before it would run into them.
    window.ParametersRoot = &MakeParameters(sprites, root, {0.0f, -165.0f});
    window._parameterItemTemplate = std::string(Upgrade::UpgradeRowTemplates::ParameterItemKey);
    MakeActionButtons(sprites, root, -680.0f, window);
    UiKit::AddFade(window);
}

// Splits the screen between two components: the panel owns the preview image, while the view on a
// stretched child owns the tabs, the selector, the parameters and the buttons. As the child has
// the same size as the root, it can use the same positions as the guns window.
void BuildScreenPanel(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    root.SetName("EquipmentScreenPanel");
    MakeScreenArea(root);
    auto& panel = root.AddComponent<Scenes::EquipmentScreenPanel>();
    UiKit::MakeCover(root, Theme::ScreenCover, "Background");
    // The preview hangs on the root and not on the skins content, so hiding the content leaves it
    // in place.
    auto& preview = MakePreview(root);
    panel.CharacterRawImage = preview.GetGameObject().GetComponent<Platform::RawImage>();
    auto& content = UiKit::MakeStretched(root, "CharactersSkinPanel");
    auto& view = content.GetGameObject().AddComponent<CharactersSkinPanelView>();
    // The view turns the model, so it gets the controller, although the object belongs to the
    // panel's part of the tree.
    view.UI3DObjectRotationController = preview.GetGameObject().GetComponent<Veltrane::UI3DObjectRotationController>();
    view.EquipmentTabsBar = &MakeTabsBar(sprites, content.GetGameObject(), {0.0f, 700.0f}, EquipmentCategory::Characters);
    view.SelectorRoot = &MakeSelector(content.GetGameObject(), {0.0f, 0.0f}, view.ScrollRect);
    view.ParametersRoot = &MakeParameters(sprites, content.GetGameObject(), {0.0f, -165.0f});
    view._parameterItemTemplate = std::string(Upgrade::UpgradeRowTemplates::ParameterItemKey);
    MakeActionButtons(sprites, content.GetGameObject(), -680.0f, view);
    panel.CharactersSkinPanelView = &view;
    UiKit::AddFade(panel);
}

// The first registration under a key wins, so a template that was put there earlier is kept and
// Register can be repeated. The key is copied into a string, and the builder is moved only when it
// is really stored.
void RegisterOnce(Platform::PrefabRegistry& prefabs, std::string_view key, Platform::PrefabBuilder builder) {
    if (!prefabs.IsRegistered(key)) {
        prefabs.Register(std::string(key), std::move(builder));
    }
}

} // namespace

// The builders hold the raw `sprites` pointer and use it when they run, so the library has to
// outlive the registered templates.
void EquipmentTemplates::Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites) {
    RegisterOnce(prefabs, GunSelectorItemKey, [sprites](Platform::GameObject& root) { BuildGunSelectorItem(sprites, root); });
    RegisterOnce(prefabs, SkinSelectorItemKey, [sprites](Platform::GameObject& root) { BuildSkinSelectorItem(sprites, root); });
    // The refund cells' own template; the reset window stores only its key.
    InGameCurrencyRewardItem::RegisterTemplate(prefabs, sprites);
    RegisterOnce(prefabs, ResetWindowKey, [sprites](Platform::GameObject& root) { BuildResetWindow(sprites, root); });
    RegisterOnce(prefabs, GunsUpgradeWindowKey, [sprites](Platform::GameObject& root) { BuildGunsUpgradeWindow(sprites, root); });
    RegisterOnce(prefabs, SkinUpgradeWindowKey, [sprites](Platform::GameObject& root) { BuildSkinUpgradeWindow(sprites, root); });
    RegisterOnce(prefabs, GunsWindowKey, [sprites](Platform::GameObject& root) { BuildGunsWindow(sprites, root); });
    RegisterOnce(prefabs, ScreenPanelKey, [sprites](Platform::GameObject& root) { BuildScreenPanel(sprites, root); });
    // The parameter, grade and price rows whose keys the upgrade windows and both screens store.
    // Without this call those keys would depend on someone else having registered them.
    Upgrade::UpgradeRowTemplates::Register(prefabs, sprites);
}

} // namespace Veltrane::App::Equipment
