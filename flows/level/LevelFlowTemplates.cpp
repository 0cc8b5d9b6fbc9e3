#include "flows/level/LevelFlowTemplates.h"

#include "battle/windows/GameSceneCurrenciesPanel.h"
#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "economy/CurrencyExtension.h"
#include "economy/EconomyTemplates.h"
#include "economy/InGameCurrencyRewardItem.h"
#include "economy/RefillPlaceTypeExt.h"
#include "flows/level/ExtraRewardWindow.h"
#include "flows/level/FailWindow.h"
#include "flows/level/StageCompletePanel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace Veltrane::App::Scenes::Game {

namespace {

using Core::ButtonStyle;
using Core::Theme;
using Core::UiKit;

Platform::RectTransform& StretchedRoot(Platform::GameObject& root, std::string name) {
    root.SetName(std::move(name));
    auto& rect = root.AddComponent<Platform::RectTransform>();
    rect.Stretch();
    return rect;
}

float BottomButtonY(float offset = 0.0f) {
    return -Theme::WindowSize.y * 0.5f + Theme::WindowPadding + Theme::ButtonSizeWide.y * 0.5f + offset;
}

void BuildStageCompletePanel(Platform::GameObject& root) {
    StretchedRoot(root, "StageCompletePanel");
    auto& panel = root.AddComponent<StageCompletePanel>();
    auto& band = UiKit::MakeRect(root, "Band", {1080.0f, 260.0f}, {0.0f, 360.0f});
    auto& image = band.GetGameObject().AddComponent<Platform::Image>();
    image.SetColor(Theme::TitleBand.WithAlpha(0.9f));
    image.SetRaycastTarget(false);
    panel._completeStageText =
        &UiKit::MakeLabel(band.GetGameObject(), "", Theme::TitleSize, Theme::TitleText, {1000.0f, 200.0f}, {0.0f, 0.0f}, true);
    UiKit::AddFade(panel);
}

void BuildFailWindow(Platform::GameObject& root) {
    StretchedRoot(root, "FailWindow");
    auto& window = root.AddComponent<FailWindow>();
    UiKit::MakeDim(root);
    auto& frame = UiKit::MakeWindowFrame(root, Theme::WindowSize);
    window._titleText = &UiKit::MakeTitle(frame, "The wall fell");
    UiKit::MakeBodyText(frame, "Raise the wall again and fight on, or leave with what you earned.", 180.0f, 260.0f);
    window._priceText = &UiKit::MakeBodyText(frame, "", -40.0f, 120.0f, Theme::SmallSize + 6.0f);
    window._continueButton =
        &UiKit::MakeButton(frame.GetGameObject(), "Revive", ButtonStyle::Primary, BottomButtonY(Theme::ButtonSizeWide.y + 30.0f));
    window._loseButton = &UiKit::MakeButton(frame.GetGameObject(), "Leave", ButtonStyle::Secondary, BottomButtonY());
    UiKit::AddFade(window);
    UiKit::AddPop(window, frame);
}

void BuildExtraRewardWindow(Platform::GameObject& root) {
    StretchedRoot(root, "ExtraRewardWindow");
    auto& window = root.AddComponent<ExtraRewardWindow>();
    UiKit::MakeDim(root);
    auto& frame = UiKit::MakeWindowFrame(root, Theme::WindowSize);
    UiKit::MakeTitle(frame, "Level complete");
    window._rewardsText = &UiKit::MakeBodyText(frame, "", 60.0f, 460.0f);
    window._claimButton = &UiKit::MakeButton(frame.GetGameObject(), "Claim", ButtonStyle::Primary, BottomButtonY());
    UiKit::AddFade(window);
    UiKit::AddPop(window, frame);
}

void BuildCurrenciesPanel(Platform::GameObject& root) {
    root.SetName("GameSceneCurrenciesPanel");
    auto& rect = root.AddComponent<Platform::RectTransform>();
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetSizeDelta({1000.0f, 120.0f});
    rect.SetAnchoredPosition({0.0f, -110.0f});
    auto& panel = root.AddComponent<GameSceneCurrenciesPanel>();
    const auto kinds = CurrencyExtension::DefaultCurrenciesTypes();
    const auto places = RefillPlaceTypeExt::GetInGameTopHudAttractorPlaceTypes();
    const float step = 1000.0f / static_cast<float>(kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) {
        const float x = -500.0f + step * (static_cast<float>(i) + 0.5f);
        EconomyTemplates::MakeCounter(panel, kinds[i], places.at(kinds[i]), {x, 0.0f});
    }
    EconomyTemplates::MakeBag(panel, {0.0f, -110.0f});
    UiKit::AddFade(panel);
}

void RegisterOnce(Platform::PrefabRegistry& prefabs, std::string_view key, Platform::PrefabBuilder builder) {
    if (!prefabs.IsRegistered(key)) {
        prefabs.Register(std::string(key), std::move(builder));
    }
}

} // namespace

void LevelFlowTemplates::Register(Platform::PrefabRegistry& prefabs) {
    RegisterOnce(prefabs, StageCompletePanelKey, BuildStageCompletePanel);
    RegisterOnce(prefabs, FailWindowKey, BuildFailWindow);
    RegisterOnce(prefabs, ExtraRewardWindowKey, BuildExtraRewardWindow);
    RegisterOnce(prefabs, GameSceneCurrenciesPanelKey, BuildCurrenciesPanel);
    InGameCurrencyRewardItem::RegisterTemplate(prefabs);
}

} // namespace Veltrane::App::Scenes::Game
