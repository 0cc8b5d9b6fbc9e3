#pragma once

#include "battle/time/TimeScaleManager.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Animator.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

#include <memory>

namespace Veltrane::App::Scenes::Game {

// Drives the hero's animator: the aim angles, the shoot and reload flags and the equip animation,
// all at the battle clock's pace.
class PlayerAnimationController : public Platform::Component, public Platform::IInjectable {
    MG_CLASS(PlayerAnimationController, "Veltrane.App.Scenes.Game");

    static constexpr const char* HorAimAngle = "HorAimAngle";
    static constexpr const char* VerAimAngle = "VerAimAngle";
    static constexpr const char* IsShoot = "IsShoot";
    static constexpr const char* IsReload = "IsReload";
    static constexpr const char* EquipState = "Equip";
    static constexpr float EquipSeconds = 2.0f;

    void Construct(std::shared_ptr<TimeScaleManager> timeScaleManager);

    // The animator's speed follows the battle clock until the hero is destroyed.
    void Initialize();

    Platform::Task<> StartAnimation(Platform::CancellationToken token);
    Platform::Task<> DefaultAttack(Platform::CancellationToken token);
    Platform::Task<> SetIdle(Platform::CancellationToken token);
    Platform::Task<> PlayReloading(float reloadTime, Platform::CancellationToken token);
    // Computes CurrentAimDuration before it first waits. A later aim or idle cancels this one.
    Platform::Task<> SetLookAtPosition(glm::vec3 origin, glm::vec3 targetPointPosition, glm::vec3 shift, Platform::CancellationToken token);
    Platform::Task<> TweenLookRotation(float aimXTo, float aimYTo, float duration, Platform::CancellationToken token);

    // Degrees: 0 straight ahead along -z, negative towards +x; (-180, 180].
    static float AimYaw(const glm::vec3& origin, const glm::vec3& point);
    // The same clamped to [-90, 90].
    static float GetYRotation(const glm::vec3& origin, const glm::vec3& point);
    // Degrees: 0 level, negative upwards; [-90, 0].
    static float GetXRotation(const glm::vec3& origin, const glm::vec3& point);
    float GetDuration(float aimXFrom, float aimYFrom, float aimXTo, float aimYTo) const;

    Platform::Animator* PlayerAnimatorController() const { return _playerAnimatorController.Get(); }

    // Authored.
    Platform::Ref<Platform::Animator> _playerAnimatorController;
    float _aimSpeed = 180.0f;
    Platform::AnimationCurve _aimEasy;

    float CurrentAimDuration = 0.0f;

private:
    // A new aim supersedes the one in progress.
    Platform::CancellationToken TakeAimToken(const Platform::CancellationToken& token);

    std::shared_ptr<TimeScaleManager> _timeScaleManager;
    Platform::CancellationTokenSource _aimSource;
    bool _initialized = false;
};

} // namespace Veltrane::App::Scenes::Game
