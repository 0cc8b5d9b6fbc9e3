#pragma once

#include "platform/base/EnumInfo.h"

#include <string_view>

namespace Veltrane::Core {

// Each member stands for the mixer group of the same name.
enum class MixerGroup : int {
    None = -1,
    Music = 0,
    Sounds = 1,
    UI = 2,
    AbilitySounds = 3,
    GunSounds = 4,
    ZombieSounds = 5,
    DamageSounds = 6,
    BarkingSounds = 7,
    WinSounds = 8,
};

MG_ENUM(MixerGroup, None, Music, Sounds, UI, AbilitySounds, GunSounds, ZombieSounds, DamageSounds, BarkingSounds, WinSounds);

} // namespace Veltrane::Core
