#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::App::Types {

// The purchase status of one upgrade grade or talent.
enum class BoughtStatusType : int32_t {
    Dismiss = 0,
    Already = 1,
    Ready = 2,
    NonAvailable = 3,
};

MG_ENUM(BoughtStatusType, Dismiss, Already, Ready, NonAvailable);

} // namespace Veltrane::App::Types
