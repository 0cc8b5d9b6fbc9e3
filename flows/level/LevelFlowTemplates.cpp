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
#include "flows/level/InGameRewardsPanel.h"
#include "flows/level/StageCompletePanel.h"
#include "platform/anim/TweenAnimation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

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

// A layout inside the frame with a fade of its own: the continue layout fades out as the claim
// layout fades in.
Platform::GameObject& MakeLayout(Platform::RectTransform& frame, std::string name, bool fadeIn) {
    auto& rect = UiKit::MakeStretched(frame.GetGameObject(), std::move(name));
    Platform::GameObject& layout = rect.GetGameObject();
    layout.AddComponent<Platform::CanvasGroup>();
    Platform::TweenAnimationSettings settings;
    settings.type = Platform::TweenAnimationType::Custom;
    settings.duration = Theme::FadeDuration;
    settings.ease = Platform::EaseOrCurve{Platform::Ease::OutQuad};
    settings.autoPlay = false;
    auto& fade = layout.AddComponent<Platform::TweenAnimation>(settings);
    fade.SetBuilder([fadeIn](Platform::TweenAnimation& animation) {
        auto* group = animation.GetGameObject().GetComponent<Platform::CanvasGroup>();
        // A layout fading out takes no more touches.
        group->SetBlocksRaycasts(fadeIn);
        Platform::Tween tween = Platform::TweenAlpha(*group, fadeIn ? 1.0f : 0.0f, animation.Duration());
        tween.From(fadeIn ? 0.0f : 1.0f);
        return tween;
    });
    return layout;
}

} // namespace

InGameRewardsPanel& LevelFlowTemplates::MakeRewardsPanel(Platform::GameObject& parent, glm::vec2 position) {
    auto& rect = UiKit::MakeRect(parent, "RewardsPanel", {760.0f, 260.0f}, position);
    auto& panel = rect.GetGameObject().AddComponent<InGameRewardsPanel>();
    panel._rewardPanelCanvasGroup = &rect.GetGameObject().AddComponent<Platform::CanvasGroup>();
    auto& section = UiKit::MakeStretched(rect.GetGameObject(), "BaseRewards");
    panel._baseRewardsSection = &section.GetGameObject();
    auto& cells = UiKit::MakeStretched(section.GetGameObject(), "Cells");
    auto& row = cells.GetGameObject().AddComponent<Platform::HorizontalLayoutGroup>();
    row.SetSpacing(20.0f);
    row.SetChildAlignment(Platform::TextAlign::MiddleCenter);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    panel._baseRewardsRoot = &cells;
    return panel;
}

namespace {

constexpr glm::vec2 FailWindowSize{Theme::WindowSize.x, 1100.0f};

void BuildFailWindow(Platform::GameObject& root) {
    StretchedRoot(root, "FailWindow");
    auto& window = root.AddComponent<FailWindow>();
    UiKit::MakeDim(root);
    auto& frame = UiKit::MakeWindowFrame(root, FailWindowSize);
    const float bottom = -FailWindowSize.y * 0.5f + Theme::WindowPadding + Theme::ButtonSizeWide.y * 0.5f;
    window._titleText = &UiKit::MakeTitle(frame, "The wall has fallen");
    const std::string subtitle = "Raise the wall again and fight on, or leave with what you earned.";
    window._subtitleText = &UiKit::MakeBodyText(frame, subtitle, 250.0f, 200.0f);
    window._failWindowInfos = {FailWindowInfo(FailType::Death, "The wall has fallen", subtitle)};

    Platform::GameObject& offer = MakeLayout(frame, "ContinueState", false);
    window._continueState = Platform::Ref<Platform::GameObject>(offer);
    auto& timer = UiKit::MakeLabel(offer, "5", 150.0f, Theme::BodyText, {400.0f, 220.0f}, {0.0f, 0.0f}, true);
    timer.GetGameObject().SetName("Timer");
    window._timerText = &timer;
    window._loseButton = &UiKit::MakeButton(offer, "Leave", ButtonStyle::Secondary, 0.0f);
    window._loseButton->GetGameObject().SetActive(false);
    Platform::Button& revive = UiKit::MakeButton(offer, "Revive", ButtonStyle::Primary, bottom);
    window._continueButton = &revive;
    Platform::Text* label = revive.GetGameObject().GetComponentInChildren<Platform::Text>(true);
    if (label != nullptr) {
        // Room on the right for the price's icon.
        label->GetRectTransform().SetAnchoredPosition({-40.0f, 6.0f});
        window._continueText = label;
    }
    auto& icon = UiKit::MakeIcon(revive.GetGameObject(), "Icons/Currencies/diamonds", 84.0f, 0.0f);
    icon.GetRectTransform().SetAnchoredPosition({Theme::ButtonSizeWide.x * 0.5f - 90.0f, 0.0f});
    window._continueIcon = &icon;

    Platform::GameObject& claim = MakeLayout(frame, "ClaimState", true);
    window._claimState = Platform::Ref<Platform::GameObject>(claim);
    UiKit::MakeLabel(claim, "You earned", Theme::BodySize, Theme::MutedText, {700.0f, 80.0f}, {0.0f, 110.0f});
    window.InGameRewardsPanel = &LevelFlowTemplates::MakeRewardsPanel(claim, {0.0f, -60.0f});
    window._claimButton = &UiKit::MakeButton(claim, "Claim", ButtonStyle::Primary, bottom);
    claim.SetActive(false);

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
