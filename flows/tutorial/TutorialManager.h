#pragma once

#include "battle/tutorials/ITutorialManager.h"
#include "economy/CurrencyServant.h"
#include "economy/InGamePurchasingServant.h"
#include "flows/tutorial/IConcreteTutorial.h"
#include "gamedata/GameData.h"
#include "gamedata/PlayerData.h"
#include "gamedata/TutorialData.h"
#include "gamedata/configs/EquipmentsConfigs.h"
#include "gamedata/configs/TalentsUpgradeConfig.h"
#include "gamedata/configs/UpgradeSupportAbilitiesConfig.h"
#include "gamedata/economy/InGamePrice.h"
#include "gamedata/vocabularies/TutorialType.h"
#include "platform/async/Task.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/di/TypeInfo.h"
#include "platform/reactive/Observable.h"
#include "platform/reactive/Subject.h"

#include <memory>
#include <optional>
#include <span>

namespace Veltrane::App {

// Decides which tutorial is due, makes the purchase it leads to affordable, shows it and records
// it; a tutorial whose moment has passed is recorded without showing. The battle asks for the
// attack tutorial, the menu for the talents, gun and support ones. The scene's container makes
// each run (GetTutorial), as the runs make their templates' copies.
class TutorialManager final : public Scenes::Game::ITutorialManager {
public:
    MG_TYPE_NAME(TutorialManager, "Veltrane.App");
    using Interfaces = Platform::InterfaceList<Scenes::Game::ITutorialManager>;

    void Construct(std::optional<std::shared_ptr<PlayerData>> playerData,
                   std::optional<std::shared_ptr<GunsEquipmentsConfig>> gunsEquipmentsConfig,
                   std::optional<std::shared_ptr<UpgradeSupportAbilitiesConfig>> upgradeSupportAbilitiesConfig,
                   std::optional<std::shared_ptr<TalentsUpgradeConfig>> talentsUpgradeConfig,
                   std::optional<std::shared_ptr<CurrencyServant>> currencyServant,
                   std::optional<std::shared_ptr<TutorialData>> tutorialData, std::optional<std::shared_ptr<GameData>> gameData,
                   Platform::Container& diContainer,
                   std::optional<std::shared_ptr<InGamePurchasingServant>> inGamePurchasingServant = std::nullopt);

    // Each completes once the tutorial has run and been recorded, at once when none is due, and
    // with the run's error when it failed (nothing is then recorded).
    Platform::Task<> TryShowAttackTutorialTutorial() override;
    Platform::Task<> TryShowUpgradeTreeTutorial();
    Platform::Task<> ShowUpgradeGunTutorial();
    Platform::Task<> ShowUpgradeSupportTutorial();

    // The due rule at the current level: records a tutorial whose moment has passed, and says
    // whether this one is to be shown now.
    void ValidateTutorialLevels(TutorialType tutorialType, bool& isNeedShow);
    // Raises every balance short of the price of the tutorial's purchase to exactly that price.
    void ValidateTutorialRewards(TutorialType tutorialType);
    bool IsEnoughFundsForUpgradeTree() const;
    bool IsEnoughFundsForUpgradeGun() const;
    bool IsEnoughFundsForUpgradeSupportFireball() const;
    // A new run of that tutorial, injected by the scene's container; null for any other type.
    void GetTutorial(TutorialType tutorialType, std::shared_ptr<IConcreteTutorial>& concreteTutorial);

    // Whether the purchase the tutorial leads to can be made once the funds are there: the talent
    // is the next one on sale and open at the player's level, Gun01 is owned, the first fire-ball
    // grade is open at the player's level. True for a tutorial that leads to no purchase.
    bool CanMakeTutorialPurchase(TutorialType tutorialType) const;

    // Records the tutorial (once) and tells the followers.
    void Record(TutorialType tutorialType);
    bool IsRecorded(TutorialType tutorialType) const;

    // Every tutorial recorded from now on, the passed ones too.
    Platform::Observable<TutorialType> TutorialRecorded() const { return _recorded.AsObservable(); }

private:
    Platform::Task<> ShowFlow(TutorialType tutorialType);
    template <class T>
    std::shared_ptr<IConcreteTutorial> MakeTutorial();
    // The first grade of the first fire-ball group; throws when the configuration lacks it.
    const UpgradeConfig& FirstFireBallGrade() const;
    // The price of the purchase the tutorial leads to (empty for the others); throws when the
    // configuration lacks it.
    std::span<const InGamePrice> TutorialPrice(TutorialType tutorialType) const;

    std::shared_ptr<TutorialData> _tutorialData;
    std::shared_ptr<GameData> _gameData;
    Platform::Container* _diContainer = nullptr;
    std::shared_ptr<CurrencyServant> _currencyServant;
    std::shared_ptr<TalentsUpgradeConfig> _talentsUpgradeConfig;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<UpgradeSupportAbilitiesConfig> _upgradeSupportAbilitiesConfig;
    std::shared_ptr<GunsEquipmentsConfig> _gunsEquipmentsConfig;
    std::shared_ptr<InGamePurchasingServant> _inGamePurchasingServant;
    Platform::Subject<TutorialType> _recorded;
};

} // namespace Veltrane::App
