/*
 * Groups the numbered variants of a sound into fixed arrays, so that a caller can choose by index
 * without knowing the enum's numbers. The arrays are compile-time constants and hold no state, so
 * a random choice and any memory of the last pick belong to the caller.
 */
#pragma once

#include "core/audio/SoundsType.h"

#include <array>

namespace Veltrane::Core {

// Families of interchangeable sounds: callers pick one member at random so that a sound repeated
// many times does not sound mechanical.
struct SoundsTypeExt {
    // Listed in numeric order, so the position here equals the variant index in GeneratedSounds:
    // element 2 is GunStrike03.
    static constexpr std::array<SoundsType, 4> GunsStrikesTypes{SoundsType::GunStrike01, SoundsType::GunStrike02, SoundsType::GunStrike03,
                                                                SoundsType::GunStrike04};
    static constexpr std::array<SoundsType, 4> BloodDamage{SoundsType::BloodDamage01, SoundsType::BloodDamage02, SoundsType::BloodDamage03,
                                                           SoundsType::BloodDamage04};
    static constexpr std::array<SoundsType, 4> ZombieDamage{SoundsType::ZombieDamage01, SoundsType::ZombieDamage02,
                                                            SoundsType::ZombieDamage03, SoundsType::ZombieDamage04};
    static constexpr std::array<SoundsType, 4> ZombieIdle{SoundsType::ZombieIdle01, SoundsType::ZombieIdle02, SoundsType::ZombieIdle03,
                                                          SoundsType::ZombieIdle04};
    static constexpr std::array<SoundsType, 4> ZombieFunny{SoundsType::ZombieFunny01, SoundsType::ZombieFunny02, SoundsType::ZombieFunny03,
                                                           SoundsType::ZombieFunny04};
    // Three members where the other families have four, so the range of a random index must come
    // from the array's size().
    static constexpr std::array<SoundsType, 3> RocketsExplosions{SoundsType::RocketsExplosion01, SoundsType::RocketsExplosion02,
                                                                 SoundsType::RocketsExplosion03};
};

} // namespace Veltrane::Core
