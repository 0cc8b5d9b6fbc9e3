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

MG_ENUM(EquipmentStatusType, AvailableForPurchase, Bought, NotAvailable, Applied);

} // namespace Veltrane::App
