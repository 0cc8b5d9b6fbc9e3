/*
 * Builds the economy's UI in code: two window prefabs, and the counters and bag of a currency bar.
 * Register stores builder functions under string keys, and a builder fills the root object it is
 * given with a RectTransform, the window component and the children. MakeCounter and MakeBag
 * instead add children to an existing CurrenciesPanel at once. Either way the finished widgets are
 * written into the components' public references, through which EnergyBar and
 * GetEnergyWindowController reach them.
 */
#include "economy/EconomyTemplates.h"

#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "economy/CurrenciesPanel.h"
#include "economy/EnergyBar.h"
#include "economy/GetEnergyWindow.h"
#include "economy/RefillWindow.h"
#include "platform/base/EnumInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace Veltrane::App {

using Core::ButtonStyle;
using Core::Theme;
using Core::UiKit;

namespace {

// The tallest part inside a counter is the 80-high count label, so a height below that would let
// the label stand out over the background.
constexpr float CounterHeight = 96.0f;

// A kind without a text gives just the folder part, "Icons/Currencies/".
std::string IconKey(CurrenciesType kind) { return "Icons/Currencies/" + std::string(Platform::Enums::TextOf(kind).value_or("")); }

// GetEnergyWindowController subscribes to the three buttons through the window's references and
// skips a null one, so a button not assigned here would show but do nothing.
void BuildGetEnergyWindow(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    root.SetName("GetEnergyWindow");
    root.AddComponent<Platform::RectTransform>().Stretch();
    auto& window = root.AddComponent<GetEnergyWindow>();
    auto& frame = UiKit::MakeWindowFrame(sprites, root, {880.0f, 900.0f});
    UiKit::MakeTitle(sprites, frame, "Energy");
    UiKit::MakeIcon(sprites, frame.GetGameObject(), IconKey(CurrenciesType::Energy), 170.0f, 190.0f);
    // Literal text, as is the price on the purchase button: unlike the two count labels, neither
    // is rewritten by Initialize. The 30 minutes equal DefaultRestoreTimeSec (1800 / 60).
    UiKit::MakeBodyText(frame, "Each level costs one energy.\nOne comes back every 30 minutes.", 30.0f, 140.0f);
    Platform::Button& ad = UiKit::MakeButton(sprites, frame.GetGameObject(), "Watch ad", ButtonStyle::Secondary, -130.0f, {600.0f, 130.0f});
    window.AdButton = &ad;
    // "x1" here and "x10" below stand until Initialize writes the counts the controller passes.
    window.CountPerAdText =
        &UiKit::MakeLabel(ad.GetGameObject(), "x1", Theme::ButtonSize, Theme::ButtonText, {120.0f, 100.0f}, {230.0f, 6.0f}, true);
    Platform::Button& buy =
        UiKit::MakeButton(sprites, frame.GetGameObject(), "100 diamonds", ButtonStyle::Primary, -300.0f, {600.0f, 130.0f});
    window.PurchaseButton = &buy;
    window.CountPerPurchaseText =
        &UiKit::MakeLabel(buy.GetGameObject(), "x10", Theme::ButtonSize, Theme::ButtonText, {120.0f, 100.0f}, {230.0f, 6.0f}, true);
    window.CloseButton = &UiKit::MakeCloseButton(sprites, frame);
    UiKit::AddFade(window);
    UiKit::AddPop(window, frame);
}

// Takes no sprites, because it makes no frame or buttons: the window is a stretched root with one
// 120 by 120 rect for the spawn positions.
void BuildRefillWindow(Platform::GameObject& root) {
    root.SetName("RefillWindow");
    root.AddComponent<Platform::RectTransform>().Stretch();
    auto& window = root.AddComponent<RefillWindow>();
    // The icons leave from the middle of the screen.
    window._spawnPositionsRoot = &UiKit::MakeRect(root, "SpawnPositions", {120.0f, 120.0f}, {0.0f, 0.0f});
}

} // namespace

// A repeated call changes nothing, and a prefab registered earlier under the same key wins. The
// builder keeps the plain `sprites` pointer, so the library must live as long as the prefab can be
// built.
void EconomyTemplates::Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites) {
    if (!prefabs.IsRegistered(GetEnergyWindowKey)) {
        prefabs.Register(std::string(GetEnergyWindowKey), [sprites](Platform::GameObject& root) { BuildGetEnergyWindow(sprites, root); });
    }
    if (!prefabs.IsRegistered(RefillWindowKey)) {
        prefabs.Register(std::string(RefillWindowKey), BuildRefillWindow);
    }
}

