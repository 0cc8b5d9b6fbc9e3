#pragma once

#include "core/app/SceneToken.h"
#include "platform/base/EnumInfo.h"

#include <string_view>

namespace Veltrane::App::Scenes {

// The battle module's results: Menu after a won level, an exit or a fail without revive; Game
// only on a restart.
enum class SceneTokenType : int { Menu = 0, Game = 1 };

class SceneToken final : public Core::SceneTokenOf<SceneTokenType> {
public:
    MG_TYPE_NAME(SceneToken, "Veltrane.App.Scenes");
    using Type = SceneTokenType;
};

MG_ENUM_NAMED(SceneTokenType, "Type", Menu, Game);

} // namespace Veltrane::App::Scenes
