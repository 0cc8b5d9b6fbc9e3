/*
 * Loads the stage-complete panel, prepares its markers and finishes when its animation does, so a
 * caller awaiting StartAndWait is held until then.
 */
#include "flows/level/CompleteStageFlow.h"

#include "flows/level/StageCompletePanel.h"

namespace Veltrane::App::Scenes::Game {

void CompleteStageFlow::Construct(std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                                  Platform::Id<"StageCompletePanel", std::shared_ptr<Core::AddressablePanelData>> completeStageData,
                                  std::optional<std::shared_ptr<SubLevelsController>> subLevelsController) {
    _addressablePanelController = std::move(addressablePanelController);
    _completeStageData = std::move(completeStageData).value;
    // An absent controller becomes null, which later means a panel without new markers.
    _subLevelsController = subLevelsController.value_or(nullptr);
}

Platform::Task<> CompleteStageFlow::StartAndWait(int32_t stageNumber, Platform::CancellationToken cancellationToken) {
    co_await ShowCompletePanel(stageNumber, std::move(cancellationToken));
}

Platform::Task<> CompleteStageFlow::ShowCompletePanel(int32_t stageNumber, Platform::CancellationToken cancellationToken) {
    StageCompletePanel* panel = co_await _addressablePanelController->LoadPanel<StageCompletePanel>(_completeStageData->AssetReference,
                                                                                                    _completeStageData->Root.Get());
    // With no panel loaded the flow ends normally, and the caller carries on as if it had been
    // shown.
    if (panel == nullptr) {
        co_return;
    }
    if (_subLevelsController) {
        // Markers are made before Show and the animation, so both work with the level's full set.
        panel->MakeStageMarkers(_subLevelsController->LevelsCount());
    }
    panel->Show();
    // The token reaches only the animation; loading does not receive it.
    co_await panel->ShowCompleteAnimation(stageNumber, std::move(cancellationToken));
}

} // namespace Veltrane::App::Scenes::Game
