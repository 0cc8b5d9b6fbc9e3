#pragma once

#include "gamedata/vocabularies/AbilityActionType.h"
#include "gamedata/vocabularies/AbilityType.h"

#include <vector>

namespace Veltrane::App {

// Which abilities are active and which passive, in the orders the offers draw from.
struct AbilityUtils {
    static const std::vector<AbilityType>& ActiveAbilities();
    static const std::vector<AbilityType>& PassiveAbilities();
    static bool IsActiveAbility(AbilityType type);
    static bool IsPassiveAbility(AbilityType type);
    // The shared list itself; any other value throws the out-of-range error naming "abilityActionType".
    static const std::vector<AbilityType>& GetAbilityByActionType(Abilities::AbilityActionType actionType);
};

} // namespace Veltrane::App
