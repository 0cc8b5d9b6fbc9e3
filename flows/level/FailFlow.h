#pragma once

#include "battle/flows/IFailFlow.h"
#include "battle/health/HealthController.h"
#include "battle/health/WallController.h"
#include "battle/rewards/LevelEndRecord.h"
#include "battle/rewards/SessionRewardsController.h"
#include "battle/session/GameSceneWindowsController.h"
#include "battle/session/SessionManager.h"
#include "battle/windows/GameSceneCurrenciesPanelController.h"
#include "core/flyin/RefilingServant.h"
#include "core/panels/AddressablePanelController.h"
#include "core/startup/AddressablePanelData.h"
#include "core/systempanels/SystemPanelsController.h"
#include "economy/CurrencyServant.h"
#include "economy/shop/ShopWindowController.h"
#include "gamedata/configs/IconsConfig.h"
#include "gamedata/configs/RewardsConfig.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Lifetime.h"
#include "platform/base/TypeName.h"
#include "platform/di/Id.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Ref.h"
#include "services/analytics/AnalyticsController.h"

#include <memory>
#include <optional>
#include <vector>

namespace Veltrane::App::Scenes::Game {

class FailWindow;

// The lost battle's offer: a revive for its price, with a countdown, or the lose rewards and the
// menu. Too few diamonds open the shop and bring the offer back with a leave button. The revive,
// the loss and the lose rewards are written through the level's end record, so a kill at any
// moment loses and doubles nothing.
class FailFlow final : public IFailFlow {
public:
    MG_TYPE_NAME(FailFlow, "Veltrane.App.Scenes.Game");

    void Construct(std::optional<Platform::Ref<WallController>> wallController,
                   std::optional<std::shared_ptr<AnalyticsController>> analyticsController,
                   std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                   Platform::Id<"FailWindow", std::shared_ptr<Core::AddressablePanelData>> failWindowData,
                   std::shared_ptr<SessionManager> sessionManager, std::shared_ptr<RewardsConfig> rewardsConfig,
                   std::shared_ptr<CurrencyServant> currencyServant, std::shared_ptr<HealthController> healthController,
                   std::shared_ptr<SessionRewardsController> sessionRewardsController,
                   std::optional<Platform::Ref<Core::SystemPanelsController>> systemPanelsController,
                   std::optional<std::shared_ptr<Core::RefilingServant>> refilingServant,
                   std::optional<std::shared_ptr<IconsConfig>> iconsConfig,
                   std::optional<std::shared_ptr<GameSceneCurrenciesPanelController>> sceneCurrenciesPanelController,
                   std::optional<std::shared_ptr<ShopWindowController>> shopWindowController, Platform::CancellationToken cancellationToken,
                   std::shared_ptr<GameSceneWindowsController> gameSceneWindowsController, std::shared_ptr<LevelEndRecord> levelEndRecord,
                   Platform::RenderSystem* render);

    Platform::Task<Result> StartAndWait() override;

private:
    Platform::Task<Result> EnterAsync();
    // A revive after the wall fell refills part of it and strikes the units at it.
    void Continue();
    // The lose rewards credited (with the loss, in one record) and shown in the window's cells.
    Platform::Task<> GenerateRewards(FailWindow& failWindow);
    Platform::Task<> ShowRefiling(FailWindow& failWindow);
    void HideBackground();

    const CurrenciesPrice* _currenciesPrice = nullptr;
    std::shared_ptr<Core::AddressablePanelController> _addressablePanelController;
    std::shared_ptr<Core::AddressablePanelData> _failWindowData;
    std::shared_ptr<SessionManager> _sessionManager;
    std::shared_ptr<RewardsConfig> _rewardsConfig;
    std::shared_ptr<HealthController> _healthController;
    Platform::Ref<Core::SystemPanelsController> _systemPanelsController;
    std::shared_ptr<GameSceneWindowsController> _gameSceneWindowsController;
    std::shared_ptr<CurrencyServant> _currencyServant;
    std::shared_ptr<SessionRewardsController> _sessionRewardsController;
    std::shared_ptr<Core::RefilingServant> _refilingServant;
    std::shared_ptr<IconsConfig> _iconsConfig;
    Platform::RenderSystem* _render = nullptr;
    std::shared_ptr<GameSceneCurrenciesPanelController> _sceneCurrenciesPanelController;
    std::shared_ptr<ShopWindowController> _shopWindowController;
    Platform::CancellationToken _cancellationToken;
    // Null where no analytics is bound (tests).
    std::shared_ptr<AnalyticsController> _analyticsController;
    Platform::Ref<WallController> _wallController;
    std::shared_ptr<LevelEndRecord> _levelEndRecord;
    // The dimming behind the window, from its load to the flow's end.
    Core::PanelsBackgroundHandle _background;
    // The lose rewards' fly-ins this flow queued.
    std::vector<std::shared_ptr<Core::RefillTransaction>> _queued;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes::Game
