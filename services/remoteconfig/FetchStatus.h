#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>

namespace Veltrane::Core {

// The state of the last remote-configuration fetch.
enum class FetchStatus : int32_t {
    Failed = 0,
    Success = 1,
    Fetching = 2,
};

MG_ENUM(FetchStatus, Failed, Success, Fetching);

} // namespace Veltrane::Core
