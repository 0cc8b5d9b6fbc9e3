/*
 * Lists the press behaviours DefaultButton's pointer handlers switch on, starting from zero.
 */
#pragma once

#include "platform/base/EnumInfo.h"

#include <string_view>

namespace Veltrane::Core {

enum class ButtonTypes : int { Default = 0, Selectable = 1, Hold = 2 };

MG_ENUM(ButtonTypes, Default, Selectable, Hold);

} // namespace Veltrane::Core
