#pragma once

#include <string_view>

namespace Platform {
class PrefabRegistry;
}

namespace Veltrane::App::Abilities {

// The look of the level-up window, its cards and reels, and the owned-ability cells.
struct AbilitiesWindowTemplates {
    static constexpr std::string_view WindowKey = "UI/Battle/AbilitiesUpgradingWindow";
    static constexpr std::string_view CardKey = "UI/Battle/AbilityCard";
    static constexpr std::string_view SlotKey = "UI/Battle/AbilitySlot";
    static constexpr std::string_view OwnedCellKey = "UI/Battle/OwnedAbilityCell";
    // A card holds as many pips as the highest grade count of any ability.
    static constexpr int GradePips = 5;

    // Registers every template the registry does not know yet.
    static void Register(Platform::PrefabRegistry& prefabs);
};

} // namespace Veltrane::App::Abilities
