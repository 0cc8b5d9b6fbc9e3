#pragma once

#include "platform/base/EnumInfo.h"

#include <string_view>

namespace Veltrane::Core {

// Whether the device vibrates.
enum class HapticState : int {
    Enabled = 0,
    Muted = 1,
};

} // namespace Veltrane::Core

template <>
struct Platform::EnumInfo<Veltrane::Core::HapticState> {
    static constexpr std::string_view Name = "HapticState";
    static constexpr Platform::EnumMember<Veltrane::Core::HapticState> Members[] = {
        {Veltrane::Core::HapticState::Enabled, "Enabled"},
        {Veltrane::Core::HapticState::Muted, "Muted"},
    };
};
