#pragma once

#include "core/widgets/Theme.h"

namespace Platform {
class PrefabRegistry;
class SpriteLibrary;
} // namespace Platform

namespace Veltrane::App {

// The tutorials' on-screen templates in the game's look, each under the key its manager names.
struct TutorialTemplates {
    // Over the menu's windows and below the system panels (toasts stay readable).
    static constexpr int CanvasOrder = 50;
    // Over the system panels, where the character and support tabs' purchase popups stand.
    static constexpr int PopupCanvasOrder = Core::Theme::SystemCanvasOrder + 1;

    static void Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites);
};

} // namespace Veltrane::App
