/*
 * Registers four menu prefabs whose object trees are built in code: the main screen, the top bar,
 * the tab bar and the window offering to continue a level. Register stores one builder under each
 * key, and a builder runs later on the root object it is given. Each adds its panel component to
 * the root, creates the children and points the panel's fields at them, so a piece left unassigned
 * here is one the panel cannot reach. Positions are mostly worked out from a few sizes, which have
 * to be changed together.
 */
#include "flows/scenes/MenuTemplates.h"

#include "core/widgets/ButtonAnimation.h"
#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "economy/EconomyTemplates.h"
#include "economy/RefillPlaceTypeExt.h"
#include "flows/scenes/ContinueGameWindow.h"
#include "flows/scenes/MainScreenPanel.h"
#include "flows/scenes/MainScreenTopHUDPanel.h"
#include "flows/scenes/MainScreenTopHudPanelController.h"
#include "flows/scenes/MenuTabs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

#include <map>
#include <string>
#include <utility>

namespace Veltrane::App::Scenes {

using Core::ButtonStyle;
using Core::Theme;
using Core::UiKit;

namespace {

// The player level under the top bar: the level in a badge, the bar with its figures beside it.
void BuildPlayerProgress(Platform::GameObject& root, MainScreenPanel& panel) {
    // The group hangs from the top centre of the screen, 250 down. Inside its width of 900, x runs
    // from -450 to 450.
    auto& rect = UiKit::MakeRect(root, "PlayerExperienceProgressBar", {900.0f, 110.0f});
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, -250.0f});
    Platform::GameObject& bar = rect.GetGameObject();
    auto& progress = bar.AddComponent<PlayerExperienceProgressBar>();
    panel._playerExperienceProgressBar = &progress;
    // Centred at -395 and 110 wide, the badge covers -450 to -340 and so starts at the group's
    // left edge. The progress bar covers -260 to 380, which leaves 80 between the two.
    auto& badge = UiKit::MakeRect(bar, "Badge", {110.0f, 110.0f}, {-395.0f, 0.0f});
    badge.GetGameObject().AddComponent<Platform::Image>().SetColor(Theme::Accent);
    progress._stageText =
        &UiKit::MakeLabel(badge.GetGameObject(), "1", Theme::BodySize, Theme::TitleText, {110.0f, 110.0f}, {0.0f, 0.0f}, true);
    progress._stageText->GetGameObject().SetName("StageText");
    auto& sliderRect = UiKit::MakeRect(bar, "Progress", {640.0f, 44.0f}, {60.0f, 0.0f});
    sliderRect.GetGameObject().AddComponent<Platform::Image>().SetColor(Theme::WindowEdge);
    auto& fill = UiKit::MakeStretched(sliderRect.GetGameObject(), "Fill");
    fill.GetGameObject().AddComponent<Platform::Image>().SetColor(Theme::Accent);
    auto& slider = sliderRect.GetGameObject().AddComponent<Platform::Slider>();
    slider.SetFillRect(&fill);
    // The slider only displays progress; the player must not be able to drag it.
    slider.SetInteractable(false);
    progress._progressSlider = &slider;
    progress._expCountText =
        &UiKit::MakeLabel(sliderRect.GetGameObject(), "0/0", Theme::SmallSize, Theme::TitleText, {640.0f, 44.0f}, {0.0f, 0.0f}, true);
    progress._expCountText->GetGameObject().SetName("ExpCountText");
}

void BuildMainScreen(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    root.SetName("MainScreenPanel");
    root.AddComponent<Platform::RectTransform>().Stretch();
    auto& panel = root.AddComponent<MainScreenPanel>();
    UiKit::MakeCover(root, Theme::ScreenCover, "Background");
    // The hero's preview, turned by a drag over it.
    auto& preview = UiKit::MakeRect(root, "CharacterRawImage", {540.0f, 720.0f}, {0.0f, 400.0f});
    // The picture and the rotation controller sit on the same object, so a drag over the picture
    // is what turns the hero.
    panel.CharacterRawImage = &preview.GetGameObject().AddComponent<Platform::RawImage>();
    auto& turn = preview.GetGameObject().AddComponent<Veltrane::UI3DObjectRotationController>();
    // A swipe across the picture turns the hero to the limit.
    turn.rotationSpeed = 24.0f;
    turn.maxRotationX = 20.0f;
    panel.UI3DObjectRotationController = &turn;
    UiKit::MakeLabel(root, "Mossgate", Theme::TitleSize, Theme::TitleText, {1000.0f, 120.0f}, {0.0f, -20.0f}, true)
        .GetGameObject()
        .SetName("Title");
    panel._nameText = &UiKit::MakeLabel(root, "", Theme::BodySize, Theme::TitleText, {800.0f, 80.0f}, {0.0f, -90.0f});
    panel._nameText->GetGameObject().SetName("NameText");
    panel._levelText = &UiKit::MakeLabel(root, "", 64.0f, Theme::Accent, {800.0f, 110.0f}, {0.0f, -180.0f}, true);
    panel._levelText->GetGameObject().SetName("LevelText");
    panel._playButton = &UiKit::MakeButton(sprites, root, "Play", ButtonStyle::Primary, -360.0f);
    BuildPlayerProgress(root, panel);
    UiKit::AddFade(panel);
}

