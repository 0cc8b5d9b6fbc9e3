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

MG_ENUM(EquipmentItemsStatesType, Applied, Lock, NotApplied);

} // namespace Veltrane::App::Equipment
