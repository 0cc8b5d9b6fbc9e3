/*
 * Builds the support tab's screen, its ability cell and its grade window in code, as prefabs under
 * string keys. Each builder fills the root object it is given, adds the view component and stores
 * the children in the view's fields, so a child that is replaced or left out has to keep its field
 * in step. Register connects the builders to the registry and has to run before anything is
 * instantiated by these keys. Positions are offsets from the parent's centre unless anchors say
 * otherwise, with y upward.
 */
#include "meta/upgrade/UpgradeSupportTemplates.h"

#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "meta/upgrade/UpgradeRowTemplates.h"
#include "meta/upgrade/UpgradeSupportAbilityItem.h"
#include "meta/upgrade/UpgradeSupportAbilityWindow.h"
#include "meta/upgrade/UpgradeSupportScreenPanel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

#include <string>

namespace Veltrane::App::Upgrade {

using Core::ButtonStyle;
using Core::Theme;
using Core::UiKit;

namespace {

constexpr Platform::Color CellBody{0.16f, 0.26f, 0.16f, 1.0f};
constexpr Platform::Color CellEdge{0.35f, 0.55f, 0.28f, 1.0f};
constexpr Platform::Color PointColour{0.55f, 0.78f, 0.31f, 1.0f};
// Black at 0.55 lets 45 per cent of the cell through, so a locked cell stays readable.
constexpr Platform::Color LockShade{0.0f, 0.0f, 0.0f, 0.55f};

Platform::Image& Flat(Platform::GameObject& parent, std::string name, glm::vec2 size, glm::vec2 at, const Platform::Color& colour) {
    auto& rect = UiKit::MakeRect(parent, std::move(name), size, at);
    auto& image = rect.GetGameObject().AddComponent<Platform::Image>();
    image.SetColor(colour);
    // Decoration takes no part in hit tests, so presses go to the graphics that belong to a
    // button.
    image.SetRaycastTarget(false);
    return image;
}

void BuildScreen(Platform::GameObject& root) {
    root.SetName("UpgradeSupportScreenPanel");
    root.AddComponent<Platform::RectTransform>().Stretch();
    auto& panel = root.AddComponent<UpgradeSupportScreenPanel>();
    UiKit::MakeCover(root, Theme::ScreenCover, "Background");
    UiKit::MakeLabel(root, "Support", Theme::TitleSize, Theme::TitleText, {900.0f, 110.0f}, {0.0f, 700.0f}, true);
    auto& preview = UiKit::MakeRect(root, "CharacterRawImage", {360.0f, 480.0f}, {0.0f, 430.0f});
    panel.CharacterRawImage = &preview.GetGameObject().AddComponent<Platform::RawImage>();
    panel.CharacterRawImage->SetRaycastTarget(false);
    auto& cells = UiKit::MakeRect(root, "Root", {1000.0f, 1060.0f}, {-0.0f, -360.0f});
    auto& grid = cells.GetGameObject().AddComponent<Platform::GridLayoutGroup>();
    // Two columns take 2 x 480 + 24 = 984 of the root's 1000 units. Four rows take 4 x 240 + 3 x
    // 22 = 1026 of its 1060, so eight cells fit and a fifth row would run over.
    grid.SetCellSize({480.0f, 240.0f});
    grid.SetSpacing({24.0f, 22.0f});
    grid.SetConstraint(Platform::GridConstraint::FixedColumnCount);
    grid.SetConstraintCount(2);
    grid.SetChildAlignment(Platform::TextAlign::UpperCenter);
    // The controller parents the cells here; left unset, they would land under the panel itself,
    // outside the grid.
    panel._root = &cells;
    UiKit::AddFade(panel);
}

void BuildCell(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    root.SetName("UpgradeSupportAbilityItemView");
    root.AddComponent<Platform::RectTransform>().SetSizeDelta({480.0f, 240.0f});
    auto& view = root.AddComponent<UpgradeSupportAbilityItemView>();
    auto& body = root.AddComponent<Platform::Image>();
    body.SetSprite(UiKit::Sprite(sprites, Theme::ToastSprite));
    body.SetColor(CellBody);
    auto& button = root.AddComponent<Platform::Button>();
    button.SetTargetGraphic(&body);
    view._button = &button;
    // Half the cell's height is 120, so a strip 6 high centred at -117 lies along the bottom edge,
    // from -120 to -114.
    Flat(root, "Edge", {480.0f, 6.0f}, {0.0f, -117.0f}, CellEdge);
    view._icon = &UiKit::MakeIcon(sprites, root, "", 130.0f, 20.0f);
    // At x -150 and 130 wide the icon ends at -85; the name's box starts at 80 - 135 = -55, which
    // leaves 30 units between them.
    view._icon->GetRectTransform().SetAnchoredPosition({-150.0f, 24.0f});
    // 34 keeps the longest name ("Hyper attack") on one line.
    Platform::Text& name = UiKit::MakeLabel(root, "", 34.0f, Theme::TitleText, {270.0f, 70.0f}, {80.0f, 60.0f}, true);
    name.SetAlignment(Platform::TextAlign::MiddleLeft);
    view._abilityNameText = &name;
    Platform::Text& level = UiKit::MakeLabel(root, "0", 44.0f, Theme::Accent, {200.0f, 64.0f}, {80.0f, -2.0f}, true);
    level.SetAlignment(Platform::TextAlign::MiddleLeft);
    view._abilityLevelText = &level;
    for (int i = 0; i < UpgradeSupportTemplates::CellPoints; ++i) {
        // Dots step by 44 and are 30 wide, so 14 stay free between them: x is -190, -146 and -102
        // for the first three.
        auto& point = Flat(root, "BoughtPoint", {30.0f, 30.0f}, {-190.0f + 44.0f * static_cast<float>(i), -82.0f}, PointColour);
        point.SetSprite(UiKit::Sprite(sprites, Theme::DotSprite));
        // A faint slot shares each dot's place and is not kept in the view, so it still marks the
        // place when the coloured dot is switched off.
        Flat(root, "PointSlot", {30.0f, 30.0f}, {-190.0f + 44.0f * static_cast<float>(i), -82.0f}, {1.0f, 1.0f, 1.0f, 0.12f})
            .SetSprite(UiKit::Sprite(sprites, Theme::DotSprite));
        view._boughtPoints.emplace_back(point);
    }
    // The bought badge: a small star by the count.
    auto& badge = Flat(root, "Badge", {44.0f, 44.0f}, {200.0f, -80.0f}, Theme::Accent);
    badge.SetSprite(UiKit::Sprite(sprites, Theme::DotSprite));
    view._badge = &badge.GetGameObject();
    // Centred at 212, 92 with a half size of 30, the badge reaches 242, 122 and so pokes 2 units
    // out of the cell's top right corner.
    auto& upgrade = Flat(root, "UpgradeBadge", {60.0f, 60.0f}, {212.0f, 92.0f}, Theme::CloseButton);
    upgrade.SetSprite(UiKit::Sprite(sprites, Theme::DotSprite));
    UiKit::MakeLabel(upgrade.GetGameObject(), "!", 42.0f, Theme::ButtonText, {60.0f, 60.0f}, {0.0f, 2.0f}, true);
    view._upgradeBadge = &upgrade.GetGameObject();
    // Covers the whole cell and is added after the other parts, so sibling order draws it over
    // them; the lock icon comes later still and stays unshaded.
    auto& mask = Flat(root, "LockMask", {480.0f, 240.0f}, {0.0f, 0.0f}, LockShade);
    view._lockMask = &mask.GetGameObject();
    // Right of the name and count, so a locked cell still reads.
    auto& lock = UiKit::MakeIcon(sprites, root, Theme::InfoIcon, 90.0f, 0.0f);
    lock.GetRectTransform().SetAnchoredPosition({180.0f, -20.0f});
    lock.GetGameObject().SetName("Lock");
    view._lock = &lock.GetGameObject();
    // A new cell starts plain; the controller passes the real state right after making it and
    // again with each redraw.
    view._lockMask->SetActive(false);
    view._lock->SetActive(false);
    view._badge->SetActive(false);
    view._upgradeBadge->SetActive(false);
}

void BuildWindow(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    root.SetName("UpgradeSupportAbilityWindow");
    root.AddComponent<Platform::RectTransform>().Stretch();
    auto& window = root.AddComponent<UpgradeSupportAbilityWindow>();
    auto& frame = UiKit::MakeWindowFrame(sprites, root, {920.0f, 1640.0f});
    window._popupRoot = &frame;
    Platform::GameObject& f = frame.GetGameObject();
    // The frame is filled from the top down: this band ends at 435, parameters run from 350 to
    // 150, grades from 140 to -500, prices from -515 to -605, buttons from -615 to -765. Making
    // one block taller means moving those below it.
    window._popupBackground = &Flat(f, "PopupBackground", {880.0f, 330.0f}, {0.0f, 600.0f}, Theme::TitleBand);
    window._popupBackgroundLight = &Flat(f, "PopupBackgroundLight", {880.0f, 12.0f}, {0.0f, 430.0f}, Theme::Accent);
    window._iconBgGlow = &Flat(f, "IconGlow", {230.0f, 230.0f}, {-290.0f, 600.0f}, Theme::Accent);
    window._iconBgGlow->SetSprite(UiKit::Sprite(sprites, Theme::DotSprite));
    window._iconBg = &Flat(f, "IconBg", {190.0f, 190.0f}, {-290.0f, 600.0f}, Theme::WindowEdge);
    window._iconBg->SetSprite(UiKit::Sprite(sprites, Theme::DotSprite));
    window._icon = &UiKit::MakeIcon(sprites, f, "", 150.0f, 600.0f);
    window._icon->GetRectTransform().SetAnchoredPosition({-290.0f, 600.0f});
    Platform::Text& title = UiKit::MakeLabel(f, "", 56.0f, Theme::TitleText, {520.0f, 80.0f}, {120.0f, 680.0f}, true);
    title.SetAlignment(Platform::TextAlign::MiddleLeft);
    window._title = &title;
    Platform::Text& rare = UiKit::MakeLabel(f, "", 34.0f, Theme::Accent, {520.0f, 50.0f}, {120.0f, 620.0f}, true);
    rare.SetAlignment(Platform::TextAlign::MiddleLeft);
    window._rareText = &rare;
    Platform::Text& description = UiKit::MakeLabel(f, "", 30.0f, Theme::TitleText, {520.0f, 130.0f}, {120.0f, 530.0f});
    description.SetAlignment(Platform::TextAlign::UpperLeft);
    description.SetWrapping(true);
    window._description = &description;
    // The experience block.
    window._abilityGrade = &UiKit::MakeLabel(f, "1", 40.0f, Theme::BodyText, {90.0f, 60.0f}, {-380.0f, 390.0f}, true);
    auto& bar = UiKit::MakeRect(f, "ExperienceSlider", {560.0f, 30.0f}, {0.0f, 390.0f});
    auto& back = bar.GetGameObject().AddComponent<Platform::Image>();
    back.SetColor(Theme::MutedText);
    auto& fillRect = UiKit::MakeStretched(bar.GetGameObject(), "Fill");
    auto& fill = fillRect.GetGameObject().AddComponent<Platform::Image>();
    fill.SetColor(Theme::Accent);
    fill.SetRaycastTarget(false);
    auto& slider = bar.GetGameObject().AddComponent<Platform::Slider>();
    // The slider drives the fill's extent from its value, so Fill is stretched over the bar and
    // not sized by hand.
    slider.SetFillRect(&fill.GetRectTransform());
    // Display only: the player cannot drag the experience.
    slider.SetInteractable(false);
    window._experienceProgressSlider = &slider;
    window._abilityExperienceProgressTMP = &UiKit::MakeLabel(f, "0/1", 32.0f, Theme::BodyText, {160.0f, 60.0f}, {370.0f, 390.0f}, true);
    // The parameter lines.
    auto& parameters = UiKit::MakeRect(f, "Parameters", {UpgradeRowTemplates::ParameterItemWidth, 200.0f}, {0.0f, 250.0f});
    auto& parameterList = parameters.GetGameObject().AddComponent<Platform::VerticalLayoutGroup>();
    parameterList.SetSpacing(4.0f);
    parameterList.SetChildAlignment(Platform::TextAlign::UpperCenter);
    parameterList.SetChildForceExpandHeight(false);
    // Rows keep the height of their own template; the group only stacks them.
    parameterList.SetChildControlHeight(false);
    window._parametersRoot = &parameters;
    // The grades, in a list scrolled to the last bought.
    auto& viewport = UiKit::MakeRect(f, "Grades", {UpgradeRowTemplates::GradeItemWidth + 20.0f, 640.0f}, {0.0f, -180.0f});
    // Cuts off rows outside the viewport, which is 20 wider than a row and so leaves 10 on each
    // side.
    viewport.GetGameObject().AddComponent<Platform::RectMask2D>();
    auto& content = UiKit::MakeRect(viewport.GetGameObject(), "Content", {UpgradeRowTemplates::GradeItemWidth, 0.0f});
    // Anchor and pivot at the top centre make the list grow downward from the viewport's top edge
    // as rows are added.
    content.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    content.SetAnchoredPosition({0.0f, 0.0f});
    auto& rows = content.GetGameObject().AddComponent<Platform::VerticalLayoutGroup>();
    rows.SetSpacing(18.0f);
    rows.SetChildAlignment(Platform::TextAlign::UpperCenter);
    rows.SetChildForceExpandHeight(false);
    rows.SetChildControlHeight(false);
    auto& fit = content.GetGameObject().AddComponent<Platform::ContentSizeFitter>();
    // Content starts with height 0 and takes its height from its rows: three rows of height 100
    // with two gaps of 18 would give 336. Without this the scroll view would have nothing to
    // scroll.
    fit.SetVerticalFit(Platform::FitMode::PreferredSize);
    auto& scroll = viewport.GetGameObject().AddComponent<Platform::ScrollRect>();
    scroll.SetViewport(&viewport);
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    scroll.SetMovementType(Platform::ScrollMovement::Clamped);
    window._scrollRect = &scroll;
    window._root = &content;
    // The prices over the buy button, or the badge when every grade is bought.
    auto& prices = UiKit::MakeRect(f, "Prices", {760.0f, 90.0f}, {0.0f, -560.0f});
    auto& priceList = prices.GetGameObject().AddComponent<Platform::HorizontalLayoutGroup>();
    priceList.SetSpacing(20.0f);
    priceList.SetChildAlignment(Platform::TextAlign::MiddleCenter);
    priceList.SetChildForceExpandWidth(false);
    priceList.SetChildControlWidth(false);
    window._pricesRoot = &prices;
    auto& buttons = UiKit::MakeRect(f, "ButtonsContainer", {600.0f, 150.0f}, {0.0f, -690.0f});
    Platform::Button& buy = UiKit::MakeButton(sprites, buttons.GetGameObject(), "Upgrade", ButtonStyle::Primary, 0.0f, {560.0f, 140.0f});
    window._buyButton = &buy;
    window._buyButtonBackground = buy.GetComponent<Platform::Image>();
    window._buyLightButtonBackground = &Flat(buy.GetGameObject(), "Light", {520.0f, 10.0f}, {0.0f, 52.0f}, {1.0f, 1.0f, 1.0f, 0.4f});
    window.ButtonsContainer = &buttons.GetGameObject();
    auto& badge = UiKit::MakeLabel(f, "MAX LEVEL", 56.0f, Theme::TitleBand, {600.0f, 120.0f}, {0.0f, -660.0f}, true);
    badge.GetGameObject().SetName("MaxLevelBadge");
    // The badge lies over the buttons' place (-600 to -720 against -615 to -765), so the two are
    // meant to be shown in turn; a new window starts with the buttons.
    badge.GetGameObject().SetActive(false);
    window.MaxLevelBadge = &badge.GetGameObject();
    window._closeButton = &UiKit::MakeCloseButton(sprites, frame);
    window._closeText = window._closeButton->GetGameObject().GetComponentInChildren<Platform::Text>();
    UiKit::AddFade(window);
    UiKit::AddPop(window, frame);
}

void RegisterOnce(Platform::PrefabRegistry& prefabs, std::string_view key, Platform::PrefabBuilder builder) {
    // A key already taken is left alone, so registering again changes nothing and a template put
    // in earlier under the same key wins.
    if (!prefabs.IsRegistered(key)) {
        prefabs.Register(std::string(key), std::move(builder));
    }
}

} // namespace

void UpgradeSupportTemplates::Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites) {
    UpgradeRowTemplates::Register(prefabs, sprites);
    RegisterOnce(prefabs, UpgradeSupportScreenPanel::TemplateKey, BuildScreen);
    // The builder runs later, at instantiation, and holds the raw sprites pointer, so the library
    // has to live as long as cells and windows may still be built.
    RegisterOnce(prefabs, ItemViewKey, [sprites](Platform::GameObject& root) { BuildCell(sprites, root); });
    RegisterOnce(prefabs, WindowKey, [sprites](Platform::GameObject& root) { BuildWindow(sprites, root); });
}

} // namespace Veltrane::App::Upgrade
