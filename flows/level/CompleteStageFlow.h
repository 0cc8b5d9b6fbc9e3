#pragma once

#include "battle/flows/ICompleteStageFlow.h"
#include "core/panels/AddressablePanelController.h"
#include "core/startup/AddressablePanelData.h"
#include "platform/base/TypeName.h"
#include "platform/di/Id.h"

#include <memory>

namespace Veltrane::App::Scenes::Game {

// Shows the stage-complete panel once, between two stages.
class CompleteStageFlow final : public ICompleteStageFlow {
public:
    MG_TYPE_NAME(CompleteStageFlow, "Veltrane.App.Scenes.Game");

    void Construct(std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                   Platform::Id<"StageCompletePanel", std::shared_ptr<Core::AddressablePanelData>> completeStageData);

    Platform::Task<> StartAndWait(int32_t stageNumber, Platform::CancellationToken cancellationToken) override;

private:
    std::shared_ptr<Core::AddressablePanelController> _addressablePanelController;
    std::shared_ptr<Core::AddressablePanelData> _completeStageData;
};

} // namespace Veltrane::App::Scenes::Game
