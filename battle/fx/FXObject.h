#pragma once

#include "battle/time/TimeScaleManager.h"
#include "gamedata/vocabularies/FXType.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Disposable.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace Veltrane::App::Scenes::Game {

// A pooled one-shot particle effect of the battle. It ends when its main particle system stops,
// or after its duration of battle time, or when something deactivates it; its particles follow
// the battle clock's speed.
class FXObject : public Platform::Component, public Platform::IInjectable {
    MG_CLASS(FXObject, "Veltrane.App.Scenes.Game");

    void Construct(std::shared_ptr<TimeScaleManager> timeScaleManager);

    Game::FXType FXType() const noexcept { return _fxType; }
    const std::vector<Platform::ParticleSystem*>& Effects() const noexcept { return _effects; }
    float EffectDuration() const noexcept { return _duration; }
    bool StopsByDuration() const noexcept { return _stopByDuration; }

    // At every spawn: the particles follow the battle clock from now on.
    void Initialize();
    // Back in the pool: stop following the clock, stop and clear the main particles.
    virtual void Dispose();
    // Ends the effect now (what its owner does with a stun or a cloud); once per spawn.
    void End() { EndEffect(); }

    // Authored. Parts of this pooled object are held by plain pointers: a spawn renews every
    // handle into it, and they live exactly as long as the object.
    Game::FXType _fxType = Game::FXType::Blood;
    Platform::ParticleSystem* _particleSystem = nullptr;
    std::vector<Platform::ParticleSystem*> _effects;
    bool _stopByDuration = true;

    // The factory's return; raised once per spawn when the effect ends.
    std::function<void(FXObject&)> OnDisableAction;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    std::shared_ptr<TimeScaleManager> _timeScaleManager;

private:
    void EndEffect();
    Platform::Task<> WaitDuration(Platform::CancellationToken token);

    float _duration = 0.0f;
    bool _ended = true;
    Platform::CancellationTokenSource _cts;
    Platform::Disposable _timeScaleDisposable;
};

// An impact whose glow can be moved to where the hit landed.
class AttackPositionFXObject final : public FXObject {
    MG_CLASS(AttackPositionFXObject, "Veltrane.App.Scenes.Game");
    using InjectBase = FXObject;

    // Moves the glow by `shift` from where it is; Dispose puts it back.
    void ApplyAttackPoint(const glm::vec3& shift);
    void Dispose() override;

    Platform::ParticleSystem* _attackGlow = nullptr;

protected:
    void Awake() override;

private:
    glm::vec3 _attackGlowOriginPosition{0.0f};
};

// An effect whose particles last a share of a given time (a stun, a poison cloud).
class TimedParticlesFXObject : public FXObject {
    MG_CLASS(TimedParticlesFXObject, "Veltrane.App.Scenes.Game");
    using InjectBase = FXObject;

    void Prepare(float time);
    void Dispose() override;

    std::vector<Platform::ParticleSystem*> _particles;
    float _timeAbsPercent = 1.0f;
};

class StunFXObject final : public TimedParticlesFXObject {
    MG_CLASS(StunFXObject, "Veltrane.App.Scenes.Game");
    using InjectBase = TimedParticlesFXObject;
};

class ToxicBallPassiveDamageFXObject final : public TimedParticlesFXObject {
    MG_CLASS(ToxicBallPassiveDamageFXObject, "Veltrane.App.Scenes.Game");
    using InjectBase = TimedParticlesFXObject;
};

} // namespace Veltrane::App::Scenes::Game
