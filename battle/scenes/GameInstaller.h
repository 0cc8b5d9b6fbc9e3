#pragma once

#include "platform/base/TypeName.h"
#include "platform/di/Installer.h"
#include "platform/scene/Component.h"

namespace Platform {
class Scene;
}

namespace Veltrane::App::Scenes {

// The battle scene's installer, a component on the scene's context object.
class GameInstaller : public Platform::Component, public Platform::IInstaller {
public:
    MG_TYPE_NAME(GameInstaller, "Veltrane.App.Scenes");

    void InstallBindings(Platform::Container& container) override;

    // Builds the battle module scene ("Game"): its context with this installer.
    static void BuildScene(Platform::Scene scene);
};

} // namespace Veltrane::App::Scenes
