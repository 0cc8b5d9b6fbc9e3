#pragma once

#include "battle/flows/IWinLevelFlow.h"
#include "battle/rewards/LevelEndRecord.h"
#include "battle/rewards/SessionRewardsController.h"
#include "core/panels/AddressablePanelController.h"
#include "core/startup/AddressablePanelData.h"
#include "platform/async/Lifetime.h"
#include "platform/base/TypeName.h"
#include "platform/di/Id.h"
#include "platform/scene/Ref.h"

#include <memory>

namespace Veltrane::App::Scenes::Game {

class ExtraRewardWindow;

// Pays a won level's rewards (with the win, in one record: the battle has usually written it
// already) and shows them until the player claims.
class WinLevelFlow final : public IWinLevelFlow {
public:
    MG_TYPE_NAME(WinLevelFlow, "Veltrane.App.Scenes.Game");

    void Construct(std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                   Platform::Id<"ExtraRewardWindow", std::shared_ptr<Core::AddressablePanelData>> extraRewardWindowData,
                   std::shared_ptr<SessionRewardsController> sessionRewardsController, std::shared_ptr<LevelEndRecord> levelEndRecord);

    Platform::Task<> StartAndWait(Core::LevelsReport levelsReport) override;
    void Dispose() override;

private:
    std::shared_ptr<Core::AddressablePanelController> _addressablePanelController;
    std::shared_ptr<Core::AddressablePanelData> _extraRewardWindowData;
    std::shared_ptr<SessionRewardsController> _sessionRewardsController;
    std::shared_ptr<LevelEndRecord> _levelEndRecord;
    Platform::Ref<ExtraRewardWindow> _window;
};

} // namespace Veltrane::App::Scenes::Game