// The top bar: a row of counters (each tab shows its own group of them, the row closing up around
// them), the bag, and the settings gear at the right.
void BuildTopBar(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    // Home's four counters fill the row: each holds six digits on one line.
    constexpr float Width = 1076.0f;
    constexpr float GearSize = 84.0f;
    constexpr float Gap = 6.0f;
    // One energy counter, three others and the gaps between them take 236 + 3 * 244 + 3 * 6 = 986.
    // That is exactly the row's width, 1076 - 84 - 6, so a wider counter or gap has to be paid for
    // elsewhere.
    constexpr float EnergyWidth = 236.0f;
    constexpr float CounterWidth = 244.0f;
    root.SetName("MainScreenTopHUDPanel");
    auto& rect = root.AddComponent<Platform::RectTransform>();
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetSizeDelta({Width, 120.0f});
    rect.SetAnchoredPosition({0.0f, -90.0f});
    auto& bar = root.AddComponent<MainScreenTopHUDPanel>();
    // The row gives up the gear and one gap on the right and moves left by half of that, 45. It
    // covers -538 to 448, and the gear begins at 454.
    auto& row = UiKit::MakeRect(root, "Counters", {Width - GearSize - Gap, 120.0f}, {-(GearSize + Gap) * 0.5f, 0.0f});
    auto& layout = row.GetGameObject().AddComponent<Platform::HorizontalLayoutGroup>();
    layout.SetChildAlignment(Platform::TextAlign::MiddleCenter);
    layout.SetSpacing(Gap);
    // Without forced expansion the counters keep their own widths, so when a tab shows fewer of
    // them they gather in the middle and do not spread over the row.
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    const auto places = RefillPlaceTypeExt::GetDefaultAttractorPlaceTypes();
    std::map<CurrenciesType, Platform::GameObject*> counters;
    for (CurrenciesType kind : MainScreenTopHudPanelController::TopBarCurrencies()) {
        CurrencyPanel& counter = EconomyTemplates::MakeCounter(sprites, bar, kind, places.at(kind), {0.0f, 0.0f},
                                                               kind == CurrenciesType::Energy ? EnergyWidth : CounterWidth);
        // The counter moves under the row, where the layout group places it; that is why a zero
        // position was enough when it was made.
        counter.GetTransform().SetParent(&row.GetTransform(), false);
        // The map lets the groups below refer to the same counter objects. One counter can belong
        // to several tabs, while _allElements lists each object made here.
        counters[kind] = &counter.GetGameObject();
        bar._allElements.push_back(&counter.GetGameObject());
    }
    for (MenuTabCategories tab : {MenuTabCategories::Home, MenuTabCategories::UpgradeActiveAbilities, MenuTabCategories::UpgradeTalents,
                                  MenuTabCategories::Shop, MenuTabCategories::CharacterShop}) {
        MainScreenTopHUDPanel::ElementsContainer group;
        group._tabCategory = tab;
        for (CurrenciesType kind : MainScreenTopHudPanelController::TabCurrencies(tab)) {
            // at() throws for a currency that has no counter, so whatever TabCurrencies names must
            // also be in TopBarCurrencies.
            group._elements.push_back(counters.at(kind));
        }
        bar._currenciesContainers.push_back(std::move(group));
    }
    // The centre lies at (1076 - 84) / 2 = 496, which puts the gear's right edge at 538, the edge
    // of the bar.
    auto& gearRect = UiKit::MakeRect(root, "SettingsButton", glm::vec2(GearSize), {(Width - GearSize) * 0.5f, 0.0f});
    auto& gear = gearRect.GetGameObject().AddComponent<Platform::Image>();
    gear.SetSprite(UiKit::Sprite(sprites, Theme::SettingsIcon));
    // White leaves the icon's own colours alone. If the sprite was not found, the plain image
    // takes a button colour so that the button can still be seen.
    gear.SetColor(gear.GetSprite() ? Platform::Color::White() : Theme::SecondaryButton);
    auto& settings = gearRect.GetGameObject().AddComponent<Platform::Button>();
    settings.SetTargetGraphic(&gear);
    gearRect.GetGameObject().AddComponent<Core::ButtonAnimation>();
    bar._settings = &settings;
    EconomyTemplates::MakeBag(sprites, bar, {0.0f, -120.0f});
    UiKit::AddFade(bar);
}

