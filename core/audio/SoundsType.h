/*
 * Numbers the sound effects in blocks, with gaps left between them for additions. Variants of one
 * sound have consecutive numbers, because GeneratedSounds subtracts the first number of the family
 * to get a variant's index.
 */
#pragma once

#include "platform/base/EnumInfo.h"

#include <string_view>

namespace Veltrane::Core {

// Every sound effect of the game. The values are fixed: authored audio configurations refer to
// them by number.
enum class SoundsType : int {
    None = 0,
    ButtonClick = 1,
    WindowOpen = 2,
    WindowHide = 3,
    LoseSound = 4,
    WinSound = 5,

    // GunStrike01 must stay the lowest of its family: 200 is the base subtracted, so 203 becomes
    // index 3.
    GunStrike01 = 200,
    GunStrike02 = 201,
    GunStrike03 = 202,
    GunStrike04 = 203,

    BloodDamage01 = 300,
    BloodDamage02 = 301,
    BloodDamage03 = 302,
    BloodDamage04 = 303,

    ZombieDamage01 = 400,
    ZombieDamage02 = 401,
    ZombieDamage03 = 402,
    ZombieDamage04 = 403,

    ZombieIdle01 = 500,
    ZombieIdle02 = 501,
    ZombieIdle03 = 502,
    ZombieIdle04 = 503,

    ZombieFunny01 = 600,
    ZombieFunny02 = 601,
    ZombieFunny03 = 602,
    ZombieFunny04 = 603,

    // Mostly single sounds, whose recipes are picked by name and not by index.
    LightningBolt = 701,
    FireBallExplosion = 702,
    FireBallProjectile = 703,
    IceBallExplosion = 704,
    IceBallProjectile = 705,
    ToxicBallExplosion = 706,
    ToxicBallProjectile = 707,
    BlastWaveMove = 708,
    Freeze = 709,
    SawIdle = 710,
    // The exception in this block: a family of three counted from 711.
    RocketsExplosion01 = 711,
    RocketsExplosion02 = 712,
    RocketsExplosion03 = 713,

    WallExplosion01 = 800,
    WallExplosion02 = 801,
};

// Register walks this list, so a member added to the enum must be added here as well to get a
// clip.
MG_ENUM(SoundsType, None, ButtonClick, WindowOpen, WindowHide, LoseSound, WinSound, GunStrike01, GunStrike02, GunStrike03, GunStrike04,
        BloodDamage01, BloodDamage02, BloodDamage03, BloodDamage04, ZombieDamage01, ZombieDamage02, ZombieDamage03, ZombieDamage04,
        ZombieIdle01, ZombieIdle02, ZombieIdle03, ZombieIdle04, ZombieFunny01, ZombieFunny02, ZombieFunny03, ZombieFunny04, LightningBolt,
        FireBallExplosion, FireBallProjectile, IceBallExplosion, IceBallProjectile, ToxicBallExplosion, ToxicBallProjectile, BlastWaveMove,
        Freeze, SawIdle, RocketsExplosion01, RocketsExplosion02, RocketsExplosion03, WallExplosion01, WallExplosion02);

} // namespace Veltrane::Core
