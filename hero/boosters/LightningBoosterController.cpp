/*
 * Fires the lightning booster in a single call, with no bullet or lasting effect. The collector
 * turns the ability into damage, strike count, cooldown and grade, and the units found for that
 * count take the damage one after another. Both methods ask the collector afresh, so a changed
 * grade counts from the next call.
 */
#include "hero/boosters/LightningBoosterController.h"

#include "abilities/SessionAbilitiesController.h"
#include "abilities/collectors/ActiveCollectors.h"
#include "abilities/collectors/PassiveCollectors.h"
#include "battle/units/IUnitController.h"
#include "battle/units/UnitsController.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"

namespace Veltrane::App::Scenes::Game {

void LightningBoosterController::Construct(std::shared_ptr<Abilities::SessionLightningCollector> sessionLightningCollector) {
    _sessionLightningCollector = std::move(sessionLightningCollector);
}

void LightningBoosterController::Use(App::AbilityType abilityType) {
    Abilities::IAbilityController* ability = SessionAbilitiesController->TryGetAbility(abilityType);
    // Another booster's type, or an ability the session does not have, ends the use without a
    // strike.
    if (ability == nullptr || abilityType != AbilityType()) {
        return;
    }
    const auto [damage, lightningCount, cooldown, grade] = _sessionLightningCollector->GetValues(*ability);
    std::vector<IUnitController*> targets;
    if (!UnitsController->TryGetAbilitiesTargets(lightningCount, targets)) {
        return;
    }
    for (IUnitController* target : targets) {
        target->TakeDamageUnitStep(App::DamageType::Lightning, damage, grade, 0.0f, false, false);
    }
}

float LightningBoosterController::GetCooldownTime() {
    Abilities::IAbilityController* ability = SessionAbilitiesController->TryGetAbility(AbilityType());
    // Use returns quietly here, but a cooldown has no neutral value to give back, so a missing
    // ability throws.
    if (ability == nullptr) {
        throw Platform::ArgumentException(std::string(Platform::Enums::TextOf(AbilityType()).value_or("")) + " cant get abilityController");
    }
    // Index 2 is the cooldown, the third value Use unpacks; a reordered tuple must be changed in
    // both places.
    return AcceleratedActiveAbilityCollector->GetCooldownTime(std::get<2>(_sessionLightningCollector->GetValues(*ability)));
}

} // namespace Veltrane::App::Scenes::Game
