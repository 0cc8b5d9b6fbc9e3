/*
 * Numbers the single drone and a None value of zero, and pairs both with a code name and a text,
 * drone_type_01 keeping its two-digit padding.
 */
#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::App {

// The drone.
enum class DroneType : int32_t {
    None = 0,
    DroneType01 = 1,
};

} // namespace Veltrane::App

template <>
struct Platform::EnumInfo<Veltrane::App::DroneType> {
    static constexpr std::string_view Name = "DroneType";
    static constexpr Platform::EnumMember<Veltrane::App::DroneType> Members[] = {
        {Veltrane::App::DroneType::None, "None", "none"},
        {Veltrane::App::DroneType::DroneType01, "DroneType01", "drone_type_01"},
    };
};
