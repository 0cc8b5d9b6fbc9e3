/*
 * Turns aim points, shots and reloads into animator parameters, as tasks that end when the
 * motion's time is up. SetLookAtPosition converts two points to clamped angles, GetDuration
 * derives the time from the wider turn, and TweenLookRotation eases both floats. SetIdle shares
 * that last step and the one _aimSource, so aiming and idling replace each other. Construct must
 * come first, since the waits read _timeScaleManager.
 */
#include "hero/PlayerAnimationController.h"

#include "battle/time/GameUtils.h"
#include "platform/async/Waits.h"
#include "platform/async/WhenAll.h"

#include <algorithm>
#include <cmath>

namespace Veltrane::App::Scenes::Game {

namespace {
constexpr float RadToDeg = 57.29578f;

// atan2 in degrees, turned so that the negative z axis reads 0.
float Folded(float y, float x) {
    // An offset of x +1, z -1 gives atan2 = 135, which becomes -45; straight ahead gives 180,
    // which becomes 0.
    const float a = std::atan2(y, x) * RadToDeg;
    return a > 0.0f ? a - 180.0f : a + 180.0f;
}
} // namespace

void PlayerAnimationController::Construct(std::shared_ptr<TimeScaleManager> timeScaleManager) {
    _timeScaleManager = std::move(timeScaleManager);
    // An authored curve is kept; just an empty one gets the sine default.
    if (_aimEasy.Length() == 0) {
        _aimEasy = EasingCurves::InSine();
    }
}

void PlayerAnimationController::Initialize() {
    // A call made before Construct leaves _initialized false, so a later one can still subscribe;
    // repeated calls add no second subscription.
    if (_initialized || _timeScaleManager == nullptr) {
        return;
    }
    _initialized = true;
    _timeScaleManager->TimeScale.Subscribe(*this, [this](float scale) {
        if (Platform::Animator* animator = _playerAnimatorController.Get()) {
            animator->SetSpeed(scale);
        }
    });
}

Platform::Task<> PlayerAnimationController::StartAnimation(Platform::CancellationToken token) {
    if (Platform::Animator* animator = _playerAnimatorController.Get()) {
        animator->Play(EquipState);
    }
    // The wait is a fixed length of battle time, not read from the clip, and runs even without an
    // animator.
    co_await GameUtils::Wait(EquipSeconds, _timeScaleManager->DeltaTime, token);
}

Platform::Task<> PlayerAnimationController::DefaultAttack(Platform::CancellationToken token) {
    if (Platform::Animator* animator = _playerAnimatorController.Get()) {
        animator->SetBool(IsShoot, true);
    }
    co_await Platform::DelayFrames(2, token);
    // The animator is fetched again because it may have gone during the wait.
    if (Platform::Animator* animator = _playerAnimatorController.Get()) {
        animator->SetBool(IsShoot, false);
    }
}

Platform::Task<> PlayerAnimationController::SetIdle(Platform::CancellationToken token) {
    // Zero duration: the hero faces front without a timed turn, and CurrentAimDuration keeps the
    // last aim's value.
    co_await TweenLookRotation(0.0f, 0.0f, 0.0f, TakeAimToken(token));
}

Platform::Task<> PlayerAnimationController::PlayReloading(float reloadTime, Platform::CancellationToken token) {
    if (Platform::Animator* animator = _playerAnimatorController.Get()) {
        animator->SetBool(IsReload, true);
    }
    co_await GameUtils::Wait(reloadTime, _timeScaleManager->DeltaTime, token);
    if (Platform::Animator* animator = _playerAnimatorController.Get()) {
        animator->SetBool(IsReload, false);
    }
}

Platform::Task<> PlayerAnimationController::SetLookAtPosition(glm::vec3 origin, glm::vec3 targetPointPosition, glm::vec3 shift,
                                                              Platform::CancellationToken token) {
    const Platform::Animator* animator = _playerAnimatorController.Get();
    const float currentX = animator != nullptr ? animator->GetFloat(HorAimAngle) : 0.0f;
    const float currentY = animator != nullptr ? animator->GetFloat(VerAimAngle) : 0.0f;
    const glm::vec3 point = targetPointPosition + shift;
    const float aimXTo = GetYRotation(origin, point);
    const float aimYTo = GetXRotation(origin, point);
    // Measured from the animator's present angles, so an aim that interrupts another is timed from
    // where the hero actually points.
    CurrentAimDuration = GetDuration(currentX, currentY, aimXTo, aimYTo);
    co_await TweenLookRotation(aimXTo, aimYTo, CurrentAimDuration, TakeAimToken(token));
}

Platform::Task<> PlayerAnimationController::TweenLookRotation(float aimXTo, float aimYTo, float duration,
                                                              Platform::CancellationToken token) {
    Platform::Ref<Platform::Animator> animator = _playerAnimatorController;
    if (!animator) {
        co_return;
    }
    // Both angles get the same duration and so arrive together, whichever has further to go.
    co_await Platform::WhenAll(
        GameUtils::AnimateFloatAsync(animator, HorAimAngle, aimXTo, duration, &_aimEasy, _timeScaleManager->DeltaTime, token),
        GameUtils::AnimateFloatAsync(animator, VerAimAngle, aimYTo, duration, &_aimEasy, _timeScaleManager->DeltaTime, token));
}

Platform::CancellationToken PlayerAnimationController::TakeAimToken(const Platform::CancellationToken& token) {
    // Cancel before replacing the source; otherwise the earlier tween would go on writing the same
    // two floats.
    _aimSource.Cancel();
    _aimSource = Platform::CancellationTokenSource::CreateLinked({token, DestroyToken()});
    return _aimSource.Token();
}

float PlayerAnimationController::AimYaw(const glm::vec3& origin, const glm::vec3& point) {
    return Folded(point.x - origin.x, point.z - origin.z);
}

float PlayerAnimationController::GetYRotation(const glm::vec3& origin, const glm::vec3& point) {
    return std::clamp(AimYaw(origin, point), -90.0f, 90.0f);
}

// One up and one ahead gives -45. A point below the origin folds to a positive angle and is
// clamped to level.
float PlayerAnimationController::GetXRotation(const glm::vec3& origin, const glm::vec3& point) {
    return std::clamp(Folded(point.y - origin.y, point.z - origin.z), -90.0f, 0.0f);
}

float PlayerAnimationController::GetDuration(float aimXFrom, float aimYFrom, float aimXTo, float aimYTo) const {
    // At 180 degrees a second, a 45 degree yaw with a 30 degree pitch takes 45 / 180 = 0.25
    // seconds.
    return std::max(std::abs(aimXTo - aimXFrom), std::abs(aimYTo - aimYFrom)) / _aimSpeed;
}

} // namespace Veltrane::App::Scenes::Game
