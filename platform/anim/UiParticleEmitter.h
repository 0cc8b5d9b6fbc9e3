#pragma once

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Ease.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class AnimationCurve;
class Transform;

// A start value of particles: a constant, or a curve over the emission (0 at its start, 1 at
// its end) times a multiplier.
struct ParticleCurve {
    float constant = 1.0f;
    std::shared_ptr<const AnimationCurve> curve;
    float multiplier = 1.0f;

    static ParticleCurve Constant(float value) { return ParticleCurve{value, nullptr, 1.0f}; }
    static ParticleCurve Curve(const AnimationCurve& curve, float multiplier = 1.0f);
    bool IsConstant() const noexcept { return curve == nullptr; }
    float Evaluate(float t) const;
};

struct UiParticleEmitterSettings {
    std::string sprite;
    ParticleCurve startSizeWidth = ParticleCurve::Constant(64.0f);
    ParticleCurve startSizeHeight = ParticleCurve::Constant(64.0f);
    float emissionRate = 10.0f;   // particles per second
    float duration = 1.0f;        // seconds of emission
    float lifetime = 1.0f;        // seconds from emission to arrival
    float spread = 120.0f;        // how far the burst throws a particle, in canvas units
    float attractionStart = 0.3f; // share of a life before the target starts pulling
    EaseOrCurve burstEase{Ease::OutQuad};
    EaseOrCurve attractionEase{Ease::InQuad};
};

struct UiParticle {
    int index = 0;          // emission order within the play
    float emitTime = 0.0f;  // seconds after Play
    glm::vec3 origin{0.0f}; // where it left the emitter
    glm::vec3 offset{0.0f}; // where the burst throws it, from the origin
    glm::vec3 position{0.0f};
    glm::vec2 size{0.0f};
};

// The UI particle emitter of reward fly-ins. A play emits max(1, ceil(duration x rate))
// particles, particle i at i / rate seconds after Play; each one bursts out from the emitter and
// is then pulled to the attraction target, arriving `lifetime` seconds after it left. Arrivals
// follow only this schedule (frame steps, not distances), so headless runs repeat exactly. Each
// arrival runs the finished callback; the last arrival runs it and then the last-particle
// callback. A play with a rate of 0 emits nothing and ends at its first step with the
// last-particle callback, so nobody waits for ever. Played in the animation phase.
class UiParticleEmitter : public AnimatedComponent {
public:
    UiParticleEmitter() = default;
    explicit UiParticleEmitter(UiParticleEmitterSettings settings) : _settings(std::move(settings)) {}

    const UiParticleEmitterSettings& Settings() const noexcept { return _settings; }
    void SetSettings(UiParticleEmitterSettings settings) { _settings = std::move(settings); }

    const std::string& Sprite() const noexcept { return _settings.sprite; }
    void SetSprite(std::string spriteKey) { _settings.sprite = std::move(spriteKey); }
    const ParticleCurve& StartSizeWidth() const noexcept { return _settings.startSizeWidth; }
    const ParticleCurve& StartSizeHeight() const noexcept { return _settings.startSizeHeight; }
    void SetStartSizeWidth(ParticleCurve curve) { _settings.startSizeWidth = std::move(curve); }
    void SetStartSizeHeight(ParticleCurve curve) { _settings.startSizeHeight = std::move(curve); }
    float EmissionRate() const noexcept { return _settings.emissionRate; }
    void SetEmissionRate(float perSecond) noexcept { _settings.emissionRate = perSecond; }
    float Duration() const noexcept { return _settings.duration; }
    void SetDuration(float seconds) noexcept { _settings.duration = seconds; }
    float Lifetime() const noexcept { return _settings.lifetime; }
    void SetLifetime(float seconds) noexcept { _settings.lifetime = seconds; }

    // Where particles fly to, asked every step; without one they fall back to where they left.
    void SetAttractionTarget(std::function<glm::vec3()> worldPosition) { _target = std::move(worldPosition); }
    // The target's world position while it lives (then the last one seen).
    void SetAttractionTarget(Transform& target);

    // Starts a play (a running one starts over, without callbacks for the old particles).
    void Play();
    // Stops emitting; particles already out still arrive and report (the last-particle callback
    // runs after the last of them). With none out the play just ends.
    void Stop();
    bool IsPlaying() const noexcept { return _playing; }

    // Each replaces the previous one; null removes it.
    void SetOnParticleFinished(std::function<void()> callback) { _onFinished = std::move(callback); }
    void SetOnLastParticleFinished(std::function<void()> callback) { _onLast = std::move(callback); }

    // Particles this play emits in all.
    int ScheduledCount() const noexcept { return _scheduled; }
    int EmittedCount() const noexcept { return _emitted; }
    int FinishedCount() const noexcept { return _finished; }
    // Particles in flight, oldest first.
    const std::vector<UiParticle>& Particles() const noexcept { return _particles; }

protected:
    void OnDisable() override;
    void Animate(float deltaTime) override;

private:
    float EmitTime(int index) const;
    void Place(UiParticle& particle, const glm::vec3& target) const;

    UiParticleEmitterSettings _settings;
    std::function<glm::vec3()> _target;
    std::function<void()> _onFinished;
    std::function<void()> _onLast;
    std::vector<UiParticle> _particles;
    float _time = 0.0f;
    float _rate = 0.0f; // of the current play
    int _scheduled = 0;
    int _emitted = 0;
    int _finished = 0;
    uint32_t _play = 0; // bumped by Play and by disabling
    bool _playing = false;
    bool _stopped = false;
};

} // namespace Platform
