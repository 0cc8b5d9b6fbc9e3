#pragma once

#include "core/data/DataServant.h"
#include "core/startup/Servant.h"
#include "core/systempanels/SystemPanelsController.h"
#include "platform/scene/Ref.h"

#include <optional>

namespace Veltrane::Core {

// Puts the splash panel up during start-up, once the core's saved section has loaded; it is
// Ready when the splash is shown (the consent service waits for that).
class StartFlowServant final : public Servant {
public:
    MG_SERVANT(StartFlowServant, "Veltrane.Core");
    using DependsOn = Platform::TypeList<DataServant>;

    void Construct(std::optional<Platform::Ref<SystemPanelsController>> systemPanelsController);

protected:
    Platform::Task<> InitializeAsync() override;

private:
    Platform::Ref<SystemPanelsController> _systemPanelsController;
};

} // namespace Veltrane::Core
