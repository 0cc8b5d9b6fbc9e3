/*
 * Builds the interface of the abilities window and part of the battle HUD in code, in place of
 * authored prefabs. Register stores a builder under each key, and a builder adds rectangles and
 * components to an empty root, then points the component's fields at the children it made.
 * Templates that need other templates hold their key as a string, not an object, so the keys used
 * here and in Register must agree. BuildHud differs in that it creates live objects under a canvas
 * straight away and returns pointers to the main ones. Sizes derive from a few shared constants,
 * so changing one moves everything computed from it.
 */
#include "battle/hud/AbilitiesWindowTemplates.h"

#include "abilities/experience/InGameExperienceProgressBar.h"
#include "abilities/experience/SoulObject.h"
#include "abilities/experience/SoulsObjectsFactory.h"
#include "abilities/experience/UIUnitsController.h"
#include "abilities/window/AbilitiesUpgradingWindow.h"
#include "abilities/window/SessionSelectedAbilitiesPanel.h"
#include "battle/hud/TapHint.h"
#include "battle/time/TimeScaleManager.h"
#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "gamedata/configs/TweenAnimationConfig.h"
#include "gamedata/experience/InGameExperienceConfig.h"
#include "hero/boosters/BoostersController.h"
#include "platform/anim/TweenEngine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <string>

