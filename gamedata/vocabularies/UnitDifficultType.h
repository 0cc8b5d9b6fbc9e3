#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::App {

// The reward class of a unit.
enum class UnitDifficultType : int32_t {
    Grunt = 1,
    Elite = 2,
    MiniBoss = 3,
    Boss = 4,
};

MG_ENUM(UnitDifficultType, Grunt, Elite, MiniBoss, Boss);

} // namespace Veltrane::App
