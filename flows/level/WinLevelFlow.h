#pragma once

#include "battle/flows/IWinLevelFlow.h"
#include "battle/health/HealthController.h"
#include "battle/rewards/LevelEndRecord.h"
#include "battle/rewards/SessionRewardsController.h"
#include "battle/time/TimeScaleManager.h"
#include "battle/windows/GameSceneCurrenciesPanelController.h"
#include "core/flyin/RefilingServant.h"
#include "core/flyin/RefillTransaction.h"
#include "core/panels/AddressablePanelController.h"
#include "core/startup/AddressablePanelData.h"
#include "core/systempanels/SystemPanelsController.h"
#include "economy/CurrencyServant.h"
#include "gamedata/configs/IconsConfig.h"
#include "gamedata/levels/Reward.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Lifetime.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/base/TypeName.h"
#include "platform/di/Id.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Ref.h"
#include "services/ads/ShowRewardedAdServant.h"
#include "services/analytics/AnalyticsController.h"

#include <memory>
#include <optional>
#include <vector>

namespace Veltrane::App::Scenes::Game {

class ExtraRewardWindow;

// A won level: its rewards are paid at once (in the level's end record), then the extra-reward
// window stages them with its stars and dart. The player claims, and the rewards fly from their
// cells into the battle's bar; or asks for more through a rewarded ad, whose extra (the dart's
// multiplier on coins and experience) is paid, shown in the bonus row and flown in with the
// base. The window stays until Dispose. The battle's clock stands from the win on: the battle is
// over, and the window's time (the player's look, the fly-ins) is none of its time.
class WinLevelFlow final : public IWinLevelFlow {
public:
    MG_TYPE_NAME(WinLevelFlow, "Veltrane.App.Scenes.Game");

    void Construct(std::shared_ptr<HealthController> healthController,
                   std::optional<std::shared_ptr<AnalyticsController>> analyticsController,
                   std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                   Platform::Id<"ExtraRewardWindow", std::shared_ptr<Core::AddressablePanelData>> extraRewardWindowData,
                   std::shared_ptr<Core::RefilingServant> refilingServant,
                   std::optional<Platform::Ref<Core::SystemPanelsController>> systemPanelsController,
                   std::shared_ptr<CurrencyServant> currencyServant,
                   std::optional<std::shared_ptr<Core::ShowRewardedAdServant>> showRewardedAdServant,
                   std::shared_ptr<SessionRewardsController> sessionRewardsController, Platform::CancellationToken cancellationToken,
                   std::shared_ptr<GameSceneCurrenciesPanelController> sceneCurrenciesPanelController,
                   std::shared_ptr<IconsConfig> iconsConfig, std::shared_ptr<LevelEndRecord> levelEndRecord,
                   std::optional<std::shared_ptr<TimeScaleManager>> timeScaleManager, Platform::RenderSystem* render);

    Platform::Task<> StartAndWait(Core::LevelsReport levelsReport) override;
    void Dispose() override;

    // The extra of a multiplier: coins and experience multiplied (truncated), the rest dropped,
    // in the base list's order.
    static std::vector<Reward> GetExtraReward(const std::vector<Reward>& baseRewards, float multiplier);
    std::vector<Reward> GetExtraReward(float multiplier) const;

private:
    Platform::Task<> OnEnter();
    Platform::Task<> ShowExtraRewardWindow(Platform::CancellationToken cancellationToken);
    Platform::Task<> ShowBaseRewards(Platform::Ref<ExtraRewardWindow> window);
    Platform::Task<> HideDarts(Platform::Ref<ExtraRewardWindow> window);
    Platform::Task<> ShowRefiling(Platform::Ref<ExtraRewardWindow> window);
    // Its queued fly-ins that have not played are dropped from the run-wide service.
    void TakeBackUnplayed();
    std::vector<std::shared_ptr<Core::RefillTransaction>> Credit(const std::vector<Reward>& rewards, RefillSpawnPlace place,
                                                                 const std::function<void()>& credit);

    std::shared_ptr<Core::AddressablePanelController> _addressablePanelController;
    std::shared_ptr<Core::AddressablePanelData> _extraRewardWindowData;
    Platform::Ref<Core::SystemPanelsController> _systemPanelsController;
    Platform::TaskCompletionSource<> _task;
    std::shared_ptr<Core::RefilingServant> _refilingServant;
    std::shared_ptr<SessionRewardsController> _sessionRewardsController;
    std::shared_ptr<Core::ShowRewardedAdServant> _showRewardedAdServant;
    std::shared_ptr<CurrencyServant> _currencyServant;
    std::vector<Reward> _baseRewards;
    Platform::Ref<ExtraRewardWindow> _extraRewardWindow;
    Platform::CancellationToken _cancellationToken;
    std::shared_ptr<GameSceneCurrenciesPanelController> _sceneCurrenciesPanelController;
    std::shared_ptr<IconsConfig> _iconsConfig;
    Platform::RenderSystem* _render = nullptr;
    Core::LevelsReport _levelsReport;
    std::shared_ptr<AnalyticsController> _analyticsController;
    std::shared_ptr<HealthController> _healthController;
    std::shared_ptr<LevelEndRecord> _levelEndRecord;
    std::shared_ptr<TimeScaleManager> _timeScaleManager;
    PauseHandle _battlePause;

    // The fly-ins this flow queued (taken back when they do not play).
    std::vector<std::shared_ptr<Core::RefillTransaction>> _baseTransactions;
    std::vector<std::shared_ptr<Core::RefillTransaction>> _extraTransactions;
    // Set once the base cells (the base fly-ins' spawn positions) are made, or could not be.
    Platform::TaskCompletionSource<> _baseCellsMade;
    bool _answered = false;
    bool _dartComing = false;
    Core::PanelsBackgroundHandle _background;
    // The window's steps end with the window or with the flow.
    std::optional<Platform::CancellationTokenSource> _windowSteps;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes::Game
