#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>

namespace Veltrane::App {

// The module scene a piece of code runs in.
enum class SceneType : int32_t { Menu = 0, Game = 1 };
MG_ENUM(SceneType, Menu, Game);

} // namespace Veltrane::App
