#pragma once

#include "battle/flows/IFailFlow.h"
#include "battle/health/HealthController.h"
#include "battle/health/WallController.h"
#include "battle/rewards/LevelEndRecord.h"
#include "battle/rewards/SessionRewardsController.h"
#include "battle/session/GameSceneWindowsController.h"
#include "battle/session/SessionManager.h"
#include "core/panels/AddressablePanelController.h"
#include "core/startup/AddressablePanelData.h"
#include "economy/CurrencyServant.h"
#include "gamedata/configs/RewardsConfig.h"
#include "platform/base/TypeName.h"
#include "platform/di/Id.h"

#include <memory>
#include <optional>

namespace Veltrane::App::Scenes::Game {

class FailWindow;

// The revive offer of a lost battle: revive for the configured price when the wallet holds it
// (the wall refilled by its share of the maximum), or leave (the battle then pays the lose
// rewards with the loss, in one record).
class FailFlow final : public IFailFlow {
public:
    MG_TYPE_NAME(FailFlow, "Veltrane.App.Scenes.Game");

    void Construct(std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                   Platform::Id<"FailWindow", std::shared_ptr<Core::AddressablePanelData>> failWindowData,
                   std::shared_ptr<RewardsConfig> rewardsConfig, std::shared_ptr<CurrencyServant> currencyServant,
                   std::shared_ptr<SessionRewardsController> sessionRewardsController,
                   std::shared_ptr<GameSceneWindowsController> gameSceneWindowsController, std::shared_ptr<SessionManager> sessionManager,
                   std::shared_ptr<HealthController> healthController, std::optional<Platform::Ref<WallController>> wallController,
                   std::shared_ptr<LevelEndRecord> levelEndRecord);

    Platform::Task<Result> StartAndWait() override;

private:
    Platform::Task<Result> Offer();
    // A revive after the wall fell refills part of it and strikes the units at it.
    void Continue();
    bool IsAffordable() const;

    const CurrenciesPrice* _currenciesPrice = nullptr;
    std::shared_ptr<Core::AddressablePanelController> _addressablePanelController;
    std::shared_ptr<Core::AddressablePanelData> _failWindowData;
    std::shared_ptr<RewardsConfig> _rewardsConfig;
    std::shared_ptr<CurrencyServant> _currencyServant;
    std::shared_ptr<SessionRewardsController> _sessionRewardsController;
    std::shared_ptr<GameSceneWindowsController> _gameSceneWindowsController;
    std::shared_ptr<SessionManager> _sessionManager;
    std::shared_ptr<HealthController> _healthController;
    Platform::Ref<WallController> _wallController;
    std::shared_ptr<LevelEndRecord> _levelEndRecord;
};

} // namespace Veltrane::App::Scenes::Game
