#pragma once

#include "platform/base/TypeName.h"
#include "platform/di/Installer.h"
#include "platform/scene/Component.h"

namespace Platform {
class Scene;
}

namespace Veltrane::Core {
class ModuleScreen;
}

namespace Veltrane::App::Scenes {

// The menu scene's installer, a component on the scene's context object.
class MenuInstaller : public Platform::Component, public Platform::IInstaller {
public:
    MG_TYPE_NAME(MenuInstaller, "Veltrane.App.Scenes");

    void InstallBindings(Platform::Container& container) override;

    // Builds the menu module scene ("Menu"): its camera and its context with this installer.
    static void BuildScene(Platform::Scene scene);
    // The menu's screen alone (the benchmarks draw it without a context).
    static Core::ModuleScreen& BuildScreen(Platform::Scene scene);
};

} // namespace Veltrane::App::Scenes
