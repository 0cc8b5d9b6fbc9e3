#pragma once

#include "core/app/ApplicationLifecycle.h"
#include "core/data/AppData.h"
#include "gamedata/levels/LevelsReport.h"
#include "gamedata/vocabularies/AbilityType.h"
#include "gamedata/vocabularies/CharacterType.h"
#include "gamedata/vocabularies/CurrenciesType.h"
#include "gamedata/vocabularies/GunsType.h"
#include "gamedata/vocabularies/TalentType.h"
#include "platform/async/Lifetime.h"
#include "platform/base/TimeSpan.h"
#include "platform/base/TypeName.h"
#include "platform/scene/Ref.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/AnalyticsServant.h"
#include "services/analytics/CurrenciesReport.h"
#include "services/analytics/ICurrenciesReportProvider.h"
#include "services/analytics/LevelsReportController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltrane::App::Scenes {

// The game's one way to report a moment to analytics: each method builds its event with fresh
// reports (or the levels report it is given), sends it to both networks and writes its text form
// to the log. It also keeps how the player reached the main screen and the shop, and reports the
// application's pauses, quits and returns.
//
// A report that cannot be made (the progression not ready on an early quit) or a failing send is
// logged and dropped here: reporting never breaks the screen, flow or handler that asked for it.
class AnalyticsController {
public:
    MG_TYPE_NAME(AnalyticsController, "Veltrane.App.Scenes");

    static constexpr std::string_view AppLaunch = "applaunch";

    // `currencyServant` is the wallet, seen through the face analytics owns.
    void Construct(std::shared_ptr<Core::AnalyticsServant> analyticsServant, std::shared_ptr<ICurrenciesReportProvider> currencyServant,
                   std::shared_ptr<Core::LevelsReportController> levelsReportController, std::shared_ptr<Core::AppData> appData,
                   Platform::Ref<Core::ApplicationLifecycle> applicationLifecycle);

    void SetMenuSource(std::string source) { _menuSource = std::move(source); }
    void SetShopSource(std::string source) { _shopSource = std::move(source); }
    const std::string& MenuSource() const noexcept { return _menuSource; }
    const std::string& ShopSource() const noexcept { return _shopSource; }

    // The event's text form, at info level.
    static void LogEvent(const Core::AnalyticsEvent& analyticsEvent);

    // ---- menu, equipment, shop and energy
    void MenuOpenEvent();
    void PlayButtonClickEvent();
    void TalentsTreeOpenEvent();
    void UpgradeTreeItemClickedEvent(Types::TalentType type, int32_t progress);
    void UpgradeTreeItemBoughtEvent(Types::TalentType type, int32_t progress);
    void CharacterScreenOpenEvent();
    // Sends nothing (as the three item clicks were designed).
    void CharacterClickedEvent(CharacterType type, int32_t progress);
    void CharacterSelectedEvent(CharacterType type, int32_t progress);
    void CharacterWindowOpenEvent(CharacterType type, int32_t progress);
    void CharacterWindowCloseEvent(CharacterType type, int32_t progress);
    void CharacterUpgradeBoughtEvent(CharacterType type, int32_t progress);
    void CharacterBoughtEvent(CharacterType type);
    void CharacterResetWindowOpenEvent(CharacterType type, int32_t progress);
    void CharacterResetWindowCloseEvent(CharacterType type, int32_t progress);
    void CharacterResetEvent(CharacterType type, int32_t progress);
    void GunScreenOpenEvent();
    // Sends nothing.
    void GunClickedEvent(GunsType type, int32_t progress);
    void GunSelectedEvent(GunsType type, int32_t progress);
    void GunWindowOpenEvent(GunsType type, int32_t progress);
    void GunWindowCloseEvent(GunsType type, int32_t progress);
    void GunUpgradeBoughtEvent(GunsType type, int32_t progress);
    void GunBoughtEvent(GunsType type);
    void GunResetWindowOpenEvent(GunsType type, int32_t progress);
    void GunResetWindowCloseEvent(GunsType type, int32_t progress);
    void GunResetEvent(GunsType type, int32_t progress);
    void SupportScreenOpenEvent();
    // Sends nothing.
    void SupportAbilityClickedEvent(AbilityType type, int32_t progress);
    // The support screens pass a level counted from 0; these report it from 1.
    void SupportAbilityWindowOpenEvent(AbilityType type, int32_t progress);
    void SupportAbilityWindowCloseEvent(AbilityType type, int32_t progress);
    void SupportAbilityUpgradeBoughtEvent(AbilityType type, int32_t progress);
    void GetEnergyWindowOpenEvent(std::string source);
    void EnergyWindowRewardClickEvent();
    void EnergyWindowRewardReceivedEvent();
    void EnergyWindowPurchaseClickEvent();
    void EnergyWindowPurchaseReceivedEvent();
    void SendShopScreenOpenEvent();
    void SendShopWindowOpenEvent();
    void ShopItemClickedEvent(std::string product);
    void ShopItemBoughtEvent(std::string product);
    void DailyRewardReceivedEvent(CurrenciesType currenciesType, int32_t count);
    // A daily item is claimed by its click, so the click is reported as a shop purchase.
    void DailyRewardItemClickedEvent(std::string product);