// Adds the background, the panel component with its texts, the icon with its attractor and the "+"
// button, then enters the counter in the bar's list. EnergyBar derives from CurrencyPanel, so the
// steps after the branch treat both kinds through the base pointer.
CurrencyPanel& EconomyTemplates::MakeCounter(Platform::SpriteLibrary* sprites, CurrenciesPanel& bar, CurrenciesType kind,
                                             AttractorPlaceType place, glm::vec2 position, float width) {
    const glm::vec2 CounterSize{width, CounterHeight};
    const std::string name = std::string(Platform::Enums::TextOf(kind).value_or("currency")) + "_counter";
    auto& rect = UiKit::MakeRect(bar.GetGameObject(), name, CounterSize, position);
    Platform::GameObject& object = rect.GetGameObject();
    auto& back = object.AddComponent<Platform::Image>();
    back.SetColor(Theme::ToastBody);
    back.SetRaycastTarget(false);
    CurrencyPanel* counter = nullptr;
    Platform::Text* count = nullptr;
    // The icon at the left, the "+" at the right, the count on one line between them: a narrow
    // counter (the menu's bar holds four) takes a smaller size so that six digits still fit.
    constexpr float Pad = 4.0f;
    constexpr float IconSize = 60.0f;
    constexpr float AddSize = 56.0f;
    // The label takes what the icon, the button, the pads and two gaps of 2 leave, which is width
    // - 128. At width 300 the edges are -84 and 88, so the label is 172 wide and centred at x = 2,
    // off the middle because the icon is wider than the button.
    const float labelLeft = -width * 0.5f + Pad + IconSize + 2.0f;
    const float labelRight = width * 0.5f - Pad - AddSize - 2.0f;
    const glm::vec2 labelSize{labelRight - labelLeft, 80.0f};
    const float labelX = (labelLeft + labelRight) * 0.5f;
    // True for counters narrower than 278 (278 - 128 = 150).
    const bool narrow = labelSize.x < 150.0f;
    if (kind == CurrenciesType::Energy) {
        auto& energy = object.AddComponent<EnergyBar>();
        // Both energy texts start empty, since EnergyBar::UpdateUI fills them on its first pass.
        // It writes _livesText, so the base class's _countText is not set here.
        count = &UiKit::MakeLabel(object, "", narrow ? 36.0f : 40.0f, Theme::TitleText, {labelSize.x, 52.0f}, {labelX, 14.0f}, true);
        energy._livesText = count;
        energy._timerText =
            &UiKit::MakeLabel(object, "", narrow ? 26.0f : 30.0f, Theme::Accent, {labelSize.x, 38.0f}, {labelX, -26.0f}, true);
        energy._timerText->SetWrapping(false);
        counter = &energy;
    } else {
        counter = &object.AddComponent<CurrencyPanel>();
        count = &UiKit::MakeLabel(object, "0", narrow ? 26.0f : 32.0f, Theme::TitleText, labelSize, {labelX, 0.0f}, true);
        counter->_countText = count;
    }
    count->SetWrapping(false);
    counter->_currenciesType = kind;
    auto& icon = UiKit::MakeIcon(sprites, object, IconKey(kind), IconSize, 0.0f);
    // Half the icon's size is added because the position is that of its centre: at width 300, -150
    // + 4 + 30 = -116. The button mirrors this at 150 - 4 - 28 = 118.
    icon.GetRectTransform().SetAnchoredPosition({-CounterSize.x * 0.5f + Pad + IconSize * 0.5f, 0.0f});
    auto& attractor = icon.GetGameObject().AddComponent<RefillingAttractor>();
    attractor._place = place;
    counter->_refillingAttractor = &attractor;
    // A plain counter's fly-in counts on its own text; the energy bar's count is its "n/max".
    attractor._counter = kind == CurrenciesType::Energy ? nullptr : count;
    Platform::Button& add = UiKit::MakeButton(sprites, object, "+", ButtonStyle::Primary, 0.0f, {AddSize, AddSize});
    add.GetComponent<Platform::RectTransform>()->SetAnchoredPosition({CounterSize.x * 0.5f - Pad - AddSize * 0.5f, 0.0f});
    add.GetGameObject().SetName("AddButton");
    counter->_addButton = &add;
    UiKit::AddFade(*counter);
    bar.CurrencyPanels.emplace_back(counter);
    return *counter;
}

// The bar gets its reference before the object is made inactive, so it can still reach the
// attractor and show the bag later.
void EconomyTemplates::MakeBag(Platform::SpriteLibrary* sprites, CurrenciesPanel& bar, glm::vec2 position) {
    auto& rect = UiKit::MakeRect(bar.GetGameObject(), "Bag", {110.0f, 110.0f}, position);
    auto& image = rect.GetGameObject().AddComponent<Platform::Image>();
    image.SetSprite(UiKit::Sprite(sprites, Theme::DotSprite));
    image.SetColor(Theme::Accent);
    image.SetRaycastTarget(false);
    bar.BagRefillingAttractor_ = &rect.GetGameObject().AddComponent<BagRefillingAttractor>();
    rect.GetGameObject().SetActive(false);
}

} // namespace Veltrane::App
