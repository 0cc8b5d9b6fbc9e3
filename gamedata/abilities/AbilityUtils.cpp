/*
 * Sorts ability types into two fixed lists, eight active and ten passive, and answers questions
 * about an ability's kind from them. The membership tests and the lookup by action type all go
 * through the same two list functions, so adding a type to a list changes each of those answers at
 * once. A type that stands in neither list, such as None, fails both tests.
 */
#include "gamedata/abilities/AbilityUtils.h"

#include "platform/base/Exceptions.h"

#include <algorithm>
#include <string>

namespace Veltrane::App {

const std::vector<AbilityType>& AbilityUtils::ActiveAbilities() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::vector<AbilityType> list{AbilityType::BlastWave, AbilityType::Freeze,   AbilityType::HyperAttack,
                                               AbilityType::Lightning, AbilityType::Saw,      AbilityType::FireBall,
                                               AbilityType::IceBall,   AbilityType::ToxicBall};
    return list;
}

const std::vector<AbilityType>& AbilityUtils::PassiveAbilities() {
    static const std::vector<AbilityType> list{AbilityType::CriticalDamage,           AbilityType::AdditionalHealth,
                                               AbilityType::AcceleratedCooldown,      AbilityType::AdditionalDamage,
                                               AbilityType::AcceleratedRepair,        AbilityType::AcceleratedExperience,
                                               AbilityType::AcceleratedActiveAbility, AbilityType::AttackDistance,
                                               AbilityType::CriticalDamageChance,     AbilityType::DamageReflection};
    return list;
}

bool AbilityUtils::IsActiveAbility(AbilityType type) { return std::ranges::find(ActiveAbilities(), type) != ActiveAbilities().end(); }

bool AbilityUtils::IsPassiveAbility(AbilityType type) { return std::ranges::find(PassiveAbilities(), type) != PassiveAbilities().end(); }

const std::vector<AbilityType>& AbilityUtils::GetAbilityByActionType(Abilities::AbilityActionType actionType) {
    switch (actionType) {
    case Abilities::AbilityActionType::Active: return ActiveAbilities();
    case Abilities::AbilityActionType::Passive: return PassiveAbilities();
    }
    // Reached when no case matches; an unhandled value of 7 gives the text "abilityActionType: 7".
    throw Platform::ArgumentOutOfRangeException("abilityActionType: " + std::to_string(static_cast<int>(actionType)));
}

} // namespace Veltrane::App
