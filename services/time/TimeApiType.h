#pragma once

#include "platform/base/EnumInfo.h"

namespace Veltrane::Core::TimeValidator {

// How a time service's reply is read.
enum class TimeApiType : int { WorldTimeApi = 0, TimeApi = 1, WorldClockApi = 2, Custom = 3 };

MG_ENUM(TimeApiType, WorldTimeApi, TimeApi, WorldClockApi, Custom);

} // namespace Veltrane::Core::TimeValidator
