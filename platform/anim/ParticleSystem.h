#pragma once

#include "platform/anim/AnimationSystem.h"

#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace Platform {

enum class ParticleStopBehaviour {
    StopEmitting,         // particles already out live their lives
    StopEmittingAndClear, // they vanish at once
};

struct ParticleSystemSettings {
    float duration = 5.0f; // seconds of one emission cycle
    bool looping = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f; // seconds; also read and set as the start-lifetime multiplier
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    float gravityModifier = 0.0f; // times the world's gravity (9.81 down)
    float simulationSpeed = 1.0f;
    float emissionRate = 10.0f; // particles per second
    int burst = 0;              // particles at the start of every cycle
    int maxParticles = 1000;
    float spreadAngle = 25.0f; // degrees around the object's up axis
    bool playOnAwake = true;   // plays whenever the component is enabled
};

struct Particle {
    glm::vec3 position{0.0f}; // world space
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 0.0f;
    float size = 0.0f;
};

// A cheap stand-in for a particle effect: it emits, moves and expires particles (positions kept
// for drawing) on the frame clock scaled by its simulation speed, in the animation phase. The
// directions follow a fixed pattern, so runs repeat exactly. Play, Stop, Pause and Clear also
// act on the particle systems below it unless asked not to.
class ParticleSystem : public AnimatedComponent {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSystemSettings settings) : _settings(settings) {}

    const ParticleSystemSettings& Settings() const noexcept { return _settings; }

    float Duration() const noexcept { return _settings.duration; }
    // Only while not playing (as after Stop); otherwise logged and ignored.
    void SetDuration(float seconds);
    bool Looping() const noexcept { return _settings.looping; }
    void SetLooping(bool looping) noexcept { _settings.looping = looping; }
    float StartDelay() const noexcept { return _settings.startDelay; }
    void SetStartDelay(float seconds) noexcept { _settings.startDelay = seconds; }
    float StartLifetime() const noexcept { return _settings.startLifetime; }
    float StartLifetimeMultiplier() const noexcept { return _settings.startLifetime; }
    void SetStartLifetimeMultiplier(float seconds) noexcept { _settings.startLifetime = seconds; }
    float GravityModifier() const noexcept { return _settings.gravityModifier; }
    void SetGravityModifier(float modifier) noexcept { _settings.gravityModifier = modifier; }
    float SimulationSpeed() const noexcept { return _settings.simulationSpeed; }
    void SetSimulationSpeed(float speed) noexcept { _settings.simulationSpeed = speed; }
    float EmissionRate() const noexcept { return _settings.emissionRate; }
    void SetEmissionRate(float perSecond) noexcept { _settings.emissionRate = perSecond; }

    // Starts a cycle (after the start delay); resumes a paused system; does nothing while playing.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehaviour behaviour = ParticleStopBehaviour::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);

    // Playing: emitting, or a finished non-looping cycle whose particles still live. Not after
    // Stop, not while paused.
    bool IsPlaying() const noexcept { return _playing && !_paused; }
    bool IsPaused() const noexcept { return _paused; }
    bool IsEmitting() const noexcept { return _emitting && !_paused; }
    bool IsStopped() const noexcept { return !_playing && _particles.empty(); }
    bool IsAlive() const noexcept { return _playing || !_particles.empty(); }
    // Seconds into the current cycle (negative during the start delay).
    float Time() const noexcept { return _time; }
    int ParticleCount() const noexcept { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const noexcept { return _particles; }

    // Runs in the animation phase each time the system comes to rest: not playing and no
    // particle left (after a non-looping cycle ends, or after Stop). Setting replaces it.
    void SetStopCallback(std::function<void()> callback) { _onStopped = std::move(callback); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Animate(float deltaTime) override;

private:
    template <class F>
    void ForEach(bool withChildren, F&& action);
    void PlaySelf();
    void StopSelf(ParticleStopBehaviour behaviour);
    void Emit(int count);

    ParticleSystemSettings _settings;
    std::vector<Particle> _particles;
    std::function<void()> _onStopped;
    float _time = 0.0f;
    float _emissionDebt = 0.0f;
    uint32_t _sequence = 0; // pattern index of the next particle
    bool _playing = false;
    bool _emitting = false;
    bool _paused = false;
    bool _burstDone = false;
    bool _restPending = false; // owes a stop callback
};

} // namespace Platform
