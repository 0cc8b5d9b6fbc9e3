#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::App {

// A tab and model slot of the character screen; distinct categories, never
// combined.
enum class EquipmentCategory : int32_t {
    Guns = 1,
    Supports = 2,
    Characters = 4,
};

MG_ENUM(EquipmentCategory, Guns, Supports, Characters);

} // namespace Veltrane::App
