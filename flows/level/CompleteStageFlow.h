/*
 * Declares the awaitable step that shows a completed stage: Construct supplies the panel loader,
 * the panel's data and an optional stage controller, and StartAndWait passes its work to the
 * private ShowCompletePanel.
 */
#pragma once

#include "battle/flows/ICompleteStageFlow.h"
#include "battle/session/SubLevelsController.h"
#include "core/panels/AddressablePanelController.h"
#include "core/startup/AddressablePanelData.h"
#include "platform/base/TypeName.h"
#include "platform/di/Id.h"

#include <memory>
#include <optional>

namespace Veltrane::App::Scenes::Game {

// Shows the stage-complete panel once, between two stages, with a marker per stage of the level.
class CompleteStageFlow final : public ICompleteStageFlow {
public:
    MG_TYPE_NAME(CompleteStageFlow, "Veltrane.App.Scenes.Game");

    // Must run before StartAndWait, which uses the loader and the panel data without checking them
    // for null.
    void Construct(std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                   Platform::Id<"StageCompletePanel", std::shared_ptr<Core::AddressablePanelData>> completeStageData,
                   std::optional<std::shared_ptr<SubLevelsController>> subLevelsController);

    Platform::Task<> StartAndWait(int32_t stageNumber, Platform::CancellationToken cancellationToken) override;

private:
    Platform::Task<> ShowCompletePanel(int32_t stageNumber, Platform::CancellationToken cancellationToken);

    std::shared_ptr<Core::AddressablePanelController> _addressablePanelController;
    std::shared_ptr<Core::AddressablePanelData> _completeStageData;
    // Null when the container has no such controller; it is read only for the number of stage
    // markers.
    std::shared_ptr<SubLevelsController> _subLevelsController;
};

} // namespace Veltrane::App::Scenes::Game
