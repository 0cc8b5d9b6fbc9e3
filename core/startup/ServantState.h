#pragma once

#include "platform/base/EnumInfo.h"

#include <string_view>

namespace Veltrane::Core {

// Where a servant is in its start-up. The numbers are stable (logged and compared).
enum class ServantState : int {
    Disabled = 0,
    WaitingForDependencies = 1,
    Initializing = 2,
    Failed = 3,
    Ready = 4,
};

MG_ENUM(ServantState, Disabled, WaitingForDependencies, Initializing, Failed, Ready);

} // namespace Veltrane::Core
