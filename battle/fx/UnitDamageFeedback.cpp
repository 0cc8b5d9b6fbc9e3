/*
 * Turns a damage kind into a Reaction and plays the part of it that needs no unit: texts, haptic,
 * sound and effects. OnHit and OnDeath are pure tables; TakeDamage and Die look a reaction up,
 * play it through Show and return it, so the caller can play the animations, kill feedback and
 * wait. Ball bursts take their own path through BallImpact. Both paths make effects through
 * Create, which may give null.
 */
#include "battle/fx/UnitDamageFeedback.h"

#include "core/audio/AudioServant.h"
#include "core/audio/FeedbacksServant.h"
#include "core/audio/HapticPreset.h"
#include "core/audio/MixerGroup.h"
#include "core/audio/SoundsTypeExt.h"

namespace Veltrane::App::Scenes::Game {

using Reaction = UnitDamageFeedback::Reaction;

// Kinds not listed get an empty reaction: the damage number still appears, but there is no effect,
// sound, haptic or animation.
Reaction UnitDamageFeedback::OnHit(DamageType type, bool isRepeat) {
    switch (type) {
    case DamageType::FireballExplosion: return {.hitAnimations = 1};
    // The first contact does not jolt the unit; each later tick plays one hit animation.
    case DamageType::ToxicBall: return {.hitAnimations = isRepeat ? 1 : 0};
    // The bullet's impact and the blood each jolt the unit.
    case DamageType::Auto:
        return {.effects = {FXType::DefaultBulletImpact, FXType::Blood}, .damageSound = true, .hitAnimations = 2, .haptic = true};
    case DamageType::Saw: return {.effects = {FXType::SawHit}, .damageSound = true, .hitAnimations = 1};
    case DamageType::Lightning: return {.effects = {FXType::LightningStrike}, .hitAnimations = 1};
    case DamageType::Tap: return {.effects = {FXType::Blood}, .damageSound = true, .hitAnimations = 1, .haptic = true};
    default: return {};
    }
}

// Unlike OnHit, a kind not listed here gets the fullest reaction, so a new damage kind dies like a
// bullet kill until it has its own case.
Reaction UnitDamageFeedback::OnDeath(DamageType type) {
    switch (type) {
    // A frozen unit leaves no effect and asks for no kill feedback; the phone's light haptic is
    // all it gets.
    case DamageType::Freeze: return {.haptic = true};
    case DamageType::HyperAttack: return {.effects = {FXType::DieSubstance}, .haptic = true};
    case DamageType::FireBall:
    case DamageType::ToxicBall: return {.effects = {FXType::DieSubstance}, .haptic = true, .destroyFeedback = true, .wait = DeathWait};
    case DamageType::Saw:
        return {.effects = {FXType::SawHit, FXType::DieSubstance},
                .damageSound = true,
                .hitAnimations = 1,
                .haptic = true,
                .destroyFeedback = true};
    case DamageType::Lightning:
        return {.effects = {FXType::LightningStrike, FXType::DieSubstance}, .haptic = true, .destroyFeedback = true};
    default:
        return {.effects = {FXType::DefaultBulletImpact, FXType::Blood, FXType::DieSubstance},
                .damageSound = true,
                .hitAnimations = 2,
                .haptic = true,
                .destroyFeedback = true,
                .wait = DeathWait};
    }
}

void UnitDamageFeedback::Construct(std::shared_ptr<FXFactory> fxFactory, std::shared_ptr<TweenTextFXController> texts,
                                   std::optional<std::shared_ptr<Core::AudioServant>> audioServant, Platform::Random& random,
                                   std::optional<std::shared_ptr<Core::FeedbacksServant>> feedbacksServant) {
    _fxFactory = std::move(fxFactory);
    _texts = std::move(texts);
    // Audio and haptics are optional: a missing service becomes null, and each use below checks
    // for it.
    _audioServant = audioServant.value_or(nullptr);
    _feedbacksServant = feedbacksServant.value_or(nullptr);
    _random = &random;
}

Reaction UnitDamageFeedback::TakeDamage(const Place& place, DamageType type, int damage, bool isCritical, bool isRepeat) {
    if (_texts != nullptr) {
        _texts->OnUnitTakeDamage(place.head, isCritical, damage);
    }
    // The reaction is returned whole, including the sound and haptic already played here, so the
    // caller must play only the remaining parts.
    Reaction reaction = OnHit(type, isRepeat);
    if (reaction.haptic) {
        PlayHaptic();
    }
    Show(place, reaction);
    return reaction;
}

Reaction UnitDamageFeedback::Die(const Place& place, DamageType type, int damage, bool isCritical) {
    Reaction reaction = OnDeath(type);
    if (reaction.haptic) {
        PlayHaptic();
    }
    if (_texts != nullptr) {
        _texts->OnUnitTakeDamage(place.head, isCritical, damage);
        // A death shows its damage number first and then counts as a kill for the texts.
        _texts->OnUnitDie(place.head);
    }
    Show(place, reaction);
    return reaction;
}

void UnitDamageFeedback::Show(const Place& place, const Reaction& reaction) {
    if (reaction.damageSound) {
        DamageSound();
    }
    for (FXType type : reaction.effects) {
        // The saw's effect sits one unit above the feet: a unit at (2, 0, 3) gets it at (2, 1, 3).
        const glm::vec3 at = type == FXType::SawHit ? place.position + glm::vec3(0.0f, 1.0f, 0.0f) : place.position;
        FXObject* effect = Create(type, at);
        auto* impact = dynamic_cast<AttackPositionFXObject*>(effect);
        // Covers both a kind without a template, where the cast of null gives null, and an effect
        // that has no movable glow. Such an effect stays where it was made, and a lightning strike
        // skipped here makes no sound either.
        if (impact == nullptr) {
            continue;
        }
        switch (type) {
        case FXType::Blood: impact->ApplyAttackPoint(place.bloodShift); break;
        case FXType::DieSubstance: impact->ApplyAttackPoint(place.dieShift); break;
        case FXType::SawHit: break;
        case FXType::LightningStrike:
            impact->ApplyAttackPoint(place.lightningShift);
            // The bolt's crack comes with the strike that shows where it landed.
            if (_audioServant != nullptr) {
                _audioServant->PlayOneShot(Core::SoundsType::LightningBolt, Core::MixerGroup::AbilitySounds, 0.0f, 1);
            }
            break;
        // The other kinds, such as the bullet's impact, share the general impact shift.
        default: impact->ApplyAttackPoint(place.impactShift); break;
        }
    }
}

void UnitDamageFeedback::BallImpact(const Place& place, Ball ball, float radius) {
    // Exactly zero means a ball that hits this unit alone: 0 picks the local effect, 1.5 the
    // global one.
    const bool local = radius == 0.0f;
    FXType type = FXType::None;
    Core::SoundsType sound = Core::SoundsType::FireBallExplosion;
    switch (ball) {
    case Ball::Fire:
        type = local ? FXType::FireballBulletLocalImpact : FXType::FireballBulletGlobalImpact;
        sound = Core::SoundsType::FireBallExplosion;
        break;
    case Ball::Ice:
        type = local ? FXType::IceBallBulletLocalImpact : FXType::IceBallBulletGlobalImpact;
        sound = Core::SoundsType::IceBallExplosion;
        break;
    case Ball::Toxic:
        type = local ? FXType::ToxicBallBulletLocalImpact : FXType::ToxicBallBulletGlobalImpact;
        sound = Core::SoundsType::ToxicBallExplosion;
        break;
    }
    if (auto* impact = dynamic_cast<AttackPositionFXObject*>(Create(type, place.position))) {
        impact->ApplyAttackPoint(place.impactShift);
    }
    // The explosion sounds even when the effect was not made, unlike the lightning in Show.
    if (_audioServant != nullptr) {
        _audioServant->PlayOneShot(sound, Core::MixerGroup::AbilitySounds, 0.0f, 10);
    }
}

FXObject* UnitDamageFeedback::Create(FXType type, const glm::vec3& position) {
    // A kind the battle has no template for shows nothing.
    if (_fxFactory == nullptr || !_fxFactory->Has(type)) {
        return nullptr;
    }
    return _fxFactory->Create(type, position);
}

void UnitDamageFeedback::PlayHaptic() {
    if (_feedbacksServant != nullptr) {
        _feedbacksServant->PlayHapticPreset(Core::HapticPreset::LightImpact);
    }
}

void UnitDamageFeedback::DamageSound() {
    if (_audioServant == nullptr || _random == nullptr) {
        return;
    }
    const auto& sounds = Core::SoundsTypeExt::BloodDamage;
    // The size passed to Next bounds the index, so the list of blood sounds must not be empty.
    _audioServant->PlayOneShot(sounds[static_cast<size_t>(_random->Next(static_cast<int32_t>(sounds.size())))],
                               Core::MixerGroup::DamageSounds, 0.0f, 1);
}

} // namespace Veltrane::App::Scenes::Game
