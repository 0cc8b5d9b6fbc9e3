/*
 * Builds the talent tree's prefabs in code: the screen, the group cell that its list repeats, and
 * the popup. Register ties each builder to a key, and the prefabs refer to one another by those
 * keys, as the screen does to the popup and the popup to the price item. Each builder makes the
 * root's rect and view component, creates the children, and stores pointers to them in the view's
 * fields. Sizes, colours and parts are thus fixed here, while the lengths of the line segments and
 * background parts start at zero and are left to be set for each cell.
 */
#include "meta/talents/TalentsTemplates.h"

#include "core/widgets/ButtonAnimation.h"
#include "core/widgets/ScrollSyncController.h"
#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "meta/talents/BaseUpgradeTalentContainer.h"
#include "meta/talents/PlayerLevelItemView.h"
#include "meta/talents/UpgradeTalentPopupView.h"
#include "meta/talents/UpgradeTalentView.h"
#include "meta/talents/UpgradeTalentsGroupBackground.h"
#include "meta/talents/UpgradeTalentsGroupView.h"
#include "meta/talents/UpgradeTalentsScreenPanel.h"
#include "meta/upgrade/UpgradeRowTemplates.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

#include <string>
#include <utility>

namespace Veltrane::App::Upgrade {

using Core::Theme;
using Core::UiKit;

namespace {

// The tree's look: the lines lit in the given green, dim in grey; the lit background a faint
// wash of the same.
constexpr Platform::Color LineOn{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Platform::Color LineOff{0.5f, 0.5f, 0.5f, 1.0f};
// The background washes use the line colours with a low alpha, so the lines stay readable on top.
constexpr Platform::Color BackgroundOn{0.0f, 1.0f, 0.0f, 0.07f};
constexpr Platform::Color BackgroundOff{0.5f, 0.5f, 0.5f, 0.16f};
constexpr float LineWidth = 18.0f;
constexpr float DefaultTalentSize = 180.0f;
constexpr float SpecialTalentSize = 150.0f;
// The three columns must not overlap. Around the cell's middle the default talent covers -90 to
// 90, the special one 225 to 375 and the marker, 150 wide at -330, covers -405 to -255; all fit in
// a cell 1080 wide.
constexpr float SpecialLineX = 300.0f;
constexpr float MarkerX = -330.0f;
// Between the top bar and the tab bar.
constexpr float ListTop = 170.0f;
constexpr float ListBottom = 200.0f;
// The drawing scales the offset by the multiplier once more: 5.32 squared is the tree's scroll
// length (8800 - 1550 units) in pattern tiles (256 units), so the pattern keeps to the talents.
constexpr float PatternScroll = 5.32f;

// Raycasts are off unless asked for, so decoration does not take presses and drags meant for the
// buttons and the list.
Platform::Image& Paint(Platform::RectTransform& rect, const Platform::Color& color, bool raycast = false) {
    auto& image = rect.GetGameObject().AddComponent<Platform::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(raycast);
    return image;
}

// A segment anchored at the container's top or bottom edge, its height set by the cell, with a
// fill that grows from below.
Platform::Slider& MakeSegment(Platform::GameObject& container, const char* name, bool top, Platform::RectTransform*& line) {
    // The height starts at zero; SetItemAnchors later changes only the height and keeps this
    // width.
    auto& rect = UiKit::MakeRect(container, name, {LineWidth, 0.0f});
    const float edge = top ? 1.0f : 0.0f;
    rect.SetAnchors({0.5f, edge}, {0.5f, edge});
    // The pivot sits on the same edge as the anchors, so a growing height extends the segment into
    // the cell, towards the talent, and its outer end stays on the border where the next cell's
    // line begins.
    rect.SetPivot({0.5f, edge});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    Paint(rect, LineOff);
    auto& fill = UiKit::MakeStretched(rect.GetGameObject(), "Fill");
    Paint(fill, LineOn);
    auto& slider = rect.GetGameObject().AddComponent<Platform::Slider>();
    slider.SetDirection(Platform::SliderDirection::BottomToTop);
    slider.SetFillRect(&fill);
    // The slider is only a fill gauge here, so the player must not be able to drag it.
    slider.SetInteractable(false);
    slider.SetValueWithoutNotify(0.0f);
    // The caller gets both halves of the segment: the slider as the result and the rect through
    // `line`, which goes straight into the container's field.
    line = &rect;
    return slider;
}

// Makes one vertical line's container of the given type and gives it this tree's colours in place
// of the component's defaults.
template <class TContainer>
TContainer& MakeContainer(Platform::GameObject& cell, const char* name, float x, float width) {
    auto& rect = UiKit::MakeRect(cell, name, {width, 0.0f});
    // Anchored to the cell's bottom and top with a height delta of zero, the container is always
    // as tall as its cell, so the segments keep to the edges of a longer end cell too.
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    rect.SetAnchoredPosition({x, 0.0f});
    auto& container = rect.GetGameObject().template AddComponent<TContainer>();
    container._enabledColor = LineOn;
    container._disableColor = LineOff;
    return container;
}

UpgradeTalentView& MakeTalent(Platform::SpriteLibrary* sprites, Platform::GameObject& parent, const char* name, float size) {
    auto& rect = UiKit::MakeRect(parent, name, {size, size});
    auto& view = rect.GetGameObject().AddComponent<UpgradeTalentView>();
    // The ring is the full-size disc and the part that takes presses; the face and the icon laid
    // over it have raycasts off.
    auto& ring = Paint(rect, Theme::WindowEdge, true);
    ring.SetSprite(UiKit::Sprite(sprites, Theme::DotSprite));
    // Sixteen units smaller than the ring, which leaves a rim of 8 all round: a default talent of
    // 180 has a face of 164.
    auto& face = UiKit::MakeRect(rect.GetGameObject(), "Background", {size - 16.0f, size - 16.0f});
    view._background = &Paint(face, Theme::WindowBody);
    view._background->SetSprite(UiKit::Sprite(sprites, Theme::DotSprite));
    auto& icon = UiKit::MakeRect(rect.GetGameObject(), "Icon", {size * 0.62f, size * 0.62f});
    view._icon = &Paint(icon, Platform::Color::White());
    view._readyColor = Theme::Accent;
    view._normalColor = Theme::WindowBody;
    // Closed groups: the picture darkened and faded.
    view._nonOpenMaterial = Platform::Material::Create("Default", "TalentNonOpen");
    view._nonOpenMaterial->SetColor(glm::vec4(0.45f, 0.45f, 0.45f, 0.85f));
    // The button tints the ring, not the face, whose colour belongs to the view's ready and normal
    // states.
    auto& button = rect.GetGameObject().AddComponent<Platform::Button>();
    button.SetTargetGraphic(&ring);
    rect.GetGameObject().AddComponent<Core::ButtonAnimation>();
    view._button = &button;
    return view;
}

void BuildGroupView(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    root.SetName("UpgradeTalentsGroupView");
    // 450 is the height of an ordinary group; half of it, 225, is the distance SetItemAnchors
    // works with when given this default.
    root.AddComponent<Platform::RectTransform>().SetSizeDelta({1080.0f, 450.0f});
    auto& view = root.AddComponent<UpgradeTalentsGroupView>();

    // The background's two parts meet at the default talent.
    auto& backgroundRect = UiKit::MakeStretched(root, "Background");
    auto& background = backgroundRect.GetGameObject().AddComponent<UpgradeTalentsGroupBackground>();
    background._enabledColor = BackgroundOn;
    background._disableColor = BackgroundOff;
    // Each part hangs from its own edge at full width and zero height, with the pivot on that
    // edge, so setting a height makes it grow towards the other part.
    auto& topPart = UiKit::MakeRect(backgroundRect.GetGameObject(), "TopPart", {0.0f, 0.0f});
    topPart.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    topPart.SetPivot({0.5f, 1.0f});
    background._topPart = &Paint(topPart, BackgroundOn);
    auto& bottomPart = UiKit::MakeRect(backgroundRect.GetGameObject(), "BottomPart", {0.0f, 0.0f});
    bottomPart.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    bottomPart.SetPivot({0.5f, 0.0f});
    background._bottomPart = &Paint(bottomPart, BackgroundOn);
    // The open part of the tree has a moss edge on both sides.
    const auto edges = [](Platform::RectTransform& part, const char* name) -> Platform::GameObject& {
        auto& holder = UiKit::MakeStretched(part.GetGameObject(), name);
        // The value of `side` is used as both anchor and pivot, which keeps each strip inside the
        // part: in one 1080 wide, the right strip covers 1066 to 1080.
        for (const float side : {0.0f, 1.0f}) {
            auto& edge = UiKit::MakeRect(holder.GetGameObject(), side == 0.0f ? "Left" : "Right", {14.0f, 0.0f});
            edge.SetAnchors({side, 0.0f}, {side, 1.0f});
            edge.SetPivot({side, 0.5f});
            edge.SetAnchoredPosition({0.0f, 0.0f});
            Paint(edge, Theme::Accent.WithAlpha(0.55f));
        }
        return holder.GetGameObject();
    };
    background._topScrollPart = &edges(topPart, "TopScrollPart");
    background._bottomScrollPart = &edges(bottomPart, "BottomScrollPart");
    view._background = &background;

    // The current level's edge: where the open part of the tree ends.
    auto& line = UiKit::MakeRect(bottomPart.GetGameObject(), "CurrentLevelLine", {0.0f, 10.0f});
    line.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    line.SetPivot({0.5f, 0.5f});
    line.SetAnchoredPosition({0.0f, 0.0f});
    Paint(line, Theme::Accent);
    // Hidden from the start, so a new cell shows no level edge until it is switched on.
    line.GetGameObject().SetActive(false);
    view._line = &line.GetGameObject();

    auto& defaults = MakeContainer<DefaultUpgradeTalentContainer>(root, "DefaultLine", 0.0f, DefaultTalentSize);
    // MakeSegment fills in `_topLine` itself through the reference, so this one statement sets
    // both the slider and the line.
    defaults._topSlider = &MakeSegment(defaults.GetGameObject(), "TopLine", true, defaults._topLine);
    defaults._bottomSlider = &MakeSegment(defaults.GetGameObject(), "BottomLine", false, defaults._bottomLine);
    view._defaultUpgradeTalentView = &MakeTalent(sprites, defaults.GetGameObject(), "DefaultTalent", DefaultTalentSize);

    auto& specials = MakeContainer<SpecialUpgradeTalentContainer>(root, "SpecialLine", SpecialLineX, SpecialTalentSize);
    specials._topSlider = &MakeSegment(specials.GetGameObject(), "TopLine", true, specials._topLine);
    specials._bottomSlider = &MakeSegment(specials.GetGameObject(), "BottomLine", false, specials._bottomLine);
    view._specialUpgradeTalentView = &MakeTalent(sprites, specials.GetGameObject(), "SpecialTalent", SpecialTalentSize);

    // This container gets no segments: its line and slider pointers stay null, which SetLinesState
    // and AnimateSlideValue allow for.
    auto& levels = MakeContainer<PlayerLevelUpgradeTalentContainer>(root, "PlayerLevel", MarkerX, 150.0f);
    auto& markerRect = UiKit::MakeRect(levels.GetGameObject(), "PlayerLevelItem", {150.0f, 96.0f});
    auto& marker = markerRect.GetGameObject().AddComponent<PlayerLevelItemView>();
    marker._background = &Paint(markerRect, Theme::TitleBand);
    marker._background->SetSprite(UiKit::Sprite(sprites, Theme::WindowFrameSprite));
    marker._background->SetType(Platform::ImageType::Sliced);
    // Replaces the component's green default, and the text colours below do the same, so that
    // UpdateStatus switches between the theme's colours.
    marker._availableBackgroundColor = Theme::TitleBand;
    marker._disableBackgroundColor = LineOff;
    marker._levelNumberText =
        &UiKit::MakeLabel(markerRect.GetGameObject(), "1", Theme::BodySize, Theme::TitleText, {150.0f, 96.0f}, {0.0f, 0.0f}, true);
    marker._levelNumberText->SetRaycastTarget(false);
    marker._availableTextColor = Theme::TitleText;
    marker._disableTextColor = Theme::TitleText.WithAlpha(0.7f);
    // The offset of 66 is half the marker's 96 plus half the caption's 36, which sets the word
    // right on top of the frame.
    UiKit::MakeLabel(markerRect.GetGameObject(), "level", 26.0f, Theme::TitleText, {150.0f, 36.0f}, {0.0f, 66.0f}).SetRaycastTarget(false);
    view._playerLevelItemView = &marker;

    // The three lines have different types but share BaseUpgradeTalentContainer, so the view can
    // hold them in one list.
    view._containers = {&defaults, &specials, &levels};
}

void BuildPopupView(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    root.SetName("UpgradeTalentPopupView");
    auto& rect = root.AddComponent<Platform::RectTransform>();
    // The height matters for the pivot below: 0.2 of 560 puts the popup's lower edge 112 units
    // above the point it is placed at. A default talent reaches 90 up from its middle, so 22 units
    // stay free; a change of either size needs this sum done again.
    rect.SetSizeDelta({720.0f, 560.0f});
    // Above the talent it is placed at, clear of its button.
    rect.SetPivot({0.5f, -0.2f});
    auto& popup = root.AddComponent<UpgradeTalentPopupView>();
    auto& frame = Paint(rect, Platform::Color::White(), true);
    frame.SetSprite(UiKit::Sprite(sprites, Theme::WindowFrameSprite));
    frame.SetType(Platform::ImageType::Sliced);
    popup._title = &UiKit::MakeLabel(root, "", Theme::BodySize, Theme::BodyText, {660.0f, 80.0f}, {0.0f, 210.0f}, true);
    popup._title->GetGameObject().SetName("Title");
    popup._description = &UiKit::MakeLabel(root, "", Theme::SmallSize, Theme::MutedText, {640.0f, 90.0f}, {0.0f, 125.0f});
    popup._description->GetGameObject().SetName("Description");
    // Left empty here: the row only lays out and centres its children, and the price items are
    // named by the template key below.
    auto& prices = UiKit::MakeRect(root, "Prices", {660.0f, UpgradeRowTemplates::PriceItemHeight}, {0.0f, 30.0f});
    auto& row = prices.GetGameObject().AddComponent<Platform::HorizontalLayoutGroup>();
    row.SetSpacing(20.0f);
    row.SetChildAlignment(Platform::TextAlign::MiddleCenter);
    popup._pricesRoot = &prices;
    popup._priceItemTemplate = std::string(UpgradeRowTemplates::PriceItemKey);

    auto& section = UiKit::MakeRect(root, "BuySection", {660.0f, 170.0f}, {0.0f, -170.0f});
    popup._buySection = &section.GetGameObject();
    Platform::Button& buy = UiKit::MakeButton(sprites, section.GetGameObject(), "Buy", Core::ButtonStyle::Primary, 0.0f, {420.0f, 140.0f});
    popup._buyButton = &buy;
    // The button's own image is looked up because the popup tints it when the price is or is not
    // there.
    popup._buyButtonBackground = buy.GetGameObject().GetComponent<Platform::Image>();
    // The strip of light is a separate image, so each colour pair below has two entries, the face
    // first and the light second.
    auto& light = UiKit::MakeRect(buy.GetGameObject(), "Light", {380.0f, 14.0f}, {0.0f, 50.0f});
    popup._buyLightButtonBackground = &Paint(light, Platform::Color::White().WithAlpha(0.3f));
    // The orange face as it is while the price is there, greyed while it is not.
    popup._availableBuyButtonColor = {Platform::Color::White(), Platform::Color::White().WithAlpha(0.3f)};
    // White leaves the face's sprite as drawn, while this grey multiplies it darker; the light
    // fades from 0.3 to 0.08 along with it.
    popup._nonAvailableBuyButtonColor = {{0.55f, 0.55f, 0.55f, 1.0f}, Platform::Color::White().WithAlpha(0.08f)};
}

void BuildScreen(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    root.SetName("UpgradeTalentsScreenPanel");
    root.AddComponent<Platform::RectTransform>().Stretch();
    auto& panel = root.AddComponent<UpgradeTalentsScreenPanel>();
    // The cover, with a tiled pattern over it that the tree's scroll moves.
    auto& background = UiKit::MakeCover(root, Theme::ScreenCover, "Background");
    auto& patternRect = UiKit::MakeStretched(background.GetGameObject(), "Pattern");
    auto& pattern = Paint(patternRect, Platform::Color::White());
    pattern.SetSprite(UiKit::Sprite(sprites, Theme::LeafPatternSprite));
    pattern.SetType(Platform::ImageType::Tiled);
    pattern.SetMaterial(Platform::Material::Create("UI/ScrollSyncTiled", "TalentsBackground"));
    auto& sync = background.GetGameObject().AddComponent<ScrollSyncController>();

    auto& listRect = UiKit::MakeStretched(root, "Tree");
    // The bars' heights are cut off the stretched rect. The top one is negative because offsets
    // count upwards: a screen 1920 high leaves 1920 - 200 - 170 = 1550 for the list.
    listRect.SetOffsetMin({0.0f, ListBottom});
    listRect.SetOffsetMax({0.0f, -ListTop});
    // Catches the drags that start between the talents.
    Paint(listRect, Platform::Color{0.0f, 0.0f, 0.0f, 0.0f}, true);
    // Clips the cells to the list's rect, so those scrolled partly out do not show over the bars.
    listRect.GetGameObject().AddComponent<Platform::RectMask2D>();
    auto& list = listRect.GetGameObject().AddComponent<Platform::RecyclingListView>();
    list.SetOrientation(Platform::ListOrientation::Vertical);
    // Clamped, the tree stops dead at its ends, so the pattern that follows it does not run past
    // them either.
    list.Scroller().SetMovementType(Platform::ScrollMovement::Clamped);
    // The sync component sits on the background but listens to the list's scroller, so this link
    // can be made only once the list exists.
    sync.scrollRect = &list.Scroller();
    // The multiplier rests on the list's height and the tree's length: 7250 / 256 is about 28.3
    // tiles, the square of 5.32. A change to the bars' heights or the cells' sizes calls for a new
    // value, or the pattern slides against the talents.
    sync.scrollMultiplier = PatternScroll;
    // The drawing's texture offset runs the other way to the list's normalised position, so the
    // pattern goes with the tree without the inversion.
    sync.invertY = false;
    panel._scroller = &list;
    panel._scrollOffset = 0.7f;
    panel._cellOffset = 0.5f;

    // Stretched over the whole screen and not placed inside the list, so the list's mask does not
    // cut the popup off.
    auto& popupRoot = UiKit::MakeStretched(root, "PopupRoot");
    panel._upgradeTalentPopupViewRoot = &popupRoot;
    // Only the key is stored, so the popup's prefab need not be registered yet when the screen's
    // is.
    panel._upgradeTalentPopupViewTemplate = std::string(TalentsTemplates::PopupViewKey);
    UiKit::AddFade(panel);
}

// Keeps the first builder registered under a key and ignores later ones, so running Register again
// does not replace or double these prefabs.
void RegisterOnce(Platform::PrefabRegistry& prefabs, std::string_view key, Platform::PrefabBuilder builder) {
    if (!prefabs.IsRegistered(key)) {
        prefabs.Register(std::string(key), std::move(builder));
    }
}

} // namespace

void TalentsTemplates::Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites) {
    // The popup names a price item by key, so those row templates have to be registered along with
    // the tree's own.
    UpgradeRowTemplates::Register(prefabs, sprites);
    // The builders run later than this call and hold `sprites` as a plain pointer, so the library
    // must live as long as the registry may still build from them.
    RegisterOnce(prefabs, ScreenPanelKey, [sprites](Platform::GameObject& root) { BuildScreen(sprites, root); });
    RegisterOnce(prefabs, GroupViewKey, [sprites](Platform::GameObject& root) { BuildGroupView(sprites, root); });
    RegisterOnce(prefabs, PopupViewKey, [sprites](Platform::GameObject& root) { BuildPopupView(sprites, root); });
}

} // namespace Veltrane::App::Upgrade
