#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>

namespace Veltrane::App::Scenes {

// How a menu entry ended: the interrupted level goes on, the player dropped it, or there was none.
enum class EntryPointResult : int32_t { Continue = 0, LoseProgress = 1, StayMenu = 2 };
MG_ENUM(EntryPointResult, Continue, LoseProgress, StayMenu);

} // namespace Veltrane::App::Scenes
