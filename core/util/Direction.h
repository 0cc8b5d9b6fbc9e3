#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::Core {

// Grid directions; a diagonal is the sum of its two sides. Top is +Y on the grid.
enum class Direction : int32_t {
    None = 0,
    Left = 2,
    Top = 4,
    Right = 8,
    Bottom = 16,
    TopLeft = 6,
    TopRight = 12,
    BottomRight = 24,
    BottomLeft = 18,
};

MG_ENUM(Direction, None, Left, Top, Right, Bottom, TopLeft, TopRight, BottomRight, BottomLeft);

} // namespace Veltrane::Core
