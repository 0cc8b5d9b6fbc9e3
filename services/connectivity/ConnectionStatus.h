/*
 * States of the connection check: Unknown before the first, Checking while CheckAndUpdateStatus
 * awaits its probe.
 */
#pragma once

#include "platform/base/EnumInfo.h"

#include <string_view>

namespace Veltrane::Core {

enum class ConnectionStatus : int { Unknown = 0, Connected = 1, Disconnected = 2, Checking = 3 };

MG_ENUM(ConnectionStatus, Unknown, Connected, Disconnected, Checking);

} // namespace Veltrane::Core
