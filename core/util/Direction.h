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

} // namespace Veltrane::Core

template <>
struct Platform::EnumInfo<Veltrane::Core::Direction> {
    static constexpr std::string_view Name = "Direction";
    static constexpr Platform::EnumMember<Veltrane::Core::Direction> Members[] = {
        {Veltrane::Core::Direction::None, "None"},
        {Veltrane::Core::Direction::Left, "Left"},
        {Veltrane::Core::Direction::Top, "Top"},
        {Veltrane::Core::Direction::Right, "Right"},
        {Veltrane::Core::Direction::Bottom, "Bottom"},
        {Veltrane::Core::Direction::TopLeft, "TopLeft"},
        {Veltrane::Core::Direction::TopRight, "TopRight"},
        {Veltrane::Core::Direction::BottomRight, "BottomRight"},
        {Veltrane::Core::Direction::BottomLeft, "BottomLeft"},
    };
};
