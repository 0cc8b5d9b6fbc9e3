#pragma once

#include "platform/base/EnumInfo.h"

#include <string_view>

namespace Veltrane::Core {

// Whether music or sound effects play. TemporaryMuted never survives a restart (AppData turns it
// back into Enabled when it loads).
enum class AudioState : int {
    Enabled = 0,
    Muted = 1,
    TemporaryMuted = 2,
};

MG_ENUM(AudioState, Enabled, Muted, TemporaryMuted);

} // namespace Veltrane::Core
