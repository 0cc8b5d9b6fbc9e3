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

} // namespace Veltrane::Core

template <>
struct Platform::EnumInfo<Veltrane::Core::MixerGroup> {
    static constexpr std::string_view Name = "MixerGroup";
    static constexpr Platform::EnumMember<Veltrane::Core::MixerGroup> Members[] = {
        {Veltrane::Core::MixerGroup::None, "None"},
        {Veltrane::Core::MixerGroup::Music, "Music"},
        {Veltrane::Core::MixerGroup::Sounds, "Sounds"},
        {Veltrane::Core::MixerGroup::UI, "UI"},
        {Veltrane::Core::MixerGroup::AbilitySounds, "AbilitySounds"},
        {Veltrane::Core::MixerGroup::GunSounds, "GunSounds"},
        {Veltrane::Core::MixerGroup::ZombieSounds, "ZombieSounds"},
        {Veltrane::Core::MixerGroup::DamageSounds, "DamageSounds"},
        {Veltrane::Core::MixerGroup::BarkingSounds, "BarkingSounds"},
        {Veltrane::Core::MixerGroup::WinSounds, "WinSounds"},
    };
};
