/*
 * Turns the drone and plays its attack animation on battle time. DefaultAttack starts a turn, sets
 * the trigger and waits for the length of the attack clip, while the stronger attacks set the same
 * trigger and wait for an animator state instead. Aiming and SetIdle share one turn source, so a
 * new turn cancels the one before it.
 */
#include "hero/drone/DroneAnimationController.h"

#include "battle/time/GameUtils.h"
#include "core/widgets/AnimationUtils.h"
#include "platform/async/AsyncExceptions.h"
#include "platform/async/Waits.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>

namespace Veltrane::App::Scenes::Game {

void DroneAnimationController::Initialize(std::shared_ptr<TimeScaleManager> timeScaleManager) {
    _timeScaleManager = std::move(timeScaleManager);
    Platform::Animator* animator = _playerAnimatorController.Get();
    // Measured once here; DefaultAttack uses it as its wait, so Initialize must come first.
    _attackAnimationTime =
        Core::AnimationUtils::GetAnimationLenght(animator != nullptr ? animator->Controller().get() : nullptr, AttackAnimationName);
    if (_timeScaleManager) {
        _timeScaleManager->TimeScale.Subscribe(*this, [this](float scale) {
            if (Platform::Animator* a = _playerAnimatorController.Get()) {
                a->SetSpeed(scale);
            }
        });
    }
}

Platform::Task<> DroneAnimationController::DefaultAttack(glm::vec3 position, Platform::CancellationToken token, bool useAim) {
    if (useAim) {
        const glm::vec3 from = GetTransform().Position();
        glm::vec3 direction = position - from;
        // Too short a direction cannot be normalised, so the drone keeps its facing.
        if (glm::length(direction) > 1e-5f) {
            // Not awaited and not cancelled by the shot: the turn goes on by itself.
            const glm::quat look = glm::quatLookAt(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f));
            // Two turns running together would both write the rotation, so the old one ends first.
            _turnSource.Cancel();
            _turnSource = Platform::CancellationTokenSource::CreateLinked({DestroyToken()});
            StartTask(Turn(look, _turnSource.Token()));
        }
    }
    if (Platform::Animator* animator = _playerAnimatorController.Get()) {
        animator->SetTrigger(AttackTrigger);
    }
    // With no clip length or no clock, the attack finishes right after the trigger.
    if (_attackAnimationTime > 0.0f && _timeScaleManager) {
        co_await GameUtils::Wait(_attackAnimationTime, _timeScaleManager->DeltaTime, token);
    }
}

Platform::Task<> DroneAnimationController::SetIdle(glm::vec3 baseEulerAngles, Platform::CancellationToken token) {
    _turnSource.Cancel();
    // Unlike the aiming turn, this one also stops with the caller's token, and the caller waits
    // for it.
    _turnSource = Platform::CancellationTokenSource::CreateLinked({DestroyToken(), token});
    co_await Turn(glm::quat(glm::radians(baseEulerAngles)), _turnSource.Token());
}

Platform::Task<> DroneAnimationController::Turn(glm::quat target, Platform::CancellationToken token) {
    Platform::Transform& transform = GetTransform();
    // The start stays fixed and only the fraction grows: with a duration of 0.4, 0.1 s elapsed
    // gives a quarter of the way.
    const glm::quat start = transform.Rotation();
    const float duration = _aimDuration;
    float elapsed = 0.0f;
    // Battle time drives the turn: a pause holds it, and no time scale is ever divided by.
    while (elapsed < duration) {
        if (token.IsCancellationRequested()) {
            co_return;
        }
        try {
            co_await Platform::NextFrame(token);
        } catch (const Platform::OperationCanceledException&) {
            // Cancelling ends the turn quietly at the rotation reached, so whoever awaits it sees
            // no exception.
            co_return;
        }
        elapsed += _timeScaleManager ? _timeScaleManager->DeltaTime.Value() : 0.0f;
        transform.SetRotation(glm::slerp(start, target, std::min(elapsed / duration, 1.0f)));
    }
    // Lands exactly on the target; a duration of 0 skips the loop and snaps here.
    transform.SetRotation(target);
}

Platform::Task<> DroneAnimationController::TriggerAndAwaitIdle() {
    Platform::Animator* animator = _playerAnimatorController.Get();
    if (animator == nullptr) {
        co_return;
    }
    animator->SetTrigger(AttackTrigger);
    // Only the drone's destruction cancels this wait, as these attacks take no token.
    co_await Core::AnimationUtils::AwaitAnimationState(*animator, ExitStateName, DestroyToken());
}

Platform::Task<> DroneAnimationController::HyperAttack() { co_await TriggerAndAwaitIdle(); }
Platform::Task<> DroneAnimationController::BlastWave() { co_await TriggerAndAwaitIdle(); }

} // namespace Veltrane::App::Scenes::Game
