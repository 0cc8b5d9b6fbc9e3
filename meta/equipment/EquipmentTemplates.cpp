#include "meta/equipment/EquipmentTemplates.h"

#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "economy/InGameCurrencyRewardItem.h"
#include "meta/equipment/EquipmentSelectorItem.h"
#include "meta/equipment/EquipmentState.h"
#include "meta/equipment/EquipmentUpgradeResetWindow.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace Veltrane::App::Equipment {

using Core::ButtonStyle;
using Core::Theme;
using Core::UiKit;

namespace {

constexpr glm::vec2 CellSize{230.0f, 290.0f};
constexpr int CellPoints = 8;
constexpr Platform::Color Locked{0.35f, 0.35f, 0.35f, 1.0f};

Platform::Image& Fill(Platform::RectTransform& rect, const Platform::Color& color, std::string_view sprite = Theme::WindowFrameSprite) {
    auto& image = rect.GetGameObject().AddComponent<Platform::Image>();
    image.SetSprite(UiKit::Sprite(sprite));
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// One look of a cell: the icon on its coloured plate, the name under it; a locked look greys the
// plate and adds a lock.
void BuildState(Platform::GameObject& cell, EquipmentSelectorItem& item, EquipmentItemsStatesType type) {
    const std::string name = "State_" + std::string(Platform::Enums::NameOf(type).value_or("state"));
    auto& root = UiKit::MakeStretched(cell, name);
    auto& state = root.GetGameObject().AddComponent<EquipmentState>();
    state.EquipmentItemsStatesType = type;
    auto& plate = UiKit::MakeRect(root.GetGameObject(), "Bg", {CellSize.x - 20.0f, CellSize.y - 70.0f}, {0.0f, 25.0f});
    state.Bg = &Fill(plate, Theme::WindowEdge);
    auto& glow = UiKit::MakeRect(plate.GetGameObject(), "Glow", {150.0f, 150.0f}, {0.0f, 10.0f});
    state.Glow = &Fill(glow, Theme::Accent, Theme::DotSprite);
    auto& gradient = UiKit::MakeRect(plate.GetGameObject(), "Gradient", {CellSize.x - 40.0f, 40.0f}, {0.0f, -80.0f});
    state.Gradient = &Fill(gradient, Theme::TitleBand, Theme::TitleBandSprite);
    state.Icon = &UiKit::MakeIcon(plate.GetGameObject(), "", 130.0f, 10.0f);
    state.Icon.Get()->GetGameObject().SetName("Icon");
    state.EquipmentName = &UiKit::MakeLabel(root.GetGameObject(), "", 30.0f, Theme::TitleText, {CellSize.x - 10.0f, 50.0f},
                                            {0.0f, -CellSize.y * 0.5f + 28.0f}, true);
    if (type == EquipmentItemsStatesType::Lock) {
        state.Icon.Get()->SetColor(Locked);
        UiKit::MakeLabel(plate.GetGameObject(), "Locked", 26.0f, Theme::TitleText, {150.0f, 40.0f}, {0.0f, 75.0f}, true);
    }
    if (type == EquipmentItemsStatesType::Applied) {
        UiKit::MakeLabel(plate.GetGameObject(), "In use", 26.0f, Theme::Accent, {150.0f, 40.0f}, {0.0f, 75.0f}, true);
    }
    item.EquipmentStates.emplace_back(&state);
}

void BuildSelectorItem(Platform::GameObject& root, EquipmentSelectorItem& item) {
    auto& rect = root.AddComponent<Platform::RectTransform>();
    rect.SetSizeDelta(CellSize);
    item.RectTransform = &rect;
    auto& back = root.AddComponent<Platform::Image>();
    back.SetSprite(UiKit::Sprite(Theme::WindowFrameSprite));
    back.SetColor(Theme::ToastBody);
    item.Button = &root.AddComponent<Platform::Button>();
    auto& selecting = UiKit::MakeStretched(root, "SelectingBackground");
    Fill(selecting, Theme::Accent).SetColor(Theme::Accent.WithAlpha(0.45f));
    item.SelectingBackground = &selecting.GetGameObject();
    BuildState(root, item, EquipmentItemsStatesType::Applied);
    BuildState(root, item, EquipmentItemsStatesType::NotApplied);
    BuildState(root, item, EquipmentItemsStatesType::Lock);
    // The level badge in the top-left corner, the bought points along the top edge.
    auto& badge = UiKit::MakeRect(root, "Badge", {70.0f, 70.0f}, {-CellSize.x * 0.5f + 34.0f, CellSize.y * 0.5f - 34.0f});
    Fill(badge, Theme::PrimaryButton, Theme::DotSprite);
    item.Badge = &badge.GetGameObject();
    item.LevelText = &UiKit::MakeLabel(root, "0", 32.0f, Theme::TitleText, {70.0f, 60.0f},
                                       {-CellSize.x * 0.5f + 34.0f, CellSize.y * 0.5f - 34.0f}, true);
    item.LevelText.Get()->GetGameObject().SetName("LevelText");
    for (int i = 0; i < CellPoints; ++i) {
        const float x = -CellSize.x * 0.5f + 84.0f + static_cast<float>(i) * 17.0f;
        auto& point = UiKit::MakeIcon(root, Theme::DotSprite, 14.0f, 0.0f);
        point.GetRectTransform().SetAnchoredPosition({x, CellSize.y * 0.5f - 14.0f});
        point.SetColor(Theme::Accent);
        point.GetGameObject().SetName("Point" + std::to_string(i));
        item._boughtPoints.emplace_back(&point);
    }
    // "Something to buy here" in the top-right corner.
    auto& upgrade = UiKit::MakeIcon(root, Theme::DotSprite, 44.0f, 0.0f);
    upgrade.GetRectTransform().SetAnchoredPosition({CellSize.x * 0.5f - 26.0f, CellSize.y * 0.5f - 26.0f});
    upgrade.SetColor(Theme::CloseButton);
    upgrade.GetGameObject().SetName("UpgradeBadge");
    UiKit::MakeLabel(upgrade.GetGameObject(), "!", 32.0f, Theme::TitleText, {44.0f, 44.0f}, {0.0f, 0.0f}, true);
    item.UpgradeBadge = &upgrade.GetGameObject();
}

void BuildGunSelectorItem(Platform::GameObject& root) {
    root.SetName("GunSelectorItem");
    BuildSelectorItem(root, root.AddComponent<GunsEquipmentSelectorItem>());
}

void BuildSkinSelectorItem(Platform::GameObject& root) {
    root.SetName("SkinSelectorItem");
    BuildSelectorItem(root, root.AddComponent<CharactersSkinSelectorItem>());
}

void BuildResetWindow(Platform::GameObject& root) {
    root.SetName("EquipmentUpgradeResetWindow");
    root.AddComponent<Platform::RectTransform>().Stretch();
    auto& window = root.AddComponent<EquipmentUpgradeResetWindow>();
    auto& frame = UiKit::MakeWindowFrame(root, {880.0f, 1000.0f});
    UiKit::MakeTitle(frame, "Reset");
    window._levelText = &UiKit::MakeLabel(frame.GetGameObject(), "Lv.1", 64.0f, Theme::BodyText, {600.0f, 90.0f}, {0.0f, 270.0f}, true);
    window._infoText = &UiKit::MakeBodyText(frame, "", 150.0f, 140.0f);
    auto& prices = UiKit::MakeRect(frame.GetGameObject(), "Prices", {760.0f, 230.0f}, {0.0f, -60.0f});
    auto& row = prices.GetGameObject().AddComponent<Platform::HorizontalLayoutGroup>();
    row.SetSpacing(20.0f);
    row.SetChildAlignment(Platform::TextAlign::MiddleCenter);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    window._pricesRoot = &prices;
    window._rewardItemTemplate = std::string(InGameCurrencyRewardItem::TemplateKey);
    window._okButton = &UiKit::MakeButton(frame.GetGameObject(), "OK", ButtonStyle::Primary, -330.0f, {360.0f, 140.0f});
    window._okButton.Get()->GetComponent<Platform::RectTransform>()->SetAnchoredPosition({200.0f, -360.0f});
    window._closeButton = &UiKit::MakeButton(frame.GetGameObject(), "Cancel", ButtonStyle::Secondary, -330.0f, {360.0f, 140.0f});
    window._closeButton.Get()->GetComponent<Platform::RectTransform>()->SetAnchoredPosition({-200.0f, -360.0f});
    UiKit::AddFade(window);
    UiKit::AddPop(window, frame);
}

void RegisterOnce(Platform::PrefabRegistry& prefabs, std::string_view key, void (*builder)(Platform::GameObject&)) {
    if (!prefabs.IsRegistered(key)) {
        prefabs.Register(std::string(key), builder);
    }
}

} // namespace

void EquipmentTemplates::Register(Platform::PrefabRegistry& prefabs) {
    RegisterOnce(prefabs, GunSelectorItemKey, BuildGunSelectorItem);
    RegisterOnce(prefabs, SkinSelectorItemKey, BuildSkinSelectorItem);
    InGameCurrencyRewardItem::RegisterTemplate(prefabs);
    RegisterOnce(prefabs, ResetWindowKey, BuildResetWindow);
}

} // namespace Veltrane::App::Equipment
