#include "flows/scenes/MenuTemplates.h"

#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "economy/EconomyTemplates.h"
#include "economy/RefillPlaceTypeExt.h"
#include "flows/scenes/MainScreenPanel.h"
#include "flows/scenes/MainScreenTopHUDPanel.h"
#include "flows/scenes/MainScreenTopHudPanelController.h"
#include "flows/scenes/MenuTabs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

#include <string>

namespace Veltrane::App::Scenes {

using Core::ButtonStyle;
using Core::Theme;
using Core::UiKit;

namespace {

// The player level under the top bar: the level in a badge, the bar with its figures beside it.
void BuildPlayerProgress(Platform::GameObject& root, MainScreenPanel& panel) {
    auto& rect = UiKit::MakeRect(root, "PlayerExperienceProgressBar", {900.0f, 110.0f});
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, -250.0f});
    Platform::GameObject& bar = rect.GetGameObject();
    auto& progress = bar.AddComponent<PlayerExperienceProgressBar>();
    panel._playerExperienceProgressBar = &progress;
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
    slider.SetInteractable(false);
    progress._progressSlider = &slider;
    progress._expCountText =
        &UiKit::MakeLabel(sliderRect.GetGameObject(), "0/0", Theme::SmallSize, Theme::TitleText, {640.0f, 44.0f}, {0.0f, 0.0f}, true);
    progress._expCountText->GetGameObject().SetName("ExpCountText");
}

void BuildMainScreen(Platform::GameObject& root) {
    root.SetName("MainScreenPanel");
    root.AddComponent<Platform::RectTransform>().Stretch();
    auto& panel = root.AddComponent<MainScreenPanel>();
    UiKit::MakeCover(root, Theme::ScreenCover, "Background");
    // The hero's preview, turned by a drag over it.
    auto& preview = UiKit::MakeRect(root, "CharacterRawImage", {540.0f, 720.0f}, {0.0f, 400.0f});
    panel.CharacterRawImage = &preview.GetGameObject().AddComponent<Platform::RawImage>();
    auto& turn = preview.GetGameObject().AddComponent<Veltrane::UI3DObjectRotationController>();
    // A swipe across the picture turns the hero to the limit.
    turn.rotationSpeed = 24.0f;
    turn.maxRotationX = 20.0f;
    panel.UI3DObjectRotationController = &turn;
    UiKit::MakeLabel(root, "Mossgate", Theme::TitleSize, Theme::TitleText, {1000.0f, 120.0f}, {0.0f, -20.0f}, true)
        .GetGameObject()
        .SetName("Title");
    panel._levelText = &UiKit::MakeLabel(root, "", 64.0f, Theme::Accent, {800.0f, 110.0f}, {0.0f, -180.0f}, true);
    panel._levelText->GetGameObject().SetName("LevelText");
    panel._playButton = &UiKit::MakeButton(root, "Play", ButtonStyle::Primary, -360.0f);
    BuildPlayerProgress(root, panel);
    UiKit::AddFade(panel);
}

void BuildTopBar(Platform::GameObject& root) {
    root.SetName("MainScreenTopHUDPanel");
    auto& rect = root.AddComponent<Platform::RectTransform>();
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetSizeDelta({1060.0f, 120.0f});
    rect.SetAnchoredPosition({0.0f, -90.0f});
    auto& bar = root.AddComponent<MainScreenTopHUDPanel>();
    const auto kinds = MainScreenTopHudPanelController::TopBarCurrencies();
    const auto places = RefillPlaceTypeExt::GetDefaultAttractorPlaceTypes();
    const float step = 1060.0f / static_cast<float>(kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) {
        const float x = -530.0f + step * (static_cast<float>(i) + 0.5f);
        EconomyTemplates::MakeCounter(bar, kinds[i], places.at(kinds[i]), {x, 0.0f}, step - 16.0f);
    }
    EconomyTemplates::MakeBag(bar, {0.0f, -120.0f});
    UiKit::AddFade(bar);
}

// The bottom bar: five tabs, the shop's with its badge.
void BuildTabBar(Platform::GameObject& root) {
    root.SetName("MenuTabsPanel");
    auto& rect = root.AddComponent<Platform::RectTransform>();
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.SetSizeDelta({1080.0f, 190.0f});
    rect.SetAnchoredPosition({0.0f, 95.0f});
    auto& bar = root.AddComponent<MenuTabsPanel>();
    auto& back = root.AddComponent<Platform::Image>();
    back.SetColor(Theme::WindowEdge);
    struct Tab {
        MenuTabCategories category;
        const char* label;
    };
    const Tab tabs[] = {{MenuTabCategories::Shop, "Shop"},
                        {MenuTabCategories::UpgradeActiveAbilities, "Skills"},
                        {MenuTabCategories::Home, "Home"},
                        {MenuTabCategories::UpgradeTalents, "Talents"},
                        {MenuTabCategories::CharacterShop, "Hero"}};
    const float step = 1080.0f / static_cast<float>(std::size(tabs));
    for (size_t i = 0; i < std::size(tabs); ++i) {
        const float x = -540.0f + step * (static_cast<float>(i) + 0.5f);
        auto& tabRect = UiKit::MakeRect(root, std::string(tabs[i].label) + "Tab", {step - 12.0f, 170.0f}, {x, 0.0f});
        auto& tab = tabRect.GetGameObject().AddComponent<MenuTabButton>();
        tab._menuTabCategory = tabs[i].category;
        auto& tabBack = tabRect.GetGameObject().AddComponent<Platform::Image>();
        tabBack.SetSprite(UiKit::Sprite(Theme::WindowFrameSprite));
        tab._background = &tabBack;
        tab._button = &tabRect.GetGameObject().AddComponent<Platform::Button>();
        tab._icon = &UiKit::MakeIcon(tabRect.GetGameObject(), Theme::DotSprite, 54.0f, 30.0f);
        UiKit::MakeLabel(tabRect.GetGameObject(), tabs[i].label, 38.0f, Theme::TitleText, {step - 20.0f, 60.0f}, {0.0f, -40.0f}, true)
            .SetRaycastTarget(false);
        auto& badge = UiKit::MakeIcon(tabRect.GetGameObject(), Theme::DotSprite, 60.0f, 0.0f);
        badge.SetColor(Theme::CloseButton);
        badge.SetRaycastTarget(false);
        badge.GetRectTransform().SetAnchoredPosition({step * 0.5f - 44.0f, 60.0f});
        badge.GetGameObject().SetName("InfoBadge");
        tab._infoText = &UiKit::MakeLabel(badge.GetGameObject(), "", 36.0f, Theme::TitleText, {60.0f, 60.0f}, {0.0f, 0.0f}, true);
        tab._infoText->SetRaycastTarget(false);
        badge.GetGameObject().SetActive(false);
        tab._infoBadge = &badge.GetGameObject();
        bar._menuTabButtons.push_back(&tab);
    }
    UiKit::AddFade(bar);
}

void RegisterOnce(Platform::PrefabRegistry& prefabs, std::string_view key, void (*builder)(Platform::GameObject&)) {
    if (!prefabs.IsRegistered(key)) {
        prefabs.Register(std::string(key), builder);
    }
}

} // namespace

void MenuTemplates::Register(Platform::PrefabRegistry& prefabs) {
    RegisterOnce(prefabs, MainScreenPanelKey, BuildMainScreen);
    RegisterOnce(prefabs, MainScreenTopHUDPanelKey, BuildTopBar);
    RegisterOnce(prefabs, MenuTabsPanelKey, BuildTabBar);
}

} // namespace Veltrane::App::Scenes
