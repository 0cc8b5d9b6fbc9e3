#pragma once

#include <string_view>

namespace Platform {
class Container;
class PrefabRegistry;
class SpriteLibrary;
class Scene;
class Settings;
} // namespace Platform

namespace Veltrane::App {

class DebugMenu;

// The debug menu's authored look and its place in a scene: the Menu and Game scene builders put
// it in when the setting "dev.debug_menu" is on, and their installers bind it.
struct DebugMenuTemplates {
    static constexpr std::string_view AbilitiesDebugFieldKey = "UI/Debug/AbilitiesDebugField";

    // Whether the run's settings ask for the debug menu (none: no).
    static bool IsOn(const Platform::Settings* settings);
    // The row template of one ability, unless the registry has it.
    static void Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites);
    // The overlay's canvas on top of the scene, closed.
    static DebugMenu& Build(Platform::Scene scene, Platform::SpriteLibrary* sprites);
    // The menu as initialisable, and its opener (F8, a shake) as initialisable and tickable.
    static void Bind(Platform::Container& container, DebugMenu& debugMenu);
};

} // namespace Veltrane::App
