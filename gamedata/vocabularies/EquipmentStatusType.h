#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::App {

// The purchase status of an equipment item.
enum class EquipmentStatusType : int32_t {
    AvailableForPurchase = 0,
    Bought = 1,
    NotAvailable = 2,
    Applied = 3,
};

} // namespace Veltrane::App

template <>
struct Platform::EnumInfo<Veltrane::App::EquipmentStatusType> {
    static constexpr std::string_view Name = "EquipmentStatusType";
    static constexpr Platform::EnumMember<Veltrane::App::EquipmentStatusType> Members[] = {
        {Veltrane::App::EquipmentStatusType::AvailableForPurchase, "AvailableForPurchase"},
        {Veltrane::App::EquipmentStatusType::Bought, "Bought"},
        {Veltrane::App::EquipmentStatusType::NotAvailable, "NotAvailable"},
        {Veltrane::App::EquipmentStatusType::Applied, "Applied"},
    };
};
