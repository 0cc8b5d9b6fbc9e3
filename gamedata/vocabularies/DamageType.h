#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::App {

// The source of a damage step on a unit.
enum class DamageType : int32_t {
    FireballExplosion = 0,
    FireBall = 1,
    ToxicBall = 2,
    Freeze = 3,
    HyperAttack = 4,
    Auto = 5,
    Saw = 6,
    Lightning = 7,
    BlastWave = 8,
    Tap = 9,
    Revive = 10,
};

MG_ENUM(DamageType, FireballExplosion, FireBall, ToxicBall, Freeze, HyperAttack, Auto, Saw, Lightning, BlastWave, Tap, Revive);

} // namespace Veltrane::App
