/*
 * Lists the music themes that clips are generated for, with None for silence.
 */
#pragma once

#include "platform/base/EnumInfo.h"

#include <string_view>

namespace Veltrane::Core {

enum class MusicsType : int { None = 0, MainTheme = 1, MenuTheme = 2 };

MG_ENUM(MusicsType, None, MainTheme, MenuTheme);

} // namespace Veltrane::Core
