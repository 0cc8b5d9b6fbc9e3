#pragma once

#include "platform/di/Installer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace Veltrane::App::TimeBased {

// The host scene of the timed-reward module ("TimedRewards", a test scene: the menu does not lead
// to it): the four systems, the status panel wired to them, the seven day buttons, the random
// reward's pop-up and an energy readout. This installer, on the scene's context object, binds the
// run's validator (made on first use), the preference store and the install id, which the
// systems take by injection.
class TimedRewardsInstaller final : public Platform::Component, public Platform::IInstaller {
public:
    static constexpr const char* SceneName = "TimedRewards";

    void InstallBindings(Platform::Container& container) override;

    // Builds the scene and runs its context (the scene stands alone: nobody else runs it).
    static void BuildScene(Platform::Scene scene);
};

} // namespace Veltrane::App::TimeBased
