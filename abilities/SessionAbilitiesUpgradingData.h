#pragma once

#include "gamedata/abilities/SessionUpgradeAbilityConfig.h"
#include "gamedata/vocabularies/AbilityType.h"

#include <cstdint>
#include <memory>

namespace Veltrane::App::Abilities {

class ISessionCollector;

// One offered or owned ability at a grade (1 for a new one).
struct SessionAbilitiesUpgradingData {
    ::Veltrane::App::AbilityType AbilityType = ::Veltrane::App::AbilityType::None;
    int32_t Grade = 0;
    int32_t MaxGrade = 0;
    // The record of Grade, or null when the configuration has none.
    const ::Veltrane::App::SessionUpgradeAbilityConfig* SessionUpgradeAbilityConfig = nullptr;
    // The collector that keeps the ability's values, or null.
    std::shared_ptr<ISessionCollector> Collector;
};

} // namespace Veltrane::App::Abilities
