#include "battle/fx/UnitDamageFeedback.h"

#include "core/audio/MixerGroup.h"
#include "core/audio/SoundsTypeExt.h"

namespace Veltrane::App::Scenes::Game {

UnitDamageFeedback::Reaction UnitDamageFeedback::OnHit(DamageType type) {
    switch (type) {
    case DamageType::Auto: return {{FXType::DefaultBulletImpact, FXType::Blood}, true};
    case DamageType::Saw: return {{FXType::SawHit}, true};
    case DamageType::Lightning: return {{FXType::LightningStrike}, false};
    case DamageType::Tap: return {{FXType::Blood}, true};
    default: return {};
    }
}

UnitDamageFeedback::Reaction UnitDamageFeedback::OnDeath(DamageType type) {
    switch (type) {
    case DamageType::Freeze: return {};
    case DamageType::FireBall:
    case DamageType::ToxicBall:
    case DamageType::HyperAttack: return {{FXType::DieSubstance}, false};
    case DamageType::Saw: return {{FXType::SawHit, FXType::DieSubstance}, true};
    case DamageType::Lightning: return {{FXType::LightningStrike, FXType::DieSubstance}, false};
    default: return {{FXType::DefaultBulletImpact, FXType::Blood, FXType::DieSubstance}, true};
    }
}

void UnitDamageFeedback::Construct(std::shared_ptr<FXFactory> fxFactory, std::shared_ptr<TweenTextFXController> texts,
                                   std::optional<std::shared_ptr<Core::AudioServant>> audioServant, Platform::Random& random) {
    _fxFactory = std::move(fxFactory);
    _texts = std::move(texts);
    _audioServant = audioServant.value_or(nullptr);
    _random = &random;
}

void UnitDamageFeedback::TakeDamage(const Place& place, DamageType type, int damage, bool isCritical) {
    if (_texts != nullptr) {
        _texts->OnUnitTakeDamage(place.head, isCritical, damage);
    }
    Show(place, OnHit(type));
}

void UnitDamageFeedback::Die(const Place& place, DamageType type, int damage, bool isCritical) {
    if (_texts != nullptr) {
        _texts->OnUnitTakeDamage(place.head, isCritical, damage);
        _texts->OnUnitDie(place.head);
    }
    Show(place, OnDeath(type));
}

void UnitDamageFeedback::Show(const Place& place, const Reaction& reaction) {
    if (reaction.damageSound) {
        DamageSound();
    }
    if (_fxFactory == nullptr) {
        return;
    }
    for (FXType type : reaction.effects) {
        // A kind the battle has no template for shows nothing.
        if (!_fxFactory->Has(type)) {
            continue;
        }
        const glm::vec3 at = type == FXType::SawHit ? place.position + glm::vec3(0.0f, 1.0f, 0.0f) : place.position;
        FXObject* effect = _fxFactory->Create(type, at);
        if (auto* impact = dynamic_cast<AttackPositionFXObject*>(effect)) {
            impact->ApplyAttackPoint(type == FXType::Blood          ? place.bloodShift
                                     : type == FXType::DieSubstance ? place.dieShift
                                                                    : place.impactShift);
        }
    }
}

void UnitDamageFeedback::DamageSound() {
    if (_audioServant == nullptr || _random == nullptr) {
        return;
    }
    const auto& sounds = Core::SoundsTypeExt::BloodDamage;
    _audioServant->PlayOneShot(sounds[static_cast<size_t>(_random->Next(static_cast<int32_t>(sounds.size())))],
                               Core::MixerGroup::DamageSounds, 0.0f, 1);
}

} // namespace Veltrane::App::Scenes::Game
