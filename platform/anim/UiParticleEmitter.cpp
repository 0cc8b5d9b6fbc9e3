/*
 * Simulates a burst of UI particles whose emission and arrival times follow a schedule fixed by
 * Play. Animate advances the clock, emits what is due, removes and reports arrivals, and then
 * places the particles still in flight. Positions are computed from age rather than accumulated,
 * so frame length does not bend a path. Callbacks may restart or disable the emitter in the middle
 * of a step, which the _play counter reveals.
 */
#include "platform/anim/UiParticleEmitter.h"

#include "platform/anim/AnimationCurve.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

constexpr float GoldenAngle = 2.3999632f;

float EaseValue(const EaseOrCurve& ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // A built-in ease is forced to exactly 1 at the end, while a custom curve keeps its own end
    // value.
    return ease.curve ? ease.Evaluate(t) : (t >= 1.0f ? 1.0f : ease.Evaluate(t));
}

// Runs a stored callback without letting it destroy itself while it runs.
void Invoke(const std::function<void()>& stored) {
    if (stored) {
        auto call = stored;
        call();
    }
}

} // namespace

ParticleCurve ParticleCurve::Curve(const AnimationCurve& curve, float multiplier) {
    return ParticleCurve{0.0f, std::make_shared<const AnimationCurve>(curve), multiplier};
}

float ParticleCurve::Evaluate(float t) const { return curve ? curve->Evaluate(t) * multiplier : constant; }

void UiParticleEmitter::SetAttractionTarget(Transform& target) {
    Ref<Transform> ref(target);
    auto last = std::make_shared<glm::vec3>(target.Position());
    // Shared so that copies of the stored function update one remembered position.
    _target = [ref, last] {
        if (const Transform* t = ref.Get()) {
            *last = t->Position();
        }
        return *last;
    };
}

// Needs _rate > 0. Animate asks only while _emitted < _scheduled, and Play schedules nothing at
// rate 0.
float UiParticleEmitter::EmitTime(int index) const { return static_cast<float>(index) / _rate; }

void UiParticleEmitter::Play() {
    ++_play;
    _particles.clear();
    _time = 0.0f;
    _emitted = 0;
    _finished = 0;
    // Fixed for this play, so a new emission rate counts from the next Play; a non-finite or
    // negative one becomes 0.
    _rate = std::isfinite(_settings.emissionRate) ? std::max(_settings.emissionRate, 0.0f) : 0.0f;
    const float duration = std::max(_settings.duration, 0.0f);
    // The small slack keeps rounding just above a whole number from adding a particle. A duration
    // of 0.25 at rate 10 gives ceil(2.5) = 3 particles, at 0, 0.1 and 0.2 seconds.
    _scheduled = _rate > 0.0f ? std::max(1, static_cast<int>(std::ceil(duration * _rate - 1e-4f))) : 0;
    // The cap limits only the memory reserved up front, not the number of particles.
    _particles.reserve(static_cast<size_t>(std::min(_scheduled, 4096)));
    _playing = true;
    _stopped = false;
}

void UiParticleEmitter::Stop() {
    if (!_playing) {
        return;
    }
    _stopped = true;
    if (_particles.empty()) {
        _playing = false;
    }
}

void UiParticleEmitter::OnDisable() {
    AnimatedComponent::OnDisable();
    // Makes an Animate step that is running a callback return afterwards; the cleared particles
    // are not reported.
    ++_play;
    _playing = false;
    _particles.clear();
}

void UiParticleEmitter::Place(UiParticle& p, const glm::vec3& target) const {
    const float life = std::max(_settings.lifetime, 1e-6f);
    const float age = std::clamp((_time - p.emitTime) / life, 0.0f, 1.0f);
    const float split = std::clamp(_settings.attractionStart, 0.0f, 1.0f);
    const float burst = split > 0.0f ? EaseValue(_settings.burstEase, age / split) : 1.0f;
    // With a split of 0.3, age 0.65 is (0.65 - 0.3) / 0.7 = 0.5 of the pull. A split of 1 cannot
    // divide by zero, because age is at most 1 and takes the first branch.
    const float pull = age <= split ? 0.0f : EaseValue(_settings.attractionEase, (age - split) / (1.0f - split));
    const glm::vec3 thrown = p.origin + p.offset * burst;
    p.position = thrown + (target - thrown) * pull;
}

void UiParticleEmitter::Animate(float deltaTime) {
    if (!_playing) {
        return;
    }
    const uint32_t play = _play;
    _time += std::isfinite(deltaTime) && deltaTime > 0.0f ? deltaTime : 0.0f;

    // Emit what is due, on the fixed schedule.
    const float duration = std::max(_settings.duration, 1e-6f);
    // A long frame emits several particles, each stamped with its scheduled time. At rate 10 a
    // first step of 0.25 s emits three, already aged 0.25, 0.15 and 0.05 s.
    while (!_stopped && _emitted < _scheduled && EmitTime(_emitted) <= _time) {
        UiParticle p;
        p.index = _emitted;
        p.emitTime = EmitTime(_emitted);
        p.origin = GetTransform().Position();
        const float angle = GoldenAngle * static_cast<float>(_emitted);
        // Index-based scatter instead of random numbers, so plays repeat. The square root spreads
        // particles evenly over the disc's area; index 1 at spread 120 lands about 94 units out.
        const float reach = _settings.spread * std::sqrt(std::fmod(static_cast<float>(_emitted) * 0.618034f, 1.0f));
        p.offset = glm::vec3(std::cos(angle) * reach, std::sin(angle) * reach, 0.0f);
        const float t = std::clamp(p.emitTime / duration, 0.0f, 1.0f);
        p.size = glm::vec2(_settings.startSizeWidth.Evaluate(t), _settings.startSizeHeight.Evaluate(t));
        p.position = p.origin;
        _particles.push_back(p);
        ++_emitted;
    }

    // Arrivals, oldest first. They leave the list before their callbacks run; a callback that
    // restarts, disables or destroys the emitter ends this step.
    const float life = std::max(_settings.lifetime, 0.0f);
    size_t arrived = 0;
    // Emission order is also age order, so the scan can stop at the first particle still in
    // flight.
    while (arrived < _particles.size() && _time - _particles[arrived].emitTime >= life) {
        ++arrived;
    }
    _particles.erase(_particles.begin(), _particles.begin() + static_cast<std::ptrdiff_t>(arrived));
    for (size_t i = 0; i < arrived; ++i) {
        ++_finished;
        Invoke(_onFinished);
        if (IsDestroyed() || _play != play) {
            return;
        }
    }
    if (_particles.empty() && (_stopped || _emitted >= _scheduled)) {
        // Cleared before the callback, so that a Play called from it stays in effect.
        _playing = false;
        // After the last arrival; also for a play that had nothing to emit, so nobody waits for
        // ever. A stop with nothing in flight just ends the play.
        if (arrived > 0 || _scheduled == 0) {
            Invoke(_onLast);
        }
        return;
    }
    const glm::vec3 target = _target ? _target() : (_particles.empty() ? glm::vec3(0.0f) : _particles.front().origin);
    for (UiParticle& p : _particles) {
        // Without a target each particle is pulled back to its own origin.
        Place(p, _target ? target : p.origin);
    }
}

} // namespace Platform