// The bottom bar: five tabs, each with its icon, its badge and, for the tabs a tutorial opens, a
// padlock; the selected tab loses its own borders so it reads as open towards its screen.
void BuildTabBar(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    constexpr float Height = 190.0f;
    root.SetName("MenuTabsPanel");
    auto& rect = root.AddComponent<Platform::RectTransform>();
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.SetSizeDelta({1080.0f, Height});
    // Half the height puts the bar's centre at 95, so it covers 0 to 190 and rests on the bottom
    // edge of the screen.
    rect.SetAnchoredPosition({0.0f, Height * 0.5f});
    auto& bar = root.AddComponent<MenuTabsPanel>();
    auto& back = root.AddComponent<Platform::Image>();
    back.SetColor(Theme::WindowEdge);
    struct Tab {
        MenuTabCategories category;
        const char* label;
        std::string_view icon;
        TutorialType tutorial;
    };
    // The order here is the order on screen, from left to right. The tutorial column decides
    // whether a tab gets a padlock, and the same value later tells the controller when to unlock
    // it.
    const Tab tabs[] = {{MenuTabCategories::Home, "Home", Theme::TabHomeIcon, TutorialType::None},
                        {MenuTabCategories::UpgradeActiveAbilities, "Support", Theme::TabSupportIcon, TutorialType::UpgradeSupportTutorial},
                        {MenuTabCategories::UpgradeTalents, "Talents", Theme::TabTalentsIcon, TutorialType::UpgradeTreeTutorial},
                        {MenuTabCategories::Shop, "Shop", Theme::TabShopIcon, TutorialType::None},
                        {MenuTabCategories::CharacterShop, "Hero", Theme::TabHeroIcon, TutorialType::UpgradeGunTutorial}};
    // With five tabs the step is 216. It follows the table, so another row narrows every tab.
    const float step = 1080.0f / static_cast<float>(std::size(tabs));
    // The bar's top edge, above every tab.
    auto& edge = UiKit::MakeRect(root, "TopBorder", {1080.0f, 6.0f}, {0.0f, Height * 0.5f - 3.0f});
    edge.GetGameObject().AddComponent<Platform::Image>().SetColor(Theme::Accent);
    bar._borders.push_back(&edge);
    for (size_t i = 0; i < std::size(tabs); ++i) {
        // The half step centres each tab in its share of the width: the first lies at -540 + 108 =
        // -432, the third at 0 and the fifth at 432. Each is 12 narrower than the step, which
        // leaves a gap of 12 between neighbours.
        const float x = -540.0f + step * (static_cast<float>(i) + 0.5f);
        auto& tabRect = UiKit::MakeRect(root, std::string(tabs[i].label) + "Tab", {step - 12.0f, 170.0f}, {x, 0.0f});
        Platform::GameObject& object = tabRect.GetGameObject();
        auto& tab = object.AddComponent<MenuTabButton>();
        tab._menuTabCategory = tabs[i].category;
        tab._tutorialType = tabs[i].tutorial;
        auto& tabBack = object.AddComponent<Platform::Image>();
        tabBack.SetSprite(UiKit::Sprite(sprites, Theme::WindowFrameSprite));
        tab._background = &tabBack;
        tab._button = &object.AddComponent<Platform::Button>();
        tab._icon = &UiKit::MakeIcon(sprites, object, tabs[i].icon, 78.0f, 26.0f);
        // The label takes no raycasts, so a press on the text still reaches the tab's button.
        UiKit::MakeLabel(object, tabs[i].label, 34.0f, Theme::TitleText, {step - 20.0f, 56.0f}, {0.0f, -50.0f}, true)
            .SetRaycastTarget(false);
        // Its own piece of the top edge, a lighter line that the selected tab drops.
        auto& border = UiKit::MakeRect(object, "Border", {step - 12.0f, 6.0f}, {0.0f, 82.0f});
        // Centred at 82 and 6 high, the piece covers 79 to 85 and ends level with the top of the
        // 170 high tab.
        border.GetGameObject().AddComponent<Platform::Image>().SetColor(Theme::TitleText);
        tab._borders.push_back(&border);
        // The bar's borders are every piece: a selection shows them all, then drops its own.
        bar._borders.push_back(&border);
        // Tabs without a tutorial get no lock object, and MenuTabButton::SetLockState does nothing
        // for them.
        if (tabs[i].tutorial != TutorialType::None) {
            auto& padlock = UiKit::MakeIcon(sprites, object, Theme::PadlockIcon, 64.0f, 0.0f);
            // The padlock stands 216 / 2 - 46 = 62 right of the tab's centre, beside the icon and
            // not over it.
            padlock.GetRectTransform().SetAnchoredPosition({step * 0.5f - 46.0f, -10.0f});
            padlock.GetGameObject().SetName("Lock");
            // Hidden to begin with; MenuTabsController::TrySetLock sets the real state when the
            // bar is shown.
            padlock.GetGameObject().SetActive(false);
            tab._lock = &padlock.GetGameObject();
        }
        auto& badge = UiKit::MakeIcon(sprites, object, Theme::DotSprite, 60.0f, 0.0f);
        badge.SetColor(Theme::CloseButton);
        // Neither the badge nor its text takes raycasts, so the corner they cover still presses
        // the tab.
        badge.SetRaycastTarget(false);
        badge.GetRectTransform().SetAnchoredPosition({step * 0.5f - 44.0f, 60.0f});
        badge.GetGameObject().SetName("InfoBadge");
        tab._infoText = &UiKit::MakeLabel(badge.GetGameObject(), "", 36.0f, Theme::TitleText, {60.0f, 60.0f}, {0.0f, 0.0f}, true);
        tab._infoText->SetRaycastTarget(false);
        tab._infoText->GetGameObject().SetName("InfoText");
        // The badge stays hidden until SetInfoBadgeState turns it on.
        badge.GetGameObject().SetActive(false);
        tab._infoBadge = &badge.GetGameObject();
        // The order of this list is the order in which Find and the controller's loops visit the
        // tabs.
        bar._menuTabButtons.push_back(&tab);
    }
    UiKit::AddFade(bar);
}