namespace Veltrane::App::Abilities {

namespace {

using Core::ButtonStyle;
using Core::Theme;
using Core::UiKit;

// Three cards with two gaps of 30 take 960 of the window frame's 1040 width, so there is little
// room to widen them.
constexpr glm::vec2 CardSize{300.0f, 660.0f};
// Both the height of a reel item and the height of the reel's opening; the two must match for
// exactly one item to be visible.
constexpr float SlotSize = 165.0f;
constexpr float CellSize = 150.0f;
// The booster row sits in the band between the hero's feet and the bottom bar, so it covers
// neither the hero nor the wall: its buttons are a little smaller than the window's cells.
constexpr float BoosterSize = 116.0f;
// Height of the row above the canvas's bottom edge, to which BuildHud anchors it.
constexpr float BoosterRowY = 386.0f;
constexpr float TapHintSize = 150.0f;

// The first registration of a key wins, which lets Register and BuildHud both ask for the tap hint
// in either order and lets an earlier template stand in for one built here.
void RegisterOnce(Platform::PrefabRegistry& prefabs, std::string_view key, Platform::PrefabBuilder builder) {
    if (!prefabs.IsRegistered(key)) {
        prefabs.Register(std::string(key), std::move(builder));
    }
}

// Adds a plain coloured image and returns it so the caller can keep it. Raycasts are off by
// default, so decoration laid over a pressable background does not swallow the press; pass true
// for the surface that should take it.
Platform::Image& Fill(Platform::RectTransform& rect, const Platform::Color& color, bool raycast = false) {
    auto& image = rect.GetGameObject().AddComponent<Platform::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(raycast);
    return image;
}

void BuildSlot(Platform::GameObject& root) {
    root.SetName("SlotItem");
    // The width of 260 equals that of the reel in BuildCard, so an item fills the opening from
    // side to side.
    root.AddComponent<Platform::RectTransform>().SetSizeDelta({CardSize.x - 40.0f, SlotSize});
    auto& slot = root.AddComponent<SlotItemView>();
    auto& icon = UiKit::MakeRect(root, "Icon", {SlotSize - 30.0f, SlotSize - 30.0f});
    slot._icon = &Fill(icon, Theme::Accent);
    // The label is a child of the icon and therefore moves and hides with it.
    slot._label = &UiKit::MakeLabel(icon.GetGameObject(), "", 22.0f, Theme::TitleText, {SlotSize - 30.0f, 40.0f}, {0.0f, 0.0f}, true);
}

void BuildCard(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    root.SetName("AbilityCard");
    auto& rect = root.AddComponent<Platform::RectTransform>();
    rect.SetSizeDelta(CardSize);
    Fill(rect, Theme::WindowBody);
    auto& card = root.AddComponent<SessionAbilitiesUpgradingContainer>();
    card._cellTemplate = std::string(AbilitiesWindowTemplates::SlotKey);
    // The card is told the item size that BuildSlot uses; a different value would leave the reel
    // stopping between items.
    card._slotSize = SlotSize;

    // The reel: one slot tall, the offer stops in it.
    auto& reel = UiKit::MakeRect(root, "Reel", {CardSize.x - 40.0f, SlotSize}, {0.0f, CardSize.y * 0.5f - 30.0f - SlotSize * 0.5f});
    Fill(reel, Theme::WindowEdge, true);
    // Clips the items above and below the opening, which would otherwise be drawn over the card.
    reel.GetGameObject().AddComponent<Platform::RectMask2D>();
    auto& list = reel.GetGameObject().AddComponent<Platform::RecyclingListView>();
    list.SetOrientation(Platform::ListOrientation::Vertical);
    // The list wraps round, so a spin can run on past the last item.
    list.SetLoop(true);
    card._scroller = &list;

    // The body takes what the reel leaves: 660 - 165 - 40 = 455 high, centred at -102.5. Its top
    // is then at 125, and the reel's lower edge at 217.5 - 82.5 = 135, a gap of 10.
    auto& body = UiKit::MakeRect(root, "Body", {CardSize.x, CardSize.y - SlotSize - 40.0f}, {0.0f, -(SlotSize + 40.0f) * 0.5f});
    // The group covers the text, the pips and the button but not the reel, so the card can fade or
    // block them while the reel is still turning.
    card._bodyCanvasGroup = &body.GetGameObject().AddComponent<Platform::CanvasGroup>();
    card._title = &UiKit::MakeLabel(body.GetGameObject(), "", 40.0f, Theme::BodyText, {CardSize.x - 20.0f, 70.0f}, {0.0f, 170.0f}, true);
    card._description = &UiKit::MakeLabel(body.GetGameObject(), "", 28.0f, Theme::MutedText, {CardSize.x - 30.0f, 170.0f}, {0.0f, 40.0f});
    auto& fresh = UiKit::MakeRect(body.GetGameObject(), "New", {110.0f, 46.0f}, {CardSize.x * 0.5f - 70.0f, 230.0f});
    Fill(fresh, Theme::PrimaryButton);
    UiKit::MakeLabel(fresh.GetGameObject(), "new", 28.0f, Theme::ButtonText, {110.0f, 46.0f}, {0.0f, 0.0f}, true);
    // The badge's object is kept rather than its text, so box and word switch together.
    card._newLabel = &fresh.GetGameObject();
    const float pip = 34.0f;
    const float spacing = 12.0f;
    // The row is centred from its full width. With three pips it would be 3 * 34 + 2 * 12 = 126,
    // putting the pip centres at -46, 0 and 46.
    const float rowWidth = AbilitiesWindowTemplates::GradePips * pip + (AbilitiesWindowTemplates::GradePips - 1) * spacing;
    for (int i = 0; i < AbilitiesWindowTemplates::GradePips; ++i) {
        auto& slot = UiKit::MakeRect(body.GetGameObject(), "Pip" + std::to_string(i), {pip, pip},
                                     {-rowWidth * 0.5f + pip * 0.5f + static_cast<float>(i) * (pip + spacing), -80.0f});
        // The dim square is the empty state and stays visible; only the smaller accent square
        // inside it is handed to the grade item as its icon.
        Fill(slot, Theme::MutedText.WithAlpha(0.4f));
        auto& item = slot.GetGameObject().AddComponent<AbilitiesGradeItem>();
        auto& filled = UiKit::MakeRect(slot.GetGameObject(), "Filled", {pip - 8.0f, pip - 8.0f});
        item._icon = &Fill(filled, Theme::Accent);
        // Pips are added from left to right, so an index in this list is also a position in the
        // row.
        card._abilitiesGradeItems.push_back(&item);
    }
    card._button = &UiKit::MakeButton(sprites, body.GetGameObject(), "Take", ButtonStyle::Primary, -180.0f, {240.0f, 110.0f});
}

// One line of the info bubble. Its width matches the bubble's Items column, and its height of 54
// with a spacing of 4 lets three lines (170) fit the column's 190, while four would need 228.
void BuildInfoBubbleItem(Platform::GameObject& root) {
    root.SetName("AbilityInfoLine");
    root.AddComponent<Platform::RectTransform>().SetSizeDelta({460.0f, 54.0f});
    auto& item = root.AddComponent<AbilitiesInfoBubbleItem>();
    item._titleTMP = &UiKit::MakeLabel(root, "", 36.0f, Theme::BodyText, {460.0f, 54.0f}, {0.0f, 0.0f}, true);
}

// Above the held cell (its pivot under its bottom edge), out of the row's layout.
void BuildInfoBubble(Platform::GameObject& root) {
    root.SetName("AbilitiesInfoBubble");
    auto& rect = root.AddComponent<Platform::RectTransform>();
    rect.SetSizeDelta({500.0f, 300.0f});
    // A pivot below 0 lies outside the rectangle: 0.35 * 300 puts the bubble's lower edge 105
    // above the point it is placed at. Half a cell is 75, so a bubble placed at a cell's centre
    // clears the cell by 30.
    rect.SetPivot({0.5f, -0.35f});
    root.AddComponent<Platform::LayoutElement>().SetIgnoreLayout(true);
    auto& bubble = root.AddComponent<AbilitiesInfoBubble>();
    bubble._rectTransform = &rect;
    // The outer rectangle is 12 larger than the body each way, so the glow shows as a rim 6 wide.
    bubble._backgroundGlow = &Fill(rect, Theme::Accent);
    auto& body = UiKit::MakeRect(root, "Body", {488.0f, 288.0f});
    bubble._background = &Fill(body, Theme::WindowBody);
    bubble._titleTMP = &UiKit::MakeLabel(root, "", 40.0f, Theme::TitleText, {460.0f, 60.0f}, {0.0f, 105.0f}, true);
    auto& items = UiKit::MakeRect(root, "Items", {460.0f, 190.0f}, {0.0f, -35.0f});
    auto& column = items.GetGameObject().AddComponent<Platform::VerticalLayoutGroup>();
    column.SetSpacing(4.0f);
    bubble._itemsRoot = &items;
    // The bubble gets the key of its line template and not ready-made lines, so the column starts
    // empty.
    bubble._abilitiesInfoBubbleItem = std::string(AbilitiesWindowTemplates::InfoBubbleItemKey);
}

void BuildOwnedCell(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    root.SetName("OwnedAbility");
    auto& rect = root.AddComponent<Platform::RectTransform>();
    rect.SetSizeDelta({CellSize, CellSize});
    auto& view = root.AddComponent<SessionSelectedAbilitiesView>();
    view._abilitiesInfoBubble = std::string(AbilitiesWindowTemplates::InfoBubbleKey);
    // The cell takes the press that shows its bubble.
    view._border = &Fill(rect, Theme::WindowEdge, true);
    // The background is 12 smaller than the cell, which leaves the border visible as a frame 6
    // wide.
    auto& background = UiKit::MakeRect(root, "Background", {CellSize - 12.0f, CellSize - 12.0f});
    view._background = &Fill(background, Theme::WindowBody);
    auto& icon = UiKit::MakeRect(root, "Icon", {CellSize - 40.0f, CellSize - 40.0f});
    view._icon = &Fill(icon, Theme::Accent);
    view._debug = &UiKit::MakeLabel(root, "", 20.0f, Theme::BodyText, {CellSize, 30.0f}, {0.0f, -CellSize * 0.5f + 18.0f});
    // The type's key is for whoever reads the hierarchy: on the cell it lay over the icon and its
    // longer keys wrapped out below the cell.
    view._debug->GetGameObject().SetActive(false);
    auto& max = UiKit::MakeRect(root, "Max", {80.0f, 36.0f}, {0.0f, CellSize * 0.5f - 18.0f});
    Fill(max, Theme::PrimaryButton);
    UiKit::MakeLabel(max.GetGameObject(), "max", 24.0f, Theme::ButtonText, {80.0f, 36.0f}, {0.0f, 0.0f}, true);
    view._maxLabel = &max.GetGameObject();
    // A fresh cell shows no maximum mark; the view holds the object to switch it on.
    view._maxLabel->SetActive(false);
    // The button and its SessionAbilitiesAdditionalButton share one object, so hiding that object
    // takes both away. It starts hidden, leaving the press to the cell's border.
    auto& extra = UiKit::MakeButton(sprites, root, "+", ButtonStyle::Secondary, 0.0f, {CellSize - 20.0f, CellSize - 20.0f});
    auto& additional = extra.GetGameObject().AddComponent<SessionAbilitiesAdditionalButton>();
    additional._button = &extra;
    view._additionalButton = &additional;
    extra.GetGameObject().SetActive(false);
}

// Builds one row of the owned abilities, sized for four cells: 4 * 150 + 3 * 20 = 660. The flag
// chooses both the object's name and the panel class.
SessionSelectedAbilitiesPanel& BuildOwnedRow(Platform::GameObject& parent, bool active, float y) {
    auto& row = UiKit::MakeRect(parent, active ? "ActiveAbilities" : "PassiveAbilities", {4 * CellSize + 3 * 20.0f, CellSize}, {0.0f, y});
    SessionSelectedAbilitiesPanel& panel =
        active ? static_cast<SessionSelectedAbilitiesPanel&>(row.GetGameObject().AddComponent<SessionSelectedActiveAbilitiesPanel>())
               : row.GetGameObject().AddComponent<SessionSelectedPassiveAbilitiesPanel>();
    auto& layout = row.GetGameObject().AddComponent<Platform::HorizontalLayoutGroup>();
    layout.SetSpacing(20.0f);
    panel._root = &row;
    return panel;
}

void BuildWindow(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    root.SetName("AbilitiesUpgradingWindow");
    root.AddComponent<Platform::RectTransform>().Stretch();
    auto& window = root.AddComponent<AbilitiesUpgradingWindow>();
    // Cards are named by key, so the window must not be asked for cards before CardKey is
    // registered.
    window._cardTemplate = std::string(AbilitiesWindowTemplates::CardKey);
    auto& frame = UiKit::MakeWindowFrame(sprites, root, {1040.0f, 1560.0f});
    UiKit::MakeTitle(sprites, frame, "Choose an ability");
    auto& cards = UiKit::MakeRect(frame.GetGameObject(), "Cards", {3 * CardSize.x + 2 * 30.0f, CardSize.y}, {0.0f, 170.0f});
    auto& layout = cards.GetGameObject().AddComponent<Platform::HorizontalLayoutGroup>();
    layout.SetSpacing(30.0f);
    window._root = &cards;
    // The group sits on the row of cards alone, so changing it leaves the owned abilities and the
    // refresh buttons as they are.
    window._rootCanvasGroup = &cards.GetGameObject().AddComponent<Platform::CanvasGroup>();

    // Centred at -390 and 330 high, the owned rows span -555 to -225. That fits between the cards,
    // which end at -160, and the refresh buttons, which begin at -585.
    window._sessionSelectedAbilitiesPanelController = &AbilitiesWindowTemplates::BuildOwnedRows(frame.GetGameObject(), -390.0f);

    window._refreshAdButton =
        &UiKit::MakeButton(sprites, frame.GetGameObject(), "Refresh: watch an ad", ButtonStyle::Secondary, -650.0f, {860.0f, 130.0f});
    // Both refresh buttons sit at the same height and overlap, so only one of them can usefully be
    // visible at a time.
    window._refreshCoinsButton =
        &UiKit::MakeButton(sprites, frame.GetGameObject(), "Refresh", ButtonStyle::Secondary, -650.0f, {640.0f, 130.0f});
    // The price is a child of the button and so appears and disappears with it.
    window._coinsPrice =
        &UiKit::MakeLabel(window._refreshCoinsButton->GetGameObject(), "", 36.0f, Theme::ButtonText, {200.0f, 60.0f}, {230.0f, 0.0f}, true);
    UiKit::AddFade(window);
    UiKit::AddPop(window, frame);
}

// Unlike the other templates here, this one adds no RectTransform or image. The trail is a
// separate child that starts inactive, so it can be switched without touching the soul itself.
void BuildSoul(Platform::GameObject& root) {
    root.SetName("Soul");
    auto& soul = root.AddComponent<SoulObject>();
    soul._trail = &root.CreateChild("Trail");
    soul._trail->SetActive(false);
}

void BuildBoosterButton(Platform::GameObject& root) {
    root.SetName("BoosterButton");
    auto& rect = root.AddComponent<Platform::RectTransform>();
    rect.SetSizeDelta({BoosterSize, BoosterSize});
    auto& button = root.AddComponent<Scenes::Game::TimerActivatedBoosterButton>();
    // The background is the only image here that takes raycasts; the icon and the progress overlay
    // above it let the press through.
    button._background = &Fill(rect, Theme::WindowEdge, true);
    auto& icon = UiKit::MakeRect(root, "Icon", {BoosterSize - 24.0f, BoosterSize - 24.0f});
    button._iconImage = &Fill(icon, Theme::Accent);
    auto& progress = UiKit::MakeStretched(root, "Progress");
    button._progressImage = &Fill(progress, Theme::Dim);
    // The filled type lets the overlay be drawn in part, which is how an image can show progress.
    button._progressImage->SetType(Platform::ImageType::Filled);
}

// A pale ring with a soft halo, over the unit's aiming point.
void BuildTapHint(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    root.SetName("TapHint");
    auto& rect = root.AddComponent<Platform::RectTransform>();
    rect.SetSizeDelta({TapHintSize, TapHintSize});
    auto& hint = root.AddComponent<Scenes::Game::TapHint>();
    hint.RectTransform = &rect;
    // The halo and the circle share this parent, and it is what the hint receives as its marker,
    // so one switch or scale affects both.
    auto& marker = UiKit::MakeStretched(root, "Ring");
    // The halo reaches 20 beyond the ring on every side and uses the same sprite at a quarter of
    // the opacity.
    auto& halo = UiKit::MakeRect(marker.GetGameObject(), "Halo", {TapHintSize + 40.0f, TapHintSize + 40.0f});
    Fill(halo, Theme::TitleText.WithAlpha(0.25f)).SetSprite(UiKit::Sprite(sprites, Theme::SpinnerSprite));
    auto& ring = UiKit::MakeStretched(marker.GetGameObject(), "Circle");
    Fill(ring, Theme::TitleText).SetSprite(UiKit::Sprite(sprites, Theme::SpinnerSprite));
    hint._marker = &marker.GetGameObject();
}

} // namespace

// Stacks the active row above the passive one. The holder is 2 * 150 + 30 = 330 high and the row
// centres lie at 90 and -90, so the rows fill it exactly with a gap of 30 between them. The panels
// create their cells from the key given here.
SessionSelectedAbilitiesPanelController& AbilitiesWindowTemplates::BuildOwnedRows(Platform::GameObject& parent, float y) {
    auto& owned = UiKit::MakeRect(parent, "Owned", {1000.0f, 2 * CellSize + 30.0f}, {0.0f, y});
    auto& panels = owned.GetGameObject().AddComponent<SessionSelectedAbilitiesPanelController>();
    panels._sessionSelectedAbilitiesView = std::string(OwnedCellKey);
    panels._activeSessionSelectedAbilitiesPanel = &BuildOwnedRow(owned.GetGameObject(), true, CellSize * 0.5f + 15.0f);
    panels._passiveSessionSelectedAbilitiesPanel = &BuildOwnedRow(owned.GetGameObject(), false, -CellSize * 0.5f - 15.0f);
    return panels;
}

// The returned pointers do not own anything: the objects belong to the canvas hierarchy and the
// pointers are good only as long as it lives.
AbilitiesWindowTemplates::Hud AbilitiesWindowTemplates::BuildHud(Platform::SpriteLibrary* sprites, Platform::GameObject& canvasRoot) {
    Hud hud;
    // Over the board, under the bars: what the HUD shows at units' places.
    auto& units = UiKit::MakeStretched(canvasRoot, "UIUnits");
    // The hint is instantiated on the next line, so its template must exist even when Register has
    // not run yet.
    RegisterOnce(canvasRoot.GetEngine().Prefabs(), TapHintKey, [sprites](Platform::GameObject& root) { BuildTapHint(sprites, root); });
    Platform::GameObject& tapHint = canvasRoot.GetEngine().Prefabs().Instantiate(TapHintKey, &units.GetGameObject());
    // The single hint object is made in advance and kept hidden until the units controller needs
    // it.
    tapHint.SetActive(false);
    auto& experience = UiKit::MakeRect(canvasRoot, "ExperienceBar", {1000.0f, 90.0f});
    experience.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    // Anchored to the middle of the top edge, so the negative offset places the bar downwards from
    // there whatever the canvas height.
    experience.SetAnchoredPosition({0.0f, -360.0f});
    hud.Units = &experience.GetGameObject().AddComponent<UIUnitsController>();
    // The controller sits on the experience bar, but its container is the stretched layer made
    // first, so what it places is not confined to the bar.
    hud.Units->_container = &units;
    hud.Units->TapHint = &tapHint;
    hud.Bar = &experience.GetGameObject().AddComponent<InGameExperienceProgressBar>();
    hud.Bar->_stageText =
        &UiKit::MakeLabel(experience.GetGameObject(), "01", Theme::BodySize, Theme::TitleText, {120.0f, 90.0f}, {-440.0f, 0.0f}, true);
    auto& sliderRect = UiKit::MakeRect(experience.GetGameObject(), "Progress", {700.0f, 40.0f}, {40.0f, 0.0f});
    Fill(sliderRect, Theme::WindowEdge);
    auto& fill = UiKit::MakeStretched(sliderRect.GetGameObject(), "Fill");
    Fill(fill, Theme::Accent);
    auto& slider = sliderRect.GetGameObject().AddComponent<Platform::Slider>();
    slider.SetFillRect(&fill);
    // The slider only displays progress; left interactable, it could be dragged by the player.
    slider.SetInteractable(false);
    hud.Bar->_progressSlider = &slider;
    hud.Bar->_soulsCountText = &UiKit::MakeLabel(sliderRect.GetGameObject(), "", Theme::SmallSize, Theme::TitleText, {700.0f, 40.0f});
    // The drone is a rectangle without an image, placed at the same point as the stage text, so
    // here it marks a position and draws nothing.
    auto& drone = UiKit::MakeRect(experience.GetGameObject(), "Drone", {60.0f, 60.0f}, {-440.0f, 0.0f});
    hud.Bar->_drone = &drone;

    // Starts wide enough for four buttons: 4 * 116 + 3 * 20 = 524.
    auto& boosters = UiKit::MakeRect(canvasRoot, "BoostersPanel", {4 * BoosterSize + 3 * 20.0f, BoosterSize});
    boosters.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    boosters.SetAnchoredPosition({0.0f, BoosterRowY});
    boosters.GetGameObject().AddComponent<Platform::HorizontalLayoutGroup>().SetSpacing(20.0f);
    hud.Boosters = &boosters.GetGameObject().AddComponent<Scenes::Game::BoostersPanel>();
    hud.Boosters->_root = &boosters;
    // The width limit given to the panel. At full size seven buttons need 932 and fit, while eight
    // would need 1068.
    hud.Boosters->_maxWidth = 1040.0f;
    return hud;
}

// The order of these calls does not matter, since templates refer to each other by key and no
// builder here instantiates another. The lambdas copy the sprites pointer, so the library must
// stay alive for as long as the registry can still build from them.
void AbilitiesWindowTemplates::Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites) {
    RegisterOnce(prefabs, WindowKey, [sprites](Platform::GameObject& root) { BuildWindow(sprites, root); });
    RegisterOnce(prefabs, CardKey, [sprites](Platform::GameObject& root) { BuildCard(sprites, root); });
    RegisterOnce(prefabs, SlotKey, BuildSlot);
    RegisterOnce(prefabs, OwnedCellKey, [sprites](Platform::GameObject& root) { BuildOwnedCell(sprites, root); });
    RegisterOnce(prefabs, InfoBubbleKey, BuildInfoBubble);
    RegisterOnce(prefabs, InfoBubbleItemKey, BuildInfoBubbleItem);
    RegisterOnce(prefabs, SoulKey, BuildSoul);
    RegisterOnce(prefabs, BoosterButtonKey, BuildBoosterButton);
    RegisterOnce(prefabs, TapHintKey, [sprites](Platform::GameObject& root) { BuildTapHint(sprites, root); });
}

} // namespace Veltrane::App::Abilities
