#pragma once

#include "gamedata/configs/SessionUpgradeAbilitiesConfig.h"
#include "gamedata/vocabularies/AbilityActionType.h"
#include "gamedata/vocabularies/AbilityType.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Veltrane::App {

// One row of the owned-abilities lists. The battle's collector interface is the parameter, so the
// data stays below the battle (the battle names it SessionSelectedAbilitiesData).
template <class TCollector>
struct SessionSelectedAbilitiesDataOf {
    ::Veltrane::App::AbilityType AbilityType = ::Veltrane::App::AbilityType::None;
    int32_t Grade = 0;
    int32_t MaxGrade = 0;
    // The record of Grade, or null.
    const ::Veltrane::App::SessionUpgradeAbilityConfig* SessionUpgradeAbilityConfig = nullptr;
    // The first collector that keeps the type's values, or null.
    std::shared_ptr<TCollector> SessionCollector;
    bool IsAdButton = false;
};

// Which abilities are active and which passive, in the orders the offers draw from.
struct AbilityUtils {
    static const std::vector<AbilityType>& ActiveAbilities();
    static const std::vector<AbilityType>& PassiveAbilities();
    static bool IsActiveAbility(AbilityType type);
    static bool IsPassiveAbility(AbilityType type);
    // The shared list itself; any other value throws the out-of-range error naming "abilityActionType".
    static const std::vector<AbilityType>& GetAbilityByActionType(Abilities::AbilityActionType actionType);

    // Both kinds' rows of the owned abilities (both keys always present), each list in the order
    // of the controllers given: type, grade, the type's grade count, the grade's record and the
    // first collector that accepts the type.
    template <class TController, class TCollector>
    static std::map<Abilities::AbilityActionType, std::vector<SessionSelectedAbilitiesDataOf<TCollector>>>
    PopulateCurrentAbilitiesData(const SessionUpgradeAbilitiesConfig& sessionUpgradeAbilitiesConfig,
                                 const std::vector<TController*>& passiveControllers, const std::vector<TController*>& activeControllers,
                                 const std::vector<std::shared_ptr<TCollector>>& collectors) {
        std::map<Abilities::AbilityActionType, std::vector<SessionSelectedAbilitiesDataOf<TCollector>>> rows;
        auto fill = [&](Abilities::AbilityActionType kind, const std::vector<TController*>& controllers) {
            auto& list = rows[kind];
            for (const TController* controller : controllers) {
                SessionSelectedAbilitiesDataOf<TCollector> row;
                row.AbilityType = controller->AbilityType();
                row.Grade = controller->Grade();
                row.MaxGrade = sessionUpgradeAbilitiesConfig.GetMaxGrade(row.AbilityType);
                row.SessionUpgradeAbilityConfig = sessionUpgradeAbilitiesConfig.GetAbilitySettings(row.AbilityType, row.Grade);
                for (const auto& collector : collectors) {
                    if (collector && collector->IsValidCollector(row.AbilityType)) {
                        row.SessionCollector = collector;
                        break;
                    }
                }
                list.push_back(std::move(row));
            }
        };
        fill(Abilities::AbilityActionType::Passive, passiveControllers);
        fill(Abilities::AbilityActionType::Active, activeControllers);
        return rows;
    }
};

} // namespace Veltrane::App
