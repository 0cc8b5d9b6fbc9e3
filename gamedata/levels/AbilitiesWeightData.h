#pragma once

#include "gamedata/vocabularies/AbilityActionType.h"
#include "gamedata/vocabularies/AbilityType.h"
#include "platform/json/JsonCodec.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace Veltrane::App {

// Weights of a level's ability offers; an absent map means the defaults apply.
struct AbilitiesWeightData {
    // Insertion order is the offer order.
    using AbilityWeights = nlohmann::ordered_map<AbilityType, int32_t>;
    using ActionWeights = nlohmann::ordered_map<Abilities::AbilityActionType, int32_t>;

    std::optional<AbilityWeights> AbilitiesWeights;
    std::optional<ActionWeights> AbilitiesActionWeights;

    AbilitiesWeightData() = default;
    AbilitiesWeightData(std::optional<AbilityWeights> abilitiesWeights, std::optional<ActionWeights> abilitiesActionWeights)
        : AbilitiesWeights(std::move(abilitiesWeights)), AbilitiesActionWeights(std::move(abilitiesActionWeights)) {}

    bool IsDefaultAbilitiesWeights() const noexcept { return !AbilitiesWeights.has_value(); }
    bool IsDefaultAbilitiesActionWeights() const noexcept { return !AbilitiesActionWeights.has_value(); }

    // Stands in for a level without weights.
    static const AbilitiesWeightData& Default();

    MG_JSON_MEMBERS(AbilitiesWeightData, AbilitiesWeights, AbilitiesActionWeights)
};

} // namespace Veltrane::App
