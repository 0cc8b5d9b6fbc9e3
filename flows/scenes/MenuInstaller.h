#pragma once

#include "platform/base/TypeName.h"
#include "platform/di/Id.h"
#include "platform/di/Installer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Platform {
class Engine;
class GameObject;
class Scene;
} // namespace Platform

namespace Veltrane::App {
class DebugMenu;
}

namespace Veltrane::App::Scenes {

// The menu scene's installer, a component on the scene's context object: the menu's one table of
// controllers, tab screens, bars and windows.
class MenuInstaller : public Platform::Component, public Platform::Installer<MenuInstaller> {
public:
    MG_TYPE_NAME(MenuInstaller, "Veltrane.App.Scenes");

    static constexpr const char* MenuWindowsRoot = "MenuWindowsRoot";

    void Construct(Platform::OptionalId<"SystemPanelsRoot", Platform::Ref<Platform::Transform>> systemPanelsRoot) {
        _systemPanelsRoot = std::move(systemPanelsRoot).value;
    }

    void InstallBindings(Platform::Container& container) override;

    // Builds the menu module scene ("Menu"): its camera and its context with this installer.
    static void BuildScene(Platform::Scene scene);
    // The menu's screens alone on a canvas of their own (the benchmarks draw them without a context).
    static Platform::GameObject& BuildScreen(Platform::Engine& engine, Platform::Scene scene);

    // Set by the scene's builder: the parents of the tab screens, the tab bar and the top bar
    // (one canvas, so the screens and windows go with the scene).
    Platform::Ref<Platform::Transform> _menuCanvasRoot;
    Platform::Ref<Platform::Transform> _menuBottomHudRoot;
    Platform::Ref<Platform::Transform> _topHudRoot;
    // Where the 3D previews' containers go.
    Platform::Ref<Platform::Transform> _equipmentContainersRoot;
    // The debug menu, when the run asks for it.
    Platform::Ref<DebugMenu> _debugMenu;

private:
    // The start scene's root of the windows over every screen (the menu's canvas without one).
    Platform::Ref<Platform::Transform> _systemPanelsRoot;
};

} // namespace Veltrane::App::Scenes
