/*
 * Numbers the battle effects and hands the same list to MG_ENUM, without separate texts.
 */
#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::App::Scenes::Game {

// A battle effect; keys the effects config.
enum class FXType : int32_t {
    None = 0,
    LightningStrike = 1,
    // Values 2 and 3 belong to no member, and the bullet effects start at 100.
    WallDestroy = 4,
    BombermanExplosion = 5,
    SawHit = 6,
    DieSubstance = 7,
    Blood = 8,
    DefaultBulletImpact = 100,
    // The three balls have a local effect for the unit hit and a global one for the blast; the
    // default bullet has one impact.
    FireballBulletLocalImpact = 101,
    FireballBulletGlobalImpact = 102,
    IceBallBulletLocalImpact = 103,
    IceBallBulletGlobalImpact = 104,
    ToxicBallBulletLocalImpact = 105,
    ToxicBallBulletGlobalImpact = 106,
    ToxicBallPassiveDamage = 107,
    IceBallStun = 108,
};

MG_ENUM(FXType, None, LightningStrike, WallDestroy, BombermanExplosion, SawHit, DieSubstance, Blood, DefaultBulletImpact,
        FireballBulletLocalImpact, FireballBulletGlobalImpact, IceBallBulletLocalImpact, IceBallBulletGlobalImpact,
        ToxicBallBulletLocalImpact, ToxicBallBulletGlobalImpact, ToxicBallPassiveDamage, IceBallStun);

} // namespace Veltrane::App::Scenes::Game
