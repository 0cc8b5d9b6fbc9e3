#pragma once

namespace Platform {
class GameObject;
class PrefabRegistry;
class RenderSystem;
class SpriteLibrary;
} // namespace Platform

namespace Veltrane::Core {

class SystemPanelsController;

// The authored look of the start scene's overlays: the templates the system panels are made from
// (registered under the keys SystemPanelsController's references name) and the start scene's
// system canvas with its splash panel.
struct SystemPanelTemplates {
    // Registers every template the registry does not know yet; they draw from `sprites`.
    static void Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites);

    // Turns the system-panels root into the start scene's top canvas, gives it the parent of the
    // dimming backgrounds and the splash panel, points `controller` at them and registers the
    // templates. Called by the start scene's builder before anything takes the root's transform.
    // The splash's background is painted into the sprites of `render` (plain without one).
    static void BuildSystemCanvas(Platform::GameObject& systemPanelsRoot, SystemPanelsController& controller,
                                  Platform::RenderSystem* render);

    static constexpr const char* SplashTitle = "MOSSGATE";
    // The consent and no-connection windows open over the splash: its title stays narrower than
    // their frames, so it never sticks out at their sides.
    static constexpr float SplashTitleSize = 120.0f;
    static constexpr const char* SplashTagline = "Hold the gate";
    static constexpr const char* NoInternetTitle = "No connection";
    static constexpr const char* NoInternetText = "The game can't reach the internet. Check your connection and try again.";
    static constexpr const char* ErrorAdTitle = "Video unavailable";
    static constexpr const char* ErrorAdText = "The video could not be shown right now. Please try again in a moment.";
    static constexpr const char* TryAgainLabel = "Try again";
    static constexpr const char* LoadingText = "Loading";
};

} // namespace Veltrane::Core
