#pragma once

#include <string_view>

namespace Platform {
class PrefabRegistry;
class SpriteLibrary;
} // namespace Platform

namespace Veltrane::App::Scenes::Game {

// The authored look of the pause window and the two windows it opens, in the core's style (the
// settings window is the menu's own).
struct PauseFlowTemplates {
    static constexpr std::string_view PauseWindowKey = "UI/Battle/PauseWindow";
    static constexpr std::string_view LoseLiveWindowKey = "UI/Battle/LoseLiveWindow";

    // Registers every template the registry does not know yet.
    static void Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites);
};

} // namespace Veltrane::App::Scenes::Game
