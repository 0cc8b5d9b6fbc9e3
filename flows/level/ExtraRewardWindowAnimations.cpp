/*
 * Moves, scales and fades the win window's pieces between authored anchors. Awake puts them at
 * their starting places, and each later step tweens from wherever the step before left its piece,
 * so the order of the calls decides how the screen looks. The awaited steps finish when their main
 * tween does, and a step whose piece is missing ends without animating it. MoveRewardsPanelOnTop
 * also makes the stars children of the rewards panel, so the later panel steps act on both.
 */
#include "flows/level/ExtraRewardWindowAnimations.h"

#include "platform/anim/SceneTweens.h"
#include "platform/anim/TweenAwait.h"
#include "platform/async/Waits.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiTweens.h"

#include <vector>

namespace Veltrane::App::Scenes::Game {

namespace {

// The world position of an anchor's origin (where the piece goes).
glm::vec3 At(const Platform::Ref<Platform::RectTransform>& anchor, const Platform::Transform& fallback) {
    // Without an anchor the piece's own position is the goal: the tween moves nothing but still
    // takes its full time.
    const Platform::RectTransform* rect = anchor.Get();
    return rect != nullptr ? rect->Position() : fallback.Position();
}

} // namespace

void ExtraRewardWindowAnimations::Awake() {
    if (Platform::RectTransform* dart = _dart.Get()) {
        // The dart panel waits at the right anchor, comes to the centre in ShowDartPanel and
        // leaves to the left in HideDartPanel.
        dart->SetPosition(At(_rightDartAnchor, *dart));
    }
    if (Platform::RectTransform* panel = _rewardPanel.Get()) {
        panel->SetPosition(At(_centerRewardPanelAnchor, *panel));
        // Switched off until ShowRewardsPanel turns it on again.
        panel->GetGameObject().SetActive(false);
    }
    if (Platform::Image* clear = _clear.Get()) {
        clear->GetTransform().SetPosition(At(_clearImageAnchorStart, clear->GetTransform()));
        clear->GetTransform().SetLocalScale(_startClearScale);
        // With the default colour the banner starts fully transparent, so it stays unseen until
        // ShowClear fades it in.
        clear->SetColor(_startClearColor);
    }
    if (Platform::RectTransform* stars = _starsGroupRect.Get()) {
        stars->SetPosition(At(_starsGroupAnchorStart, *stars));
    }
    _stars.Prepare();
}

Platform::Task<> ExtraRewardWindowAnimations::SpawnStarsAnimation() {
    const Platform::CancellationToken token = DestroyToken();
    co_await Platform::Delay(_startDelay, token);
    // The banner has finished its zoom and its move before the first star appears.
    co_await ShowClear();
    co_await _stars.Spawn(token);
    if (Platform::RectTransform* group = _starsGroupRect.Get()) {
        std::vector<Platform::Tween> settle;
        // Position and scale are gathered in one list and awaited together; both last
        // _starsScaleDuration, so the group reaches its place and half size at the same moment.
        settle.push_back(
            Platform::TweenPosition(*group, At(_starsGroupAnchorFinish, *group), _starsScaleDuration).SetEase(Platform::Ease::InSine));
        settle.push_back(Platform::TweenScale(*group, 0.5f, _starsScaleDuration).SetEase(Platform::Ease::OutSine));
        co_await Platform::AwaitTweens(settle, token);
    }
    co_await Platform::Delay(_startDelayMoveRewardsPanelOnTop, token);
}

// With the defaults this takes 0.15 s of waiting, the zoom, another 0.15 s and a 0.35 s move. The
// zoom step lasts as long as the longer of the stars' SpawnDuration and the 0.3 s colour fade, so
// the whole is at least 0.95 s.
Platform::Task<> ExtraRewardWindowAnimations::ShowClear() {
    const Platform::CancellationToken token = DestroyToken();
    co_await Platform::Delay(_startDelayMoveRewardsPanelOnTop, token);
    Platform::Image* clear = _clear.Get();
    if (clear == nullptr) {
        co_return;
    }
    std::vector<Platform::Tween> zoom;
    zoom.push_back(
        Platform::TweenScale(clear->GetTransform(), _finishClearScale, _stars.SpawnDuration).SetEase(_showRewardsPanelScaleEasy));
    zoom.push_back(Platform::TweenColor(*clear, _finishClearColor, _clearColorDuration));
    co_await Platform::AwaitTweens(zoom, token);
    co_await Platform::Delay(_startDelayMoveRewardsPanelOnTop, token);
    // Read again, because the image may have gone during the waits above.
    if (Platform::Image* banner = _clear.Get()) {
        co_await Platform::AwaitTween(Platform::TweenPosition(banner->GetTransform(), At(_clearImageAnchorFinish, banner->GetTransform()),
                                                              _moveRewardsPanelOnTopDuration)
                                          .SetEase(_moveRewardsPanelOnTopEasy),
                                      token);
    }
}

Platform::Task<> ExtraRewardWindowAnimations::ShowRewardsPanel() {
    Platform::RectTransform* panel = _rewardPanel.Get();
    if (panel == nullptr) {
        co_return;
    }
    panel->GetGameObject().SetActive(true);
    // The small scale is set before the tween, so the panel grows from 0.5 to 1 with the defaults,
    // whatever scale it had before.
    panel->SetLocalScale({_showRewardsPanelStartScale, _showRewardsPanelStartScale, 1.0f});
    co_await Platform::AwaitTween(
        Platform::TweenScale(*panel, _showRewardsPanelFinishScale, _showRewardsPanelDuration).SetEase(Platform::Ease::InSine),
        DestroyToken());
}

Platform::Task<> ExtraRewardWindowAnimations::MoveRewardsPanelOnTop() {
    Platform::RectTransform* panel = _rewardPanel.Get();
    if (panel == nullptr) {
        co_return;
    }
    // The stars travel with the panel from now on.
    if (Platform::RectTransform* stars = _starsGroupRect.Get()) {
        // Done before the tweens start, so the stars take part in the whole rise and in the
        // shrinking to 0.85.
        stars->SetParent(panel, true);
    }
    // Not awaited, but it runs for the same time as the move below, so awaiting the move covers
    // both.
    Platform::TweenScale(*panel, _moveRewardsPanelOnTopFinishScale, _moveRewardsPanelOnTopDuration);
    co_await Platform::AwaitTween(
        Platform::TweenPosition(*panel, At(_topRewardPanelAnchor, *panel), _moveRewardsPanelOnTopDuration).SetEase(Platform::Ease::InSine),
        DestroyToken());
}

Platform::Task<> ExtraRewardWindowAnimations::ShowDartPanel() {
    Platform::RectTransform* dart = _dart.Get();
    if (dart == nullptr) {
        co_return;
    }
    // The delay belongs to the tween and counts towards the wait: 0.15 s and then 0.4 s, 0.55 s in
    // all with the defaults.
    co_await Platform::AwaitTween(Platform::TweenPosition(*dart, At(_centerDartAnchor, *dart), _moveDartToCenterDuration)
                                      .SetEase(_moveDartToCenterEasy)
                                      .SetDelay(_startDelayMoveRewardsPanelOnTop),
                                  DestroyToken());
}

Platform::Task<> ExtraRewardWindowAnimations::HideDartPanel() {
    Platform::RectTransform* dart = _dart.Get();
    if (dart == nullptr) {
        co_return;
    }
    co_await Platform::AwaitTween(
        Platform::TweenPosition(*dart, At(_leftDartAnchor, *dart), _moveDartToLeftDuration).SetEase(_moveDartToLeftEasy), DestroyToken());
}

Platform::Task<> ExtraRewardWindowAnimations::MoveRewardsPanelOnCenter() {
    const Platform::CancellationToken token = DestroyToken();
    co_await Platform::Delay(_startDelayMoveRewardsPanelOnCenter, token);
    // Looked up after the delay, during which the panel may have gone.
    Platform::RectTransform* panel = _rewardPanel.Get();
    if (panel == nullptr) {
        co_return;
    }
    // Scaled over the top move's duration, as designed.
    Platform::TweenScale(*panel, _moveRewardsPanelOnCenterFinishScale, _moveRewardsPanelOnTopDuration);
    // Only the move is awaited. Both durations default to 0.35 s and end together; with a longer
    // top duration this step would return while the panel is still scaling.
    co_await Platform::AwaitTween(Platform::TweenPosition(*panel, At(_centerRewardPanelAnchor, *panel), _moveRewardsPanelOnCenterDuration)
                                      .SetEase(_moveRewardsPanelOnCenterEasy),
                                  token);
}

void ExtraRewardWindowAnimations::HideRewardPanel() {
    if (Platform::CanvasGroup* group = _rewardPanelCanvasGroup.Get()) {
        // With the defaults the fade begins 0.25 s after the call and ends at 0.55 s. Only the
        // alpha changes: the panel's object stays active.
        Platform::TweenAlpha(*group, 0.0f, _hideRewardPanelDuration).SetDelay(_hideRewardPanelDelay);
    }
}

} // namespace Veltrane::App::Scenes::Game
