#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::App {

// A tab and model slot of the character screen; distinct categories, never combined.
enum class EquipmentCategory : int32_t {
    Guns = 1,
    Supports = 2,
    Characters = 4,
};

} // namespace Veltrane::App

template <>
struct Platform::EnumInfo<Veltrane::App::EquipmentCategory> {
    static constexpr std::string_view Name = "EquipmentCategory";
    static constexpr Platform::EnumMember<Veltrane::App::EquipmentCategory> Members[] = {
        {Veltrane::App::EquipmentCategory::Guns, "Guns"},
        {Veltrane::App::EquipmentCategory::Supports, "Supports"},
        {Veltrane::App::EquipmentCategory::Characters, "Characters"},
    };
};
