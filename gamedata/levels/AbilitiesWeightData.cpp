/*
 * Supplies the built-in ability weights as one shared constant: abilities fall into three tiers of
 * weight 10, 6 and 3, and the two action types get 50 and 70.
 */
#include "gamedata/levels/AbilitiesWeightData.h"

namespace Veltrane::App {

const AbilitiesWeightData& AbilitiesWeightData::Default() {
    // Built once on the first call, also when threads race for it, and the returned reference
    // stays valid until program exit.
    static const AbilitiesWeightData value = [] {
        AbilityWeights weights;
        // Insertion order is the offer order, so reordering these lists or loops changes the
        // offers even with equal weights.
        for (AbilityType type : {AbilityType::AdditionalHealth, AbilityType::AcceleratedCooldown, AbilityType::AcceleratedRepair,
                                 AbilityType::AcceleratedExperience, AbilityType::AttackDistance, AbilityType::BlastWave,
                                 AbilityType::Freeze, AbilityType::FireBall, AbilityType::IceBall, AbilityType::ToxicBall}) {
            weights[type] = 10;
        }
        for (AbilityType type :
             {AbilityType::AdditionalDamage, AbilityType::CriticalDamageChance, AbilityType::Saw, AbilityType::Lightning}) {
            weights[type] = 6;
        }
        for (AbilityType type : {AbilityType::CriticalDamage, AbilityType::DamageReflection, AbilityType::AcceleratedActiveAbility,
                                 AbilityType::HyperAttack}) {
            weights[type] = 3;
        }
        ActionWeights actions;
        actions[Abilities::AbilityActionType::Active] = 50;
        actions[Abilities::AbilityActionType::Passive] = 70;
        return AbilitiesWeightData(std::move(weights), std::move(actions));
    }();
    return value;
}

} // namespace Veltrane::App
