/*
 * Builds UI object trees in code and registers them as templates under string keys. Register
 * stores one builder per key; when a template is built, its builder receives the root object, adds
 * the window component, creates the children through UiKit and writes references to them into the
 * component's fields. The sprite library pointer is captured by the builders and used at build
 * time, so RegisterSprites has to have run before the first template that shows a star, disc or
 * stage marker is built. Sizes and positions here are tied to each other and to the layout
 * arithmetic in StageCompletePanel, so changing one number often means changing its partners.
 */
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
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteShapes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

#include <string>
#include <utility>

namespace Veltrane::App::Scenes::Game {

namespace {

using Core::ButtonStyle;
using Core::Theme;
using Core::UiKit;

// Names the root and gives it a rect filling its parent. The window builders call it first, before
// adding components or children that depend on the root's rect.
Platform::RectTransform& StretchedRoot(Platform::GameObject& root, std::string name) {
    root.SetName(std::move(name));
    auto& rect = root.AddComponent<Platform::RectTransform>();
    rect.Stretch();
    return rect;
}

// A layout inside the frame with a fade of its own: the continue layout fades out as the claim
// layout fades in.
Platform::GameObject& MakeLayout(Platform::RectTransform& frame, std::string name, bool fadeIn) {
    // The CanvasGroup has to exist before the fade plays, because the builder below looks it up on
    // the animation's own object and uses it without a null check.
    auto& rect = UiKit::MakeStretched(frame.GetGameObject(), std::move(name));
    Platform::GameObject& layout = rect.GetGameObject();
    layout.AddComponent<Platform::CanvasGroup>();
    Platform::TweenAnimationSettings settings;
    settings.type = Platform::TweenAnimationType::Custom;
    settings.duration = Theme::FadeDuration;
    settings.ease = Platform::EaseOrCurve{Platform::Ease::OutQuad};
    // With auto play off the layout keeps its built state until the owner starts the fade;
    // otherwise the continue layout would begin to vanish as soon as the window opened.
    settings.autoPlay = false;
    auto& fade = layout.AddComponent<Platform::TweenAnimation>(settings);
    // The lambda runs after this function has returned, so it captures fadeIn by value and reaches
    // the group through the animation it is given, holding no reference to a local.
    fade.SetBuilder([fadeIn](Platform::TweenAnimation& animation) {
        auto* group = animation.GetGameObject().GetComponent<Platform::CanvasGroup>();
        // A layout fading out takes no more touches.
        group->SetBlocksRaycasts(fadeIn);
        Platform::Tween tween = Platform::TweenAlpha(*group, fadeIn ? 1.0f : 0.0f, animation.Duration());
        // The start value is explicit, so a replay does not depend on the alpha left by an earlier
        // run: fading in goes 0 to 1, fading out 1 to 0.
        tween.From(fadeIn ? 0.0f : 1.0f);
        return tween;
    });
    return layout;
}

} // namespace

// Creates three nested levels: the outer rect carries the component and the CanvasGroup, so one
// alpha fades everything; the section can be switched on and off; the inner rect lays out the
// cells. The bonus references stay empty here, so base and bonus cells share this one row. The
// caller gets a reference to a component owned by the new child of parent.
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
    // Expansion and size control are both off, so cells keep the size of their own template and
    // gather in the middle, 20 apart, instead of being stretched over the 760 wide row.
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    panel._baseRewardsRoot = &cells;
    return panel;
}

