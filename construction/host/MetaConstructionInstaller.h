#pragma once

#include "platform/base/TypeName.h"
#include "platform/di/Installer.h"
#include "platform/scene/Component.h"

namespace Platform {
class Scene;
}

namespace Veltrane::Meta {

// The host scene's installer: the locations config (content/configs/meta_locations_config.json),
// the saved section LocationsData and the initialisable that hands it to the data service, then
// (as the next installer of the context) the module's MetaInstaller.
class MetaConstructionInstaller : public Platform::Component, public Platform::Installer<MetaConstructionInstaller> {
public:
    MG_TYPE_NAME(MetaConstructionInstaller, "Veltrane.Meta");

    static constexpr const char* SceneName = "MetaConstruction";

    void InstallBindings(Platform::Container& container) override;

    // Builds the host scene: the meta camera above and behind the board, the ground, the bottom
    // bar (the build button and its counter, "+10", Close) and the context with both installers.
    static void BuildScene(Platform::Scene scene);
};

} // namespace Veltrane::Meta
