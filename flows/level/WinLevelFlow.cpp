#include "flows/level/WinLevelFlow.h"

#include "flows/level/ExtraRewardWindow.h"
#include "platform/async/Lifetime.h"

namespace Veltrane::App::Scenes::Game {

void WinLevelFlow::Construct(std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                             Platform::Id<"ExtraRewardWindow", std::shared_ptr<Core::AddressablePanelData>> extraRewardWindowData,
                             std::shared_ptr<SessionRewardsController> sessionRewardsController,
                             std::shared_ptr<LevelEndRecord> levelEndRecord) {
    _addressablePanelController = std::move(addressablePanelController);
    _extraRewardWindowData = std::move(extraRewardWindowData).value;
    _sessionRewardsController = std::move(sessionRewardsController);
    _levelEndRecord = std::move(levelEndRecord);
}

Platform::Task<> WinLevelFlow::StartAndWait(Core::LevelsReport) {
    // Paid before anything shows: a run killed on the window keeps the rewards.
    _levelEndRecord->Win();
    const auto& rewards = _sessionRewardsController->GetRewards(true);
    ExtraRewardWindow* window = co_await _addressablePanelController->LoadPanel<ExtraRewardWindow>(_extraRewardWindowData->AssetReference,
                                                                                                   _extraRewardWindowData->Root.Get());
    if (window == nullptr) {
        co_return;
    }
    _window = window;
    window->ShowRewards(rewards);
    co_await window->ShowAndWaitResult(true);
}

void WinLevelFlow::Dispose() {
    if (ExtraRewardWindow* window = _window.Get()) {
        Platform::StartTask(*window, window->HideAsync());
    }
}

} // namespace Veltrane::App::Scenes::Game
