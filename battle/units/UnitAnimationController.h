#pragma once

#include "platform/anim/Animator.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Disposable.h"
#include "platform/async/Task.h"
#include "platform/base/Random.h"
#include "platform/di/Container.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <array>
#include <memory>

namespace Platform {
class ParticleSystem;
class Renderer;
} // namespace Platform

namespace Veltrane::App::Scenes::Game {

class DiggerDiggingEffect;
class TimeScaleManager;

// Drives a unit model's animator for its view, in step with the battle clock: the animator's
// speed is the unit's own tempo times the clock's scale.
class UnitAnimationController : public Platform::Component, public Platform::IInjectable {
    MG_CLASS(UnitAnimationController, "Veltrane.App.Scenes.Game");

    void Construct(Platform::Random& random) { _random = &random; }

    void Initialize(Platform::CancellationToken sceneToken, TimeScaleManager* timeScaleManager, Platform::Lifetime& viewLife);
    void Walk(float speed);
    Platform::Task<> Attack();
    void TakeDamage();
    void Dizzy();
    void StateTransition(int from, int to);
    virtual Platform::Task<> PlayHide(bool isHideOn);
    void Reset();
    // Its handles to its own parts taken again (the view's pool moved them to a new generation).
    virtual void RenewOwnParts();

    Platform::Animator* UnitAnimatorController() const { return _unitAnimatorController.Get(); }
    float DefaultAnimatorSpeed() const noexcept { return _defaultAnimatorSpeed; }

    // Authored.
    Platform::Ref<Platform::Animator> _unitAnimatorController;
    std::array<float, 3> _walkSpeedMultiplier{1.0f, 2.0f, 3.0f};

    // 1, 2 or 3 for a speed, and the multiplier slot of that band.
    static int WalkBand(float speed);

protected:
    Platform::CancellationToken CancellationToken;
    Game::TimeScaleManager* _timeScaleManager = nullptr;

private:
    float Draw(float min, float max);

    Platform::Random* _random = nullptr;
    float _defaultAnimatorSpeed = 1.0f;
    std::optional<Platform::CancellationTokenSource> _linked;
};

class DefaultUnitAnimationController final : public UnitAnimationController {
    MG_CLASS(DefaultUnitAnimationController, "Veltrane.App.Scenes.Game");
    using InjectBase = UnitAnimationController;
};
class BigGuyUnitAnimationController final : public UnitAnimationController {
    MG_CLASS(BigGuyUnitAnimationController, "Veltrane.App.Scenes.Game");
    using InjectBase = UnitAnimationController;
};
class BombermanUnitAnimationController final : public UnitAnimationController {
    MG_CLASS(BombermanUnitAnimationController, "Veltrane.App.Scenes.Game");
    using InjectBase = UnitAnimationController;
};
class SnowmanUnitAnimationController final : public UnitAnimationController {
    MG_CLASS(SnowmanUnitAnimationController, "Veltrane.App.Scenes.Game");
    using InjectBase = UnitAnimationController;
};
class ToxicmanUnitAnimationController final : public UnitAnimationController {
    MG_CLASS(ToxicmanUnitAnimationController, "Veltrane.App.Scenes.Game");
    using InjectBase = UnitAnimationController;
};

// The diggers wait out most of the dig clip before surfacing or sinking is over.
class DiggerUnitAnimationController : public UnitAnimationController {
    MG_CLASS(DiggerUnitAnimationController, "Veltrane.App.Scenes.Game");
    using InjectBase = UnitAnimationController;
    Platform::Task<> PlayHide(bool isHideOn) override;
    void RenewOwnParts() override;

    // Authored; may be absent.
    Platform::Ref<DiggerDiggingEffect> _diggingEffect;
};
class HelmetDiggerUnitAnimationController final : public DiggerUnitAnimationController {
    MG_CLASS(HelmetDiggerUnitAnimationController, "Veltrane.App.Scenes.Game");
    using InjectBase = DiggerUnitAnimationController;
};

class HelmetManUnitAnimationController final : public UnitAnimationController {
    MG_CLASS(HelmetManUnitAnimationController, "Veltrane.App.Scenes.Game");
    using InjectBase = UnitAnimationController;
    void ResetHelmet();
    void RemoveHelmet();
    void RenewOwnParts() override;

    Platform::Ref<Platform::Renderer> _helmetMesh;
    Platform::Ref<Platform::ParticleSystem> _helmetParticle;
};

} // namespace Veltrane::App::Scenes::Game
