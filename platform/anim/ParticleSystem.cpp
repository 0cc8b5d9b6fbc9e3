/*
 * Simulates a particle effect step by step: the playback methods only set flags and clear
 * particles, and Animate does the rest. Each step ages, expires and moves the living particles,
 * then has Emit create the new ones the elapsed time owes, and last checks whether the system has
 * come to rest. The stop callback runs only from there: Stop leaves _restPending set, and a fresh
 * start or disabling drops it. _playing outlasts _emitting, since a finished cycle counts as
 * playing until its last particle is gone.
 */
#include "platform/anim/ParticleSystem.h"

#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Platform {

namespace {

constexpr float GoldenAngle = 2.3999632f; // radians
constexpr float Gravity = 9.81f;

} // namespace

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& action) {
    // Without an owner there is no hierarchy to search, so the system acts on itself alone.
    if (!withChildren || !Owner()) {
        action(*this);
        return;
    }
    for (ParticleSystem* system : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        action(*system);
    }
}

void ParticleSystem::SetDuration(float seconds) {
    if (_playing) {
        Log::Warning("ParticleSystem: the duration can only change while the system is stopped");
        return;
    }
    _settings.duration = std::max(seconds, 0.0f);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::PlaySelf() {
    if (_paused) {
        _paused = false;
        // Pausing kept the cycle and its particles, so dropping the flag is enough to go on. A
        // system that was stopped, paused and then cleared falls through and starts a new cycle.
        if (_playing || !_particles.empty()) {
            return;
        }
    }
    if (_playing) {
        return;
    }
    _playing = true;
    _emitting = true;
    _restPending = false;
    _burstDone = false;
    // The delay is negative time: with 0.5 and steps of 0.2 the clock reads -0.3, -0.1, 0.1, and
    // only the last 0.1 emits.
    _time = -std::max(_settings.startDelay, 0.0f);
    _emissionDebt = 0.0f;
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehaviour behaviour) {
    ForEach(withChildren, [behaviour](ParticleSystem& s) { s.StopSelf(behaviour); });
}

void ParticleSystem::StopSelf(ParticleStopBehaviour behaviour) {
    // Read before the flags change: a system already at rest must not owe another callback.
    const bool wasAlive = IsAlive();
    _playing = false;
    _emitting = false;
    _paused = false;
    if (behaviour == ParticleStopBehaviour::StopEmittingAndClear) {
        _particles.clear();
    }
    if (wasAlive) {
        _restPending = true;
    }
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        if (s.IsAlive()) {
            s._paused = true;
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s._particles.clear(); });
}

void ParticleSystem::OnEnable() {
    AnimatedComponent::OnEnable();
    if (_settings.playOnAwake) {
        PlaySelf();
    }
}

void ParticleSystem::OnDisable() {
    AnimatedComponent::OnDisable();
    // A hidden effect stops at once and owes no callback.
    _playing = false;
    _emitting = false;
    _paused = false;
    _restPending = false;
    _particles.clear();
}

void ParticleSystem::Emit(int count) {
    // Most frames of a steady rate owe no whole particle yet: the emitter's pose is not read then.
    if (count <= 0 || static_cast<int>(_particles.size()) >= _settings.maxParticles) {
        return;
    }
    const Transform& transform = GetTransform();
    const glm::vec3 origin = transform.Position();
    const glm::quat rotation = transform.Rotation();
    const float spread = std::clamp(_settings.spreadAngle, 0.0f, 180.0f) * std::numbers::pi_v<float> / 180.0f;
    // What does not fit under the cap is dropped, not made up later.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < _settings.maxParticles; ++i) {
        const uint32_t k = _sequence++;
        const float around = GoldenAngle * static_cast<float>(k);
        // The square root pushes tilts towards the rim, where the cone has more room. Particle 0
        // goes straight up; at a spread of 25 degrees particle 1 tilts 25 * sqrt(0.618), about
        // 19.7.
        const float tilt = spread * std::sqrt(std::fmod(static_cast<float>(k) * 0.618034f, 1.0f));
        const glm::vec3 local(std::sin(tilt) * std::cos(around), std::cos(tilt), std::sin(tilt) * std::sin(around));
        Particle p;
        p.position = origin;
        p.velocity = rotation * local * _settings.startSpeed;
        p.lifetime = std::max(_settings.startLifetime, 0.0f);
        p.size = _settings.startSize;
        _particles.push_back(p);
    }
}

void ParticleSystem::Animate(float deltaTime) {
    if (_paused) {
        return;
    }
    const float dt = deltaTime * std::max(_settings.simulationSpeed, 0.0f);

    // Age, expire and move what is out.
    std::erase_if(_particles, [dt](Particle& p) {
        p.age += dt;
        return p.age >= p.lifetime;
    });
    const glm::vec3 gravity(0.0f, -Gravity * _settings.gravityModifier, 0.0f);
    for (Particle& p : _particles) {
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }

    if (_emitting) {
        const float before = _time;
        _time += dt;
        if (_time >= 0.0f) {
            if (!_burstDone) {
                _burstDone = true;
                Emit(_settings.burst);
            }
            const float cycle = std::max(_settings.duration, 0.0f);
            // Counts only the time inside the cycle: with a cycle of 5, a looping step from 4.9 to
            // 5.2 gives 0.1 here and 0.2 below.
            float emitting = std::min(_time, cycle) - std::max(before, 0.0f);
            if (_settings.looping && cycle > 0.0f && _time >= cycle) {
                emitting += std::fmod(_time, cycle); // the start of the next cycle
            }
            if (emitting > 0.0f) {
                _emissionDebt += emitting * std::max(_settings.emissionRate, 0.0f);
                // The fraction carries over: at 10 per second and steps of 0.016 the seventh step
                // reaches 1.12, emits one and keeps 0.12.
                const int count = static_cast<int>(_emissionDebt);
                _emissionDebt -= static_cast<float>(count);
                Emit(count);
            }
            if (_time >= cycle) {
                // A zero duration cannot loop, as fmod by zero gives NaN; it emits its burst once
                // and finishes.
                if (_settings.looping && cycle > 0.0f) {
                    _time = std::fmod(_time, cycle);
                    _burstDone = false;
                } else {
                    _emitting = false;
                }
            }
        }
    }

    if (_playing && !_emitting && _particles.empty()) {
        _playing = false;
        _restPending = true;
    }
    if (_restPending && !_playing && _particles.empty()) {
        _restPending = false;
        if (_onStopped) {
            // Called through a copy, because the callback may set a new one and so destroy the
            // function that is running.
            auto callback = _onStopped;
            callback();
        }
    }
}

} // namespace Platform
