/*
 * Names the notifications of the lifecycle stream; MG_ENUM repeats the enumerators, so both lists
 * change together.
 */
#pragma once

#include "platform/base/EnumInfo.h"

#include <string_view>

namespace Veltrane::Core {

enum class ApplicationLifecycleEventType : int { FocusLost = 0, FocusGained = 1, Paused = 2, Resumed = 3, AppQuit = 4 };

MG_ENUM(ApplicationLifecycleEventType, FocusLost, FocusGained, Paused, Resumed, AppQuit);

} // namespace Veltrane::Core
