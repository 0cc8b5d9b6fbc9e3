#pragma once

#include "platform/base/EnumInfo.h"

#include <string_view>

namespace Veltrane::Core {

// Whether the device vibrates.
enum class HapticState : int {
    Enabled = 0,
    Muted = 1,
};

MG_ENUM(HapticState, Enabled, Muted);

} // namespace Veltrane::Core
