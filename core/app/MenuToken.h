#pragma once

#include "core/app/SceneToken.h"
#include "platform/base/EnumInfo.h"

#include <string_view>

// The menu module's result token. It belongs to the game shell, but the menu (which finishes it)
// sits below the shell's library, so it lives with the core's tokens.
namespace Veltrane {

enum class MenuTokenType : int { Game = 0 };

class MenuToken final : public Core::SceneTokenOf<MenuTokenType> {
public:
    MG_TYPE_NAME(MenuToken, "Veltrane");
    using Type = MenuTokenType;
};

MG_ENUM_NAMED(MenuTokenType, "Type", Game);

} // namespace Veltrane
