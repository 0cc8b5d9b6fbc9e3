/*
 * Maps a unit kind to its built-in experience weight, used by InGameExperienceConfig when content
 * names none.
 */
#include "gamedata/experience/UnitLevelExperienceExt.h"

#include "gamedata/configs/ConfigLookup.h"
#include "platform/base/Log.h"

namespace Veltrane::App {

int32_t UnitLevelExperienceExt::ToUnitLevelExperienceWeight(UnitType unitType) {
    // Runs before the switch so that the default case sees only kinds of the vocabulary that lack
    // a weight.
    ConfigLookup::RequireMember(unitType, "unitType");
    switch (unitType) {
    case UnitType::Default: return 1;
    case UnitType::SnowMan:
    case UnitType::HelmetMan:
    case UnitType::ToxicMan: return 2;
    case UnitType::BigGuy: return 3;
    default: Platform::Log::Warning("No experience weight for " + Platform::Enums::ToString(unitType) + ": it counts 0"); return 0;
    }
}

} // namespace Veltrane::App
