/*
 * Runs the life of a pooled particle effect, from spawn through its end to its cleanup for the
 * next use. The stop callback, the duration timer, an explicit End and a deactivation all meet in
 * EndEffect, which lets one of them through per activation and tells the owner. The derived
 * effects add state that a use changes, a moved glow or a scale, and put it back in Dispose.
 */
#include "battle/fx/FXObject.h"

#include "battle/time/GameUtils.h"
#include "battle/time/TimeScaleManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Veltrane::App::Scenes::Game {

void FXObject::Construct(std::shared_ptr<TimeScaleManager> timeScaleManager) { _timeScaleManager = std::move(timeScaleManager); }

void FXObject::Awake() {
    Platform::ParticleSystem* main = _particleSystem;
    _duration = main != nullptr ? main->Duration() : 0.0f;
    // A looping template never stops by itself: it ends by its duration instead.
    if (main != nullptr && main->Looping()) {
        _stopByDuration = true;
    }
    if (!_stopByDuration && main != nullptr) {
        // The particle system is part of this object: the callback cannot outlive it.
        main->SetStopCallback([this] { EndEffect(); });
    }
}

void FXObject::Initialize() {
    // A reused effect drops its old subscription first, so it never follows the clock twice.
    _timeScaleDisposable.Dispose();
    if (_timeScaleManager == nullptr) {
        return;
    }
    _timeScaleDisposable = _timeScaleManager->TimeScale.Subscribe([this](float scale) {
        for (const auto& effect : _effects) {
            if (Platform::ParticleSystem* system = effect) {
                system->SetSimulationSpeed(scale);
            }
        }
    });
}

void FXObject::OnEnable() {
    // Rearms EndEffect for this use; it starts as true, so nothing can end an effect that was
    // never enabled.
    _ended = false;
    if (_stopByDuration && _timeScaleManager != nullptr) {
        // OnDisable cancelled the previous source, and a cancelled source stays cancelled, so each
        // use needs a new one.
        _cts = Platform::CancellationTokenSource();
        StartTask(WaitDuration(_cts.Token()));
    }
}

void FXObject::OnDisable() {
    _cts.Cancel();
    // Deactivated by something else than its pool: it still goes back.
    EndEffect();
}

Platform::Task<> FXObject::WaitDuration(Platform::CancellationToken token) {
    co_await GameUtils::Wait(_duration, _timeScaleManager->DeltaTime, token);
    EndEffect();
}

void FXObject::EndEffect() {
    if (_ended) {
        return;
    }
    _ended = true;
    _timeScaleDisposable.Dispose();
    if (OnDisableAction) {
        // Called through a copy because the factory's Return sets OnDisableAction to null while
        // the handler is still running.
        auto handler = OnDisableAction;
        handler(*this);
    }
}

void FXObject::Dispose() {
    _timeScaleDisposable.Dispose();
    if (Platform::ParticleSystem* main = _particleSystem) {
        main->Stop(true, Platform::ParticleStopBehaviour::StopEmittingAndClear);
        main->Clear();
    }
}

void AttackPositionFXObject::Awake() {
    FXObject::Awake();
    if (Platform::ParticleSystem* glow = _attackGlow) {
        // Taken once, before a shift can move the glow, so Dispose has the authored position to
        // restore.
        _attackGlowOriginPosition = glow->GetTransform().LocalPosition();
    }
}

void AttackPositionFXObject::ApplyAttackPoint(const glm::vec3& shift) {
    if (Platform::ParticleSystem* glow = _attackGlow) {
        // Shifts add up: two calls with (0, 1, 0) raise the glow by 2 until Dispose resets it.
        glow->GetTransform().SetLocalPosition(glow->GetTransform().LocalPosition() + shift);
    }
}

void AttackPositionFXObject::Dispose() {
    if (Platform::ParticleSystem* glow = _attackGlow) {
        glow->GetTransform().SetLocalPosition(_attackGlowOriginPosition);
    }
    for (const auto& effect : Effects()) {
        if (Platform::ParticleSystem* system = effect) {
            system->Stop(false, Platform::ParticleStopBehaviour::StopEmittingAndClear);
            system->Clear(false);
            system->Play(false);
        }
    }
}

void TimedParticlesFXObject::Prepare(float time) {
    // Two passes, so every system is stopped and has its new duration before the first one plays.
    // With a share of 0.5 and a time of 4, each lasts 2.
    for (const auto& particle : _particles) {
        if (Platform::ParticleSystem* system = particle) {
            system->Stop(false, Platform::ParticleStopBehaviour::StopEmittingAndClear);
            system->SetDuration(_timeAbsPercent * time);
        }
    }
    for (const auto& particle : _particles) {
        if (Platform::ParticleSystem* system = particle) {
            system->Play(false);
        }
    }
}

void TimedParticlesFXObject::Dispose() {
    FXObject::Dispose();
    GetTransform().SetLocalScale(glm::vec3(1.0f));
}

} // namespace Veltrane::App::Scenes::Game
