#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::App::Equipment {

// The state of an item in an equipment selector.
enum class EquipmentItemsStatesType : int32_t {
    Applied = 0,
    Lock = 1,
    NotApplied = 2,
};

} // namespace Veltrane::App::Equipment

template <>
struct Platform::EnumInfo<Veltrane::App::Equipment::EquipmentItemsStatesType> {
    static constexpr std::string_view Name = "EquipmentItemsStatesType";
    static constexpr Platform::EnumMember<Veltrane::App::Equipment::EquipmentItemsStatesType> Members[] = {
        {Veltrane::App::Equipment::EquipmentItemsStatesType::Applied, "Applied"},
        {Veltrane::App::Equipment::EquipmentItemsStatesType::Lock, "Lock"},
        {Veltrane::App::Equipment::EquipmentItemsStatesType::NotApplied, "NotApplied"},
    };
};