namespace {

constexpr glm::vec2 FailWindowSize{Theme::WindowSize.x, 1100.0f};

// Builds two layouts in one frame, ContinueState and ClaimState, which take turns. The first is
// active at the start and the second inactive. Title, subtitle and frame lie outside both layouts
// and stay put when they swap.
void BuildFailWindow(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    StretchedRoot(root, "FailWindow");
    auto& window = root.AddComponent<FailWindow>();
    UiKit::MakeDim(root);
    auto& frame = UiKit::MakeWindowFrame(sprites, root, FailWindowSize);
    // Vertical centre of the bottom button, measured from the frame's middle: down half the height
    // (550), then up by the padding and half a button. Revive and Claim both use it, so the main
    // button stays in place when the layouts swap.
    const float bottom = -FailWindowSize.y * 0.5f + Theme::WindowPadding + Theme::ButtonSizeWide.y * 0.5f;
    window._titleText = &UiKit::MakeTitle(sprites, frame, "The wall has fallen");
    const std::string subtitle = "Raise the wall again and fight on, or leave with what you earned.";
    window._subtitleText = &UiKit::MakeBodyText(frame, subtitle, 250.0f, 200.0f);
    // The Death entry repeats the texts already put in the labels, so applying it leaves the
    // window looking the same. Another fail type needs an entry of its own in this list.
    window._failWindowInfos = {FailWindowInfo(FailType::Death, "The wall has fallen", subtitle)};

    Platform::GameObject& offer = MakeLayout(frame, "ContinueState", false);
    window._continueState = Platform::Ref<Platform::GameObject>(offer);
    auto& timer = UiKit::MakeLabel(offer, "5", 150.0f, Theme::BodyText, {400.0f, 220.0f}, {0.0f, 0.0f}, true);
    timer.GetGameObject().SetName("Timer");
    window._timerText = &timer;
    window._loseButton = &UiKit::MakeButton(sprites, offer, "Leave", ButtonStyle::Secondary, 0.0f);
    // Leave starts inactive, so Revive is the one button that can be pressed in this layout until
    // Leave is activated.
    window._loseButton->GetGameObject().SetActive(false);
    Platform::Button& revive = UiKit::MakeButton(sprites, offer, "Revive", ButtonStyle::Primary, bottom);
    window._continueButton = &revive;
    // The button creates its own label, so it has to be searched for; passing true includes
    // inactive children. If there is none, _continueText stays unset.
    Platform::Text* label = revive.GetGameObject().GetComponentInChildren<Platform::Text>(true);
    if (label != nullptr) {
        // Room on the right for the price's icon.
        label->GetRectTransform().SetAnchoredPosition({-40.0f, 6.0f});
        window._continueText = label;
    }
    auto& icon = UiKit::MakeIcon(sprites, revive.GetGameObject(), "Icons/Currencies/diamonds", 84.0f, 0.0f);
    // The icon's centre is 90 in from the button's right edge; being 84 wide, it ends 48 short of
    // that edge. The label's shift to the left makes the room, so the two offsets belong together.
    icon.GetRectTransform().SetAnchoredPosition({Theme::ButtonSizeWide.x * 0.5f - 90.0f, 0.0f});
    window._continueIcon = &icon;

    Platform::GameObject& claim = MakeLayout(frame, "ClaimState", true);
    window._claimState = Platform::Ref<Platform::GameObject>(claim);
    UiKit::MakeLabel(claim, "You earned", Theme::BodySize, Theme::MutedText, {700.0f, 80.0f}, {0.0f, 110.0f});
    window.InGameRewardsPanel = &LevelFlowTemplates::MakeRewardsPanel(claim, {0.0f, -60.0f});
    window._claimButton = &UiKit::MakeButton(sprites, claim, "Claim", ButtonStyle::Primary, bottom);
    // Deactivated last, once its children exist and the window's references point at them. The
    // layout has to be activated before its fade can be seen.
    claim.SetActive(false);

    UiKit::AddFade(window);
    UiKit::AddPop(window, frame);
}

// Shape descriptions take their colours as glm vectors, while the theme uses Color; the components
// are copied in r, g, b, a order with no conversion.
glm::vec4 V(const Platform::Color& color) { return {color.r, color.g, color.b, color.a}; }

// These keys link two places: RegisterSprites stores the painted sprites under them and the
// builders look them up again, so both sides have to use the same constants.
constexpr std::string_view StarKey = "UI/Battle/Star";
constexpr std::string_view DiscKey = "UI/Battle/Disc";
constexpr std::string_view StageMarkerKey = "UI/Battle/StageMarker";
constexpr std::string_view StageMarkerNextKey = "UI/Battle/StageMarkerNext";

// Two stars of the same form, dark below and gold above. The upper one is inset by 0.1 on each
// side (0.1 + 0.8 + 0.1 = 1), which leaves the dark star showing as an outline. The order of the
// shapes matters.
Platform::SpriteDescription StarDescription() {
    Platform::SpriteDescription d;
    d.width = d.height = 128;
    d.shapes.push_back(Platform::Shape::Star(V(Platform::Color(0.55f, 0.33f, 0.02f, 1.0f)), 5, 0.48f));
    d.shapes.push_back(Platform::Shape::Star(V(Platform::Color(1.0f, 0.8f, 0.2f, 1.0f)), 5, 0.48f, {0.1f, 0.1f, 0.8f, 0.8f}));
    return d;
}

// Painted white so that one sprite serves discs of any colour: Disc tints it through the image's
// colour.
Platform::SpriteDescription DiscDescription() {
    Platform::SpriteDescription d;
    d.width = d.height = 256;
    d.shapes.push_back(Platform::Shape::Circle(V(Platform::Color::White())));
    return d;
}

// Both variants share the rim and the inner circle, inset by 0.14 on each side. The next marker
// differs in the accent colour and a small star on top, pushed last so that the circles do not
// cover it.
Platform::SpriteDescription StageMarkerDescription(bool next) {
    Platform::SpriteDescription d;
    d.width = d.height = 96;
    d.shapes.push_back(Platform::Shape::Circle(V(Theme::WindowEdge)));
    d.shapes.push_back(Platform::Shape::Circle(V(next ? Theme::Accent : Theme::MutedText), {0.14f, 0.14f, 0.72f, 0.72f}));
    if (next) {
        d.shapes.push_back(Platform::Shape::Star(V(Theme::TitleText), 5, 0.5f, {0.26f, 0.26f, 0.48f, 0.48f}));
    }
    return d;
}

// A rect with no graphic, used purely as a position for the animations to move things to or from;
// its 10 by 10 size has no visible effect.
Platform::RectTransform& Anchor(Platform::GameObject& parent, std::string name, glm::vec2 position) {
    return UiKit::MakeRect(parent, std::move(name), {10.0f, 10.0f}, position);
}

// Takes a radius and makes a rect of twice that size, so the callers can use the same numbers for
// discs and for distances from the centre. Raycasts are off, so the picture does not swallow
// touches.
Platform::Image& Disc(Platform::SpriteLibrary* sprites, Platform::GameObject& parent, std::string name, float radius,
                      const Platform::Color& color, glm::vec2 at = {}) {
    auto& rect = UiKit::MakeRect(parent, std::move(name), {radius * 2.0f, radius * 2.0f}, at);
    auto& image = rect.GetGameObject().AddComponent<Platform::Image>();
    image.SetSprite(UiKit::Sprite(sprites, DiscKey));
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// Force expand is off, so a few cells stay together in the middle of the row instead of being
// spread over its whole width.
Platform::RectTransform& CellsRow(Platform::GameObject& parent, std::string name, glm::vec2 size, glm::vec2 at) {
    auto& row = UiKit::MakeRect(parent, std::move(name), size, at);
    auto& layout = row.GetGameObject().AddComponent<Platform::HorizontalLayoutGroup>();
    layout.SetSpacing(14.0f);
    layout.SetChildAlignment(Platform::TextAlign::MiddleCenter);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    return row;
}

// The board of three rings, outermost first (x 1.5, x 2, x 3). A target's marker sits on its
// ring's inner edge (the aim counts for the first marker nearer the centre than itself); the
// aim sweeps across at 75 from the centre, never inside the innermost marker, which reads as
// the first target.
MiniGames::Dart& BuildDart(Platform::SpriteLibrary* sprites, Platform::GameObject& panel) {
    auto& dart = panel.AddComponent<MiniGames::Dart>();
    auto& board = UiKit::MakeRect(panel, "Board", {660.0f, 660.0f}, {0.0f, 70.0f});
    dart._dartboardCenter = &board;
    constexpr float Outer = 330.0f;
    // Each radius serves twice: it is where target i sits and also the radius of the next disc
    // inwards. Ring 0 therefore covers 230 to 330, ring 1 140 to 230 and ring 2 55 to 140, with
    // the centre disc filling the rest.
    constexpr float Markers[] = {230.0f, 140.0f, 55.0f};
    const Platform::Color rings[] = {{0.36f, 0.6f, 0.28f, 1.0f}, {0.86f, 0.62f, 0.16f, 1.0f}, {0.75f, 0.26f, 0.2f, 1.0f}};
    // Largest first: the discs are full circles, so each smaller one has to be drawn over the
    // larger to leave a ring visible.
    Disc(sprites, board.GetGameObject(), "Edge", Outer + 10.0f, Theme::WindowEdge);
    Disc(sprites, board.GetGameObject(), "Ring0", Outer, rings[0]);
    Disc(sprites, board.GetGameObject(), "Ring1", Markers[0], rings[1]);
    Disc(sprites, board.GetGameObject(), "Ring2", Markers[1], rings[2]);
    Disc(sprites, board.GetGameObject(), "Centre", Markers[2], Platform::Color(0.58f, 0.17f, 0.14f, 1.0f));
    // Outer edge of each ring, index for index with Markers.
    const float outerEdges[] = {Outer, Markers[0], Markers[1]};
    for (int i = 0; i < 3; ++i) {
        auto& marker = UiKit::MakeRect(board.GetGameObject(), "Target" + std::to_string(i), {12.0f, 12.0f}, {-Markers[i], 0.0f});
        auto& target = marker.GetGameObject().AddComponent<MiniGames::DartTarget>();
        // Half the ring's width, which moves the label from the marker on the inner edge to the
        // middle of the band. For ring 0 that is (330 - 230) / 2 = 50, putting the text at x =
        // -280 on the board.
        const float middle = (outerEdges[i] - Markers[i]) * 0.5f;
        target._rewardText = &UiKit::MakeLabel(marker.GetGameObject(), "", Theme::SmallSize + 4.0f, Theme::TitleText, {120.0f, 60.0f},
                                               {-middle, 0.0f}, true);
        // The order of insertion is the order of the targets, outermost first, and has to match
        // _rewardPercents in the window.
        dart._dartTargets.emplace_back(target);
    }
    // The path runs at y = 75 from x = -320 to 320. Its ends are about 329 from the centre, just
    // inside the outer radius of 330. The distance falls below 230 at about x = 217 on either side
    // and below 140 at about x = 118, which is where the next ring begins to count.
    for (float x : {-320.0f, 320.0f}) {
        dart._path.emplace_back(UiKit::MakeRect(board.GetGameObject(), x < 0 ? "PathStart" : "PathEnd", {10.0f, 10.0f}, {x, 75.0f}));
    }
    // Starts on the first path point, so the aim does not jump when the sweep begins. The eye is
    // its child and moves along with it.
    auto& aim = Disc(sprites, board.GetGameObject(), "Aim", 30.0f, Theme::TitleText, {-320.0f, 75.0f});
    Disc(sprites, aim.GetGameObject(), "Eye", 12.0f, Theme::WindowEdge);
    dart._aim = &aim.GetRectTransform();
    dart._pathType = Platform::PathType::Linear;
    dart._loopType = Platform::LoopType::Yoyo;
    // InOutSine is slowest at the ends and fastest in the middle, so the aim spends little time
    // over the inner ring, which pays the most.
    dart._ease = Platform::Ease::InOutSine;
    dart._duration = 1.0f;
    return dart;
}

// Builds a band with a title and a progress track. The root that holds the stage markers is a
// child of the track and exactly as wide, which is what makes marker positions and slider values
// agree. The markers themselves are created later by MakeStageMarkers.
void BuildStageCompletePanel(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    StretchedRoot(root, "StageCompletePanel");
    auto& panel = root.AddComponent<StageCompletePanel>();
    auto& band = UiKit::MakeRect(root, "Band", {1080.0f, 330.0f}, {0.0f, 120.0f});
    auto& content = band.GetGameObject().AddComponent<Platform::CanvasGroup>();
    panel._completeCanvasGroup = &content;
    auto& image = band.GetGameObject().AddComponent<Platform::Image>();
    image.SetColor(Theme::TitleBand.WithAlpha(0.9f));
    image.SetRaycastTarget(false);
    panel._completeStageText =
        &UiKit::MakeLabel(band.GetGameObject(), "", Theme::TitleSize, Theme::TitleText, {1000.0f, 140.0f}, {0.0f, 70.0f}, true);
    auto& track = UiKit::MakeRect(band.GetGameObject(), "Progress", {640.0f, 26.0f}, {0.0f, -75.0f});
    track.GetGameObject().AddComponent<Platform::Image>().SetColor(Theme::WindowEdge);
    auto& fill = UiKit::MakeStretched(track.GetGameObject(), "Fill");
    fill.GetGameObject().AddComponent<Platform::Image>().SetColor(Theme::Accent);
    auto& slider = track.GetGameObject().AddComponent<Platform::Slider>();
    slider.SetFillRect(&fill);
    // The slider is a display: it moves through code and does not react to touches.
    slider.SetInteractable(false);
    slider.SetValue(0.0f);
    panel._progressSlider = &slider;
    panel._stageImagesRoot = &UiKit::MakeRect(track.GetGameObject(), "Stages", {640.0f, 64.0f});
    panel._defaultStateImage = UiKit::Sprite(sprites, StageMarkerKey);
    panel._nextStateImage = UiKit::Sprite(sprites, StageMarkerNextKey);
    // The content shrinks from 1.4 to 1; OutBack overshoots, so it dips slightly below its final
    // size before settling.
    panel._showCompleteScaleEasy = Platform::Ease::OutBack;
    panel._startScale = {1.4f, 1.4f, 1.0f};
    panel._finishScale = {1.0f, 1.0f, 1.0f};
    UiKit::AddFade(panel);
}

// Builds the window and, on the same root, the component that holds its animation targets and
// durations. Anchors mark where the moving parts begin and end; the parts themselves are separate
// children of the root, so moving one leaves its anchors in place.
void BuildExtraRewardWindow(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    StretchedRoot(root, "ExtraRewardWindow");
    auto& window = root.AddComponent<ExtraRewardWindow>();
    auto& animations = root.AddComponent<ExtraRewardWindowAnimations>();
    window._extraRewardWindowAnimations = &animations;

    auto& anchors = UiKit::MakeStretched(root, "Anchors").GetGameObject();
    animations._clearImageAnchorStart = &Anchor(anchors, "ClearStart", {0.0f, 260.0f});
    animations._clearImageAnchorFinish = &Anchor(anchors, "ClearFinish", {0.0f, 660.0f});
    animations._starsGroupAnchorStart = &Anchor(anchors, "StarsStart", {0.0f, 60.0f});
    animations._starsGroupAnchorFinish = &Anchor(anchors, "StarsFinish", {0.0f, 235.0f});
    animations._centerRewardPanelAnchor = &Anchor(anchors, "RewardsCenter", {0.0f, 0.0f});
    animations._topRewardPanelAnchor = &Anchor(anchors, "RewardsTop", {0.0f, 340.0f});
    animations._centerDartAnchor = &Anchor(anchors, "DartCenter", {0.0f, -250.0f});
    // The side anchors lie 1200 from the middle. The dart panel is 900 wide, so even its nearer
    // edge is then 750 away. It waits on the right, comes to the centre and leaves to the left.
    animations._rightDartAnchor = &Anchor(anchors, "DartRight", {1200.0f, -250.0f});
    animations._leftDartAnchor = &Anchor(anchors, "DartLeft", {-1200.0f, -250.0f});

    // The banner.
    auto& banner = UiKit::MakeRect(root, "Clear", {560.0f, 110.0f}, {0.0f, 260.0f});
    auto& bannerImage = banner.GetGameObject().AddComponent<Platform::Image>();
    bannerImage.SetSprite(UiKit::Sprite(sprites, Theme::TitleBandSprite));
    bannerImage.SetRaycastTarget(false);
    UiKit::MakeLabel(banner.GetGameObject(), "Level complete", Theme::BodySize, Theme::TitleText, {540.0f, 100.0f}, {0.0f, 0.0f}, true);
    animations._clear = &bannerImage;
    // The dart comes in about 2.5 s after the window.
    animations._clearColorDuration = 0.25f;
    animations._stars.SpawnDelay = 0.12f;
    animations._stars.SpawnDuration = 0.25f;
    animations._stars.StarColorDuration = 0.15f;
    animations._starsScaleDuration = 0.2f;
    animations._showRewardsPanelDuration = 0.2f;
    animations._moveRewardsPanelOnTopDuration = 0.25f;
    animations._moveDartToCenterDuration = 0.35f;
    animations._moveDartToLeftDuration = 0.3f;
    animations._moveRewardsPanelOnCenterDuration = 0.3f;

    // The rewards panel: the base row on a parchment plate, the bonus row below it.
    auto& rewards = UiKit::MakeRect(root, "RewardsPanel", {960.0f, 300.0f});
    // The animations and the rewards panel share this one group, so both change the same alpha.
    // Their fades should not overlap.
    auto& rewardsGroup = rewards.GetGameObject().AddComponent<Platform::CanvasGroup>();
    animations._rewardPanel = &rewards;
    animations._rewardPanelCanvasGroup = &rewardsGroup;
    auto& panel = rewards.GetGameObject().AddComponent<InGameRewardsPanel>();
    window._inGameRewardsPanel = &panel;
    panel._rewardPanelCanvasGroup = &rewardsGroup;
    panel._spawnDelay = 0.1f;
    auto& plate = UiKit::MakeRect(rewards.GetGameObject(), "Base", {960.0f, 300.0f});
    auto& plateImage = plate.GetGameObject().AddComponent<Platform::Image>();
    plateImage.SetSprite(UiKit::Sprite(sprites, Theme::WindowFrameSprite));
    plateImage.SetRaycastTarget(false);
    panel._baseRewardsSection = &plate.GetGameObject();
    panel._baseRewardsRoot = &CellsRow(plate.GetGameObject(), "Cells", {920.0f, 260.0f}, {0.0f, 0.0f});
    // The bonus plate clears the base one by 10: the base ends at -150, and the bonus, 290 high
    // and centred at -305, begins at -160.
    auto& bonus = UiKit::MakeRect(rewards.GetGameObject(), "Bonus", {960.0f, 290.0f}, {0.0f, -305.0f});
    auto& bonusImage = bonus.GetGameObject().AddComponent<Platform::Image>();
    bonusImage.SetSprite(UiKit::Sprite(sprites, Theme::WindowFrameSprite));
    bonusImage.SetColor(Platform::Color(1.0f, 0.93f, 0.7f, 1.0f));
    bonusImage.SetRaycastTarget(false);
    panel._bonusRewardsSection = &bonus.GetGameObject();
    panel._bonusRewardsRoot = &CellsRow(bonus.GetGameObject(), "Cells", {920.0f, 250.0f}, {0.0f, -10.0f});
    bonus.GetGameObject().SetActive(false);

    // The stars, in the middle at first; they travel with the panel once it rises.
    auto& stars = UiKit::MakeRect(root, "Stars", {600.0f, 200.0f}, {0.0f, 60.0f});
    animations._starsGroupRect = &stars;
    for (int i = 0; i < 3; ++i) {
        // Puts the stars at x = -190, 0 and 190, with the middle one raised by 30 to form an arch.
        const float x = (static_cast<float>(i) - 1.0f) * 190.0f;
        auto& star = UiKit::MakeRect(stars.GetGameObject(), "Star" + std::to_string(i), {110.0f, 110.0f}, {x, i == 1 ? 30.0f : 0.0f});
        auto& image = star.GetGameObject().AddComponent<Platform::Image>();
        image.SetSprite(UiKit::Sprite(sprites, StarKey));
        image.SetRaycastTarget(false);
        animations._stars.Stars.emplace_back(image);
    }

    // The dart panel with the double button under the board.
    auto& dartPanel = UiKit::MakeRect(root, "DartPanel", {900.0f, 820.0f}, {1200.0f, -250.0f});
    animations._dart = &dartPanel;
    window._dart = &BuildDart(sprites, dartPanel.GetGameObject());
    // One percentage per dart target in the same order, outermost first. 150 stands for x 1.5, the
    // text the double button starts with.
    window._rewardPercents = {150, 200, 300};
    // The caption is empty because the button's content is placed by hand. Across its 600 width
    // the multiplier takes -260 to -40, the icons -30 to 170 and the AD mark 192 to 288.
    // Vertically the button's top is at -275 and the board's edge ends at 70 - 340 = -270, so a
    // larger board needs the button moved.
    Platform::Button& twice = UiKit::MakeButton(sprites, dartPanel.GetGameObject(), "", ButtonStyle::Secondary, -345.0f, {600.0f, 140.0f});
    window._doubleRewardButton = &twice;
    window._doubleRewardValueText =
        &UiKit::MakeLabel(twice.GetGameObject(), "x 1.5", Theme::ButtonSize, Theme::ButtonText, {220.0f, 110.0f}, {-150.0f, 0.0f}, true);
    auto& icons = UiKit::MakeRect(twice.GetGameObject(), "Icons", {200.0f, 90.0f}, {70.0f, 0.0f});
    auto& iconsRow = icons.GetGameObject().AddComponent<Platform::HorizontalLayoutGroup>();
    iconsRow.SetSpacing(10.0f);
    iconsRow.SetChildAlignment(Platform::TextAlign::MiddleCenter);
    iconsRow.SetChildForceExpandWidth(false);
    iconsRow.SetChildForceExpandHeight(false);
    window._rewardsIconsRoot = &icons;
    // The icons are created from this template by key, so it has to be registered along with the
    // window; Register does both.
    window._rewardIconPrefab = std::string(LevelFlowTemplates::RewardIconKey);
    auto& adMark = UiKit::MakeRect(twice.GetGameObject(), "AdMark", {96.0f, 64.0f}, {240.0f, 0.0f});
    auto& adImage = adMark.GetGameObject().AddComponent<Platform::Image>();
    adImage.SetSprite(UiKit::Sprite(sprites, Theme::PrimaryButtonSprite));
    adImage.SetRaycastTarget(false);
    UiKit::MakeLabel(adMark.GetGameObject(), "AD", Theme::SmallSize, Theme::ButtonText, {96.0f, 64.0f}, {0.0f, 0.0f}, true);

    // Claim fades in a second after the window has shown.
    auto& claimGroupRect = UiKit::MakeRect(root, "Claim", Theme::ButtonSizeWide, {0.0f, -800.0f});
    auto& claimGroup = claimGroupRect.GetGameObject().AddComponent<Platform::CanvasGroup>();
    // Alpha alone would leave an invisible button that still takes touches, so interaction and
    // raycasts are off too. Showing Claim means restoring all three.
    claimGroup.SetAlpha(0.0f);
    claimGroup.SetInteractable(false);
    claimGroup.SetBlocksRaycasts(false);
    window._claimCanvasGroup = &claimGroup;
    window._claimButton = &UiKit::MakeButton(sprites, claimGroupRect.GetGameObject(), "Claim", ButtonStyle::Primary, 0.0f);
    UiKit::AddFade(window);
}

// The sprite is left for whoever creates the icon to set. Preserving the aspect keeps a sprite
// that is not square undistorted in the 80 by 80 box.
void BuildRewardIcon(Platform::GameObject& root) {
    root.AddComponent<Platform::RectTransform>().SetSizeDelta({80.0f, 80.0f});
    auto& image = root.AddComponent<Platform::Image>();
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
}

void BuildCurrenciesPanel(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    root.SetName("GameSceneCurrenciesPanel");
    auto& rect = root.AddComponent<Platform::RectTransform>();
    // Anchored to the middle of the top edge, so the bar keeps its distance from the top on any
    // screen height.
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetSizeDelta({1000.0f, 120.0f});
    rect.SetAnchoredPosition({0.0f, -110.0f});
    auto& panel = root.AddComponent<GameSceneCurrenciesPanel>();
    const auto kinds = CurrencyExtension::DefaultCurrenciesTypes();
    // Gives each currency the place its fly-in goes to. The lookup below uses at, so each default
    // currency needs an entry here.
    const auto places = RefillPlaceTypeExt::GetInGameTopHudAttractorPlaceTypes();
    const float step = 1000.0f / static_cast<float>(kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) {
        // Divides the 1000 wide bar into equal slots and takes the middle of each. Four currencies
        // give a step of 250 and centres at -375, -125, 125 and 375.
        const float x = -500.0f + step * (static_cast<float>(i) + 0.5f);
        EconomyTemplates::MakeCounter(sprites, panel, kinds[i], places.at(kinds[i]), {x, 0.0f});
    }
    EconomyTemplates::MakeBag(sprites, panel, {0.0f, -110.0f});
    UiKit::AddFade(panel);
}

// The first registration of a key wins. A template already registered elsewhere is kept, and
// calling Register again does not replace builders or the sprite library they captured.
void RegisterOnce(Platform::PrefabRegistry& prefabs, std::string_view key, Platform::PrefabBuilder builder) {
    if (!prefabs.IsRegistered(key)) {
        prefabs.Register(std::string(key), std::move(builder));
    }
}

} // namespace

void LevelFlowTemplates::RegisterSprites(Platform::SpriteLibrary& sprites) {
    const std::pair<std::string_view, Platform::SpriteDescription> painted[] = {
        {StarKey, StarDescription()},
        {DiscKey, DiscDescription()},
        {StageMarkerKey, StageMarkerDescription(false)},
        {StageMarkerNextKey, StageMarkerDescription(true)},
    };
    for (const auto& [key, description] : painted) {
        // A sprite already stored under the key is kept, so other art registered earlier takes
        // precedence over the painted shapes.
        if (!sprites.Contains(key)) {
            sprites.Register(std::string(key), description);
        }
    }
}

// The builders hold the raw sprites pointer and use it each time a template is built, so the
// library has to outlive the registry's use of them.
void LevelFlowTemplates::Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites) {
    RegisterOnce(prefabs, StageCompletePanelKey, [sprites](Platform::GameObject& root) { BuildStageCompletePanel(sprites, root); });
    RegisterOnce(prefabs, FailWindowKey, [sprites](Platform::GameObject& root) { BuildFailWindow(sprites, root); });
    RegisterOnce(prefabs, ExtraRewardWindowKey, [sprites](Platform::GameObject& root) { BuildExtraRewardWindow(sprites, root); });
    RegisterOnce(prefabs, RewardIconKey, BuildRewardIcon);
    RegisterOnce(prefabs, GameSceneCurrenciesPanelKey, [sprites](Platform::GameObject& root) { BuildCurrenciesPanel(sprites, root); });
    InGameCurrencyRewardItem::RegisterTemplate(prefabs, sprites);
}

} // namespace Veltrane::App::Scenes::Game
