/*
 * Holds the registry keys of the menu's panels and its continue window beside the one call that
 * registers templates. The registry is required, being a reference, while the sprite library is a
 * pointer and can be null.
 */
#pragma once

#include <string_view>

namespace Platform {
class PrefabRegistry;
class SpriteLibrary;
} // namespace Platform

namespace Veltrane::App::Scenes {

// The menu's screens in the game's look.
struct MenuTemplates {
    static constexpr std::string_view MainScreenPanelKey = "UI/Menu/MainScreenPanel";
    static constexpr std::string_view MainScreenTopHUDPanelKey = "UI/Menu/MainScreenTopHUDPanel";
    static constexpr std::string_view MenuTabsPanelKey = "UI/Menu/MenuTabsPanel";
    static constexpr std::string_view ContinueGameWindowKey = "UI/Menu/ContinueGameWindow";

    static void Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites);
};

} // namespace Veltrane::App::Scenes