    // ---- battle, level end, settings and speed-up
    void LevelOpen();
    // `health` is the wall's maximum health.
    void LevelFailed(int32_t health);
    void LevelCompleted(const Core::LevelsReport& levelsReport);
    void SendLoseScreenOpenEvent();
    void SendReceiveLoseRewardButtonClickEvent();
    void SendContinueScreenOpenEvent();
    void SendContinueButtonClickEvent();
    void SendReviveEvent();
    void SendPauseScreenOpenEvent(float health);
    void SendPauseScreenContinueEvent();
    void SendPauseScreenSettingsEvent();
    void SendPauseScreenMainMenuEvent();
    void SendLoseLiveScreenOpenEvent();
    void SendLoseLiveScreenCloseEvent();
    void SendLoseLiveScreenMainMenuEvent();
    void SendSettingsScreenOpenEvent(std::string source);
    void SendSettingsScreenCloseEvent();
    void SendSettingsScreenMusicChangedEvent(bool state);
    void SendSettingsScreenSoundChangedEvent(bool state);
    void SendSettingsScreenHapticChangedEvent(bool state);
    void WinScreenOpen(int32_t health, const Core::LevelsReport& levelsReport);
    void WinScreenClaimReward(const Core::LevelsReport& levelsReport);
    void WinScreenClaimDoubleReward(float multiplier, const Core::LevelsReport& levelsReport);
    void WinScreenClaimDoubleRewardReceived(float multiplier, const Core::LevelsReport& levelsReport);
    void SessionUpgradeScreenOpen();
    void SessionUpgradeScreenSelectSkill(AbilityType selectedAbilityType, int32_t attempt,
                                         const std::vector<AbilityType>& availableAbility);
    // `type` is how the refresh was paid: "coins" or "ad".
    void SessionUpgradeScreenRefreshClicked(std::string type, int32_t attempt, const std::vector<AbilityType>& availableAbility);
    void SessionUpgradeScreenRefreshReceived();
    void SessionUpgradeAdditionalCellClicked(std::string source, std::string type);
    void SessionUpgradeAdditionalCellReceived();
    void ContinueGameWindowContinueClickedEvent();
    void ContinueGameWindowFailedClickedEvent();
    void SpeedUpEnabledEvent();
    void SpeedUpDisabledEvent();
    void SpeedUpRewardClickedEvent();
    void SpeedUpRewardReceivedEvent();
    void CurrentFPS(int32_t fps);

    // ---- tutorials
    void AttackTutorialStartEvent();
    void AttackTutorialCompletedEvent();
    void UpgradeTreeTutorialStartEvent();
    void UpgradeTreeTutorialTabClickedEvent();
    void UpgradeTreeTutorialScreenOpenEvent();
    void UpgradeTreeTutorialPopupOpenEvent();
    void UpgradeTreeTutorialAbilityUpgradedEvent();
    void UpgradeTreeTutorialCompletedEvent();
    void UpgradeSupportTutorialStartEvent();
    void UpgradeSupportTutorialTabClickedEvent();
    void UpgradeSupportTutorialScreenOpenEvent();
    void UpgradeSupportTutorialAbilityClickedEvent();
    void UpgradeSupportTutorialPopupOpenEvent();
    void UpgradeSupportTutorialSupportUpgradedEvent();
    void UpgradeSupportTutorialCompletedEvent();
    void UpgradeGunTutorialStartEvent();
    void UpgradeGunTutorialTabClickedEvent();
    void UpgradeGunTutorialCharacterScreenOpenEvent();
    void UpgradeGunTutorialGunTabClickedEvent();
    void UpgradeGunTutorialGunScreenOpenEvent();
    void UpgradeGunTutorialPopupOpenEvent();
    void UpgradeGunTutorialGunUpgradedEvent();
    void UpgradeGunTutorialCompletedEvent();

    // ---- the lifecycle subscriptions
    void OnLifecycleFired(Core::ApplicationLifecycleEventType eventType);
    // Once per completed span away.
    void OnPlayerBack(Platform::TimeSpan awayTime);

private:
    // Builds the event with `make` (which takes the reports it needs), sends and logs it; any
    // failure on the way is logged under `method`.
    template <class Make>
    void Send(std::string_view method, Make&& make);

    Core::LevelsReport Levels() const;
    CurrenciesReport Currencies() const;
    // Whole minutes since start-up, time away included.
    int32_t ActiveMinutes() const;

    std::shared_ptr<Core::AnalyticsServant> _analyticsServant;
    std::shared_ptr<Core::LevelsReportController> _levelsReportController;
    std::shared_ptr<ICurrenciesReportProvider> _currencyServant;
    std::string _menuSource{AppLaunch};
    std::string _shopSource{AppLaunch};
    std::shared_ptr<Core::AppData> _appData;
    Platform::Ref<Core::ApplicationLifecycle> _applicationLifecycle;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes
