/*
 * Plays and winds down a digging effect made of two particle systems and two scaled transforms
 * under delayed coroutines. Awake records the authored gravity, speed and scales; Show resets the
 * parts to their starting state, waits, then grows and plays them; Hide waits, lets the particles
 * fall while the scales shrink, then switches the root off. Each sequence has its own cancellation
 * source, and a cancelled wait ends its coroutine without touching the parts again.
 */
#include "battle/units/kinds/DiggerDiggingEffect.h"

#include "platform/anim/ParticleSystem.h"
#include "platform/anim/SceneTweens.h"
#include "platform/async/AsyncExceptions.h"
#include "platform/async/Waits.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Veltrane::App::Scenes::Game {

namespace {

constexpr float ScaleInDuration = 0.25f;
constexpr float ScaleOutDuration = 0.1f;
constexpr float ParticleStallDelay = 0.25f;
constexpr float ParticleStallDuration = 0.25f;
constexpr float SettleDuration = 0.3f;

// Undoes what Stall leaves behind: its tweens end at zero simulation speed and FallingGravity, and
// particles played in that state would stand still.
void Restore(Platform::ParticleSystem* particles, float gravity, float speed) {
    if (particles != nullptr) {
        particles->SetGravityModifier(gravity);
        particles->SetSimulationSpeed(speed);
    }
}

// The rocks and the smoke stall in the air and drop.
void Stall(Platform::ParticleSystem* particles, float gravity, float speed) {
    if (particles == nullptr) {
        return;
    }
    // The speed tween waits 0.25 s while the gravity tween starts at once, so the particles are
    // pulled down before time slows for them.
    Platform::TweenOf<float, Platform::ParticleSystem>(
        *particles, [](Platform::ParticleSystem& p) { return p.SimulationSpeed(); },
        [](Platform::ParticleSystem& p, float v) { p.SetSimulationSpeed(v); }, 0.0f, ParticleStallDuration)
        .From(speed)
        .SetDelay(ParticleStallDelay);
    Platform::TweenOf<float, Platform::ParticleSystem>(
        *particles, [](Platform::ParticleSystem& p) { return p.GravityModifier(); },
        [](Platform::ParticleSystem& p, float v) { p.SetGravityModifier(v); }, DiggerDiggingEffect::FallingGravity, ParticleStallDuration)
        .From(gravity);
}

} // namespace

void DiggerDiggingEffect::RenewOwnParts() {
    _root = _root.Renewed();
    _rockSmall = _rockSmall.Renewed();
    _smoke = _smoke.Renewed();
    _glow = _glow.Renewed();
    _decal = _decal.Renewed();
}

// Has to read these values before the first Show, which sets both scales to zero; read later, the
// scale-in would have zero as its goal. A part that is not set keeps the defaults from the header.
void DiggerDiggingEffect::Awake() {
    if (Platform::ParticleSystem* rocks = _rockSmall.Get()) {
        _rockSmallGravityDefault = rocks->GravityModifier();
        _rockSmallSimulationSpeedDefault = rocks->SimulationSpeed();
    }
    if (Platform::ParticleSystem* smoke = _smoke.Get()) {
        _smokeGravityDefault = smoke->GravityModifier();
        _smokeSimulationSpeedDefault = smoke->SimulationSpeed();
    }
    if (Platform::Transform* glow = _glow.Get()) {
        _glowScale = glow->LocalScale();
    }
    if (Platform::Transform* decal = _decal.Get()) {
        _decalScale = decal->LocalScale();
    }
}

void DiggerDiggingEffect::KillTweens() {
    // Tweens are found by the address of the object they drive, so the pointers here must be the
    // same ones Stall and the scale tweens were started on.
    for (const void* target : {static_cast<const void*>(_rockSmall.Get()), static_cast<const void*>(_smoke.Get()),
                               static_cast<const void*>(_glow.Get()), static_cast<const void*>(_decal.Get())}) {
        if (target != nullptr) {
            Platform::KillTweens(target);
        }
    }
}

void DiggerDiggingEffect::Show() {
    if (_hiding) {
        _hiding->Cancel();
        _hiding.reset();
    }
    if (_showing) {
        _showing->Cancel();
    }
    // Cancelling a token stops a coroutine at its wait but not the tweens it has already started.
    // Left running, those of a Hide would go on writing gravity, speed and scale over the values
    // ShowAsync restores.
    KillTweens();
    _showing.emplace();
    StartTask(ShowAsync(_showing->Token()));
}

void DiggerDiggingEffect::Hide() {
    if (_hiding) {
        // A repeated Hide starts its delay over, so the effect goes away counted from the last
        // call.
        _hiding->Cancel();
    }
    _hiding.emplace();
    StartTask(HideAsync(_hiding->Token()));
}

Platform::Task<> DiggerDiggingEffect::ShowAsync(Platform::CancellationToken token) {
    Restore(_rockSmall.Get(), _rockSmallGravityDefault, _rockSmallSimulationSpeedDefault);
    Restore(_smoke.Get(), _smokeGravityDefault, _smokeSimulationSpeedDefault);
    if (Platform::Transform* glow = _glow.Get()) {
        glow->SetLocalScale(glm::vec3(0.0f));
    }
    if (Platform::Transform* decal = _decal.Get()) {
        decal->SetLocalScale(glm::vec3(0.0f));
    }
    try {
        co_await Platform::Delay(_delayBeforeShowing, token);
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    }
    // Each handle is resolved again after the wait, as the part may have gone in the meantime.
    if (Platform::Transform* glow = _glow.Get()) {
        Platform::TweenScale(*glow, _glowScale, ScaleInDuration).SetEase(Platform::Ease::InOutBounce);
    }
    if (Platform::Transform* decal = _decal.Get()) {
        Platform::TweenScale(*decal, _decalScale, ScaleInDuration).SetEase(Platform::Ease::InOutBounce);
    }
    if (Platform::GameObject* root = _root.Get()) {
        root->SetActive(true);
        if (Platform::ParticleSystem* rocks = _rockSmall.Get()) {
            rocks->Play();
        }
        if (Platform::ParticleSystem* smoke = _smoke.Get()) {
            smoke->Play();
        }
    }
}

Platform::Task<> DiggerDiggingEffect::HideAsync(Platform::CancellationToken token) {
    try {
        co_await Platform::Delay(_delayBeforeHiding, token);
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    }
    Stall(_rockSmall.Get(), _rockSmallGravityDefault, _rockSmallSimulationSpeedDefault);
    Stall(_smoke.Get(), _smokeGravityDefault, _smokeSimulationSpeedDefault);
    if (Platform::Transform* glow = _glow.Get()) {
        Platform::TweenScale(*glow, glm::vec3(0.0f), ScaleOutDuration).SetEase(Platform::Ease::OutBounce);
    }
    if (Platform::Transform* decal = _decal.Get()) {
        Platform::TweenScale(*decal, glm::vec3(0.0f), ScaleOutDuration).SetEase(Platform::Ease::OutBounce);
    }
    try {
        // Gives the 0.1 s shrink and the 0.25 s gravity tween time to finish before the root goes
        // off. With the default delay the root is switched off about 0.8 s after Hide.
        co_await Platform::Delay(SettleDuration, token);
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    }
    if (Platform::GameObject* root = _root.Get()) {
        root->SetActive(false);
    }
}

} // namespace Veltrane::App::Scenes::Game