void BuildContinueGameWindow(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    root.SetName("ContinueGameWindow");
    root.AddComponent<Platform::RectTransform>().Stretch();
    auto& window = root.AddComponent<ContinueGameWindow>();
    constexpr glm::vec2 Size{Theme::WindowSize.x, 820.0f};
    auto& frame = UiKit::MakeWindowFrame(sprites, root, Size);
    UiKit::MakeTitle(sprites, frame, "Unfinished level");
    UiKit::MakeBodyText(frame, "Continue the level you left?", 150.0f, 160.0f);
    // Measured from the frame's centre: half the height down, 410, then up by the padding and half
    // a button, so the lower button stands one padding above the frame's bottom edge.
    const float bottom = -Size.y * 0.5f + Theme::WindowPadding + Theme::ButtonSizeWide.y * 0.5f;
    // One button height plus 30 above the Close button, which leaves a gap of 30 between two
    // buttons of the wide size.
    window._continueButton =
        &UiKit::MakeButton(sprites, frame.GetGameObject(), "Continue", ButtonStyle::Primary, bottom + Theme::ButtonSizeWide.y + 30.0f);
    window._closeButton = &UiKit::MakeButton(sprites, frame.GetGameObject(), "Close", ButtonStyle::Secondary, bottom);
    UiKit::AddFade(window);
    // The fade is given the whole window, while the pop is given only the frame inside it.
    UiKit::AddPop(window, frame);
}

// The first builder under a key stays: a key that is already taken is skipped, so calling Register
// again changes nothing and a builder registered earlier is kept.
void RegisterOnce(Platform::PrefabRegistry& prefabs, std::string_view key, Platform::PrefabBuilder builder) {
    if (!prefabs.IsRegistered(key)) {
        prefabs.Register(std::string(key), std::move(builder));
    }
}

} // namespace

// The builders capture the sprite library as a raw pointer and use it only when a prefab is built.
// The library must therefore outlive every later build from this registry, not just this call.
void MenuTemplates::Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites) {
    RegisterOnce(prefabs, MainScreenPanelKey, [sprites](Platform::GameObject& root) { BuildMainScreen(sprites, root); });
    RegisterOnce(prefabs, MainScreenTopHUDPanelKey, [sprites](Platform::GameObject& root) { BuildTopBar(sprites, root); });
    RegisterOnce(prefabs, MenuTabsPanelKey, [sprites](Platform::GameObject& root) { BuildTabBar(sprites, root); });
    RegisterOnce(prefabs, ContinueGameWindowKey, [sprites](Platform::GameObject& root) { BuildContinueGameWindow(sprites, root); });
}

} // namespace Veltrane::App::Scenes
