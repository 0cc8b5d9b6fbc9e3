#pragma once

#include "gamedata/vocabularies/UnitType.h"

#include <cstdint>

namespace Veltrane::App {

struct UnitLevelExperienceExt {
    // The experience weight of a unit kind: Default 1; SnowMan, HelmetMan, ToxicMan 2; BigGuy 3.
    // A kind without a weight logs and counts 0, so such level content still plays; a value
    // outside the vocabulary throws ArgumentOutOfRangeException naming "unitType".
    static int32_t ToUnitLevelExperienceWeight(UnitType unitType);
};

} // namespace Veltrane::App
