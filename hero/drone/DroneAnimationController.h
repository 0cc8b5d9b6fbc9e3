#pragma once

#include "battle/time/TimeScaleManager.h"
#include "platform/anim/Animator.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>

namespace Veltrane::App::Scenes::Game {

// Drives the drone's animator and its turns, all on the battle clock: a paused battle holds a
// shot and a turn where they stand, and at double speed they take half as long.
class DroneAnimationController final : public Platform::Component {
    MG_TYPE_NAME(DroneAnimationController, "Veltrane.App.Scenes.Game");

public:
    static constexpr const char* AttackTrigger = "attack";
    static constexpr const char* AttackAnimationName = "Drone_Attack_Animation";
    static constexpr const char* ExitStateName = "idle";

    // Measures the attack clip and lets the animator's speed follow the battle clock until the
    // drone is destroyed.
    void Initialize(std::shared_ptr<TimeScaleManager> timeScaleManager);

    // With `useAim` the drone turns to `position` first (not awaited); then the attack trigger and
    // the clip's length of battle time.
    Platform::Task<> DefaultAttack(glm::vec3 position, Platform::CancellationToken token, bool useAim);
    // The turn back to rest over the aim duration; a cancel stops the turn where it stands and
    // ends the wait normally.
    Platform::Task<> SetIdle(glm::vec3 baseEulerAngles, Platform::CancellationToken token);
    Platform::Task<> StartAnimation(Platform::CancellationToken) { co_return; }
    Platform::Task<> HyperAttack();
    Platform::Task<> BlastWave();

    Platform::Animator* PlayerAnimatorController() const { return _playerAnimatorController.Get(); }
    float AimDuration() const noexcept { return _aimDuration; }
    float AttackAnimationTime() const noexcept { return _attackAnimationTime; }

    // Authored.
    Platform::Ref<Platform::Animator> _playerAnimatorController;
    float _aimDuration = 0.05f;

private:
    // Turns the drone to `target` over the aim duration of battle time; a cancel leaves it there.
    Platform::Task<> Turn(glm::quat target, Platform::CancellationToken token);
    Platform::Task<> TriggerAndAwaitIdle();

    float _attackAnimationTime = 0.0f;
    std::shared_ptr<TimeScaleManager> _timeScaleManager;
    Platform::CancellationTokenSource _turnSource;
};

} // namespace Veltrane::App::Scenes::Game
