#pragma once

#include "platform/base/EnumInfo.h"

#include <string_view>

namespace Veltrane::Core {

// The haptics library's preset patterns; the numbers are the library's own.
enum class HapticPreset : int {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = -1,
};

} // namespace Veltrane::Core

template <>
struct Platform::EnumInfo<Veltrane::Core::HapticPreset> {
    using H = Veltrane::Core::HapticPreset;
    static constexpr std::string_view Name = "HapticPreset";
    static constexpr Platform::EnumMember<H> Members[] = {
        {H::Selection, "Selection"},       {H::Success, "Success"},         {H::Warning, "Warning"},
        {H::Failure, "Failure"},           {H::LightImpact, "LightImpact"}, {H::MediumImpact, "MediumImpact"},
        {H::HeavyImpact, "HeavyImpact"},   {H::RigidImpact, "RigidImpact"}, {H::SoftImpact, "SoftImpact"},
        {H::None, "None"},
    };
};
