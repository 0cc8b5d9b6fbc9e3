/*
 * Takes each tutorial request through one path: a level check that may record it as passed, a
 * check that the purchase it teaches is possible, a top-up of the wallet to that price, then a
 * freshly injected run that is awaited and recorded. The attack tutorial teaches no purchase and
 * skips the two middle steps. Construct has to come first, because the services and the container
 * it stores are read by the later calls. Missing player, game or tutorial data is tolerated by the
 * level check, while a missing configuration, wallet or purchase service throws when it is needed.
 */
#include "flows/tutorial/TutorialManager.h"

#include "flows/tutorial/AttackTutorial.h"
#include "flows/tutorial/UpgradeGunTutorial.h"
#include "flows/tutorial/UpgradeSupportTutorial.h"
#include "flows/tutorial/UpgradeTreeTutorial.h"
#include "platform/base/Exceptions.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace Veltrane::App {

namespace {

// Nothing bought of it yet: -1, also when the saved progress has no entry for it.
template <class Key>
int32_t ProgressOf(const std::map<Key, int32_t>& progress, Key key) {
    // A stored 0 already counts as a purchase made, so absence has to be told apart from it; the
    // callers test for a value below 0.
    const auto found = progress.find(key);
    return found == progress.end() ? -1 : found->second;
}

// Construct accepts absent services, so the check is made at first use. The text completes the
// message, as in "The tutorials need the wallet". The reference does not share ownership: the
// pointer passed in must keep the object alive.
template <class T>
T& Required(const std::shared_ptr<T>& value, const char* what) {
    if (value == nullptr) {
        throw Platform::InvalidOperationException(std::string("The tutorials need ") + what);
    }
    return *value;
}

} // namespace

// An absent service is stored as null and is not reported here.
void TutorialManager::Construct(std::optional<std::shared_ptr<PlayerData>> playerData,
                                std::optional<std::shared_ptr<GunsEquipmentsConfig>> gunsEquipmentsConfig,
                                std::optional<std::shared_ptr<UpgradeSupportAbilitiesConfig>> upgradeSupportAbilitiesConfig,
                                std::optional<std::shared_ptr<TalentsUpgradeConfig>> talentsUpgradeConfig,
                                std::optional<std::shared_ptr<CurrencyServant>> currencyServant,
                                std::optional<std::shared_ptr<TutorialData>> tutorialData,
                                std::optional<std::shared_ptr<GameData>> gameData, Platform::Container& diContainer,
                                std::optional<std::shared_ptr<InGamePurchasingServant>> inGamePurchasingServant) {
    _playerData = playerData.value_or(nullptr);
    _gunsEquipmentsConfig = gunsEquipmentsConfig.value_or(nullptr);
    _upgradeSupportAbilitiesConfig = upgradeSupportAbilitiesConfig.value_or(nullptr);
    _talentsUpgradeConfig = talentsUpgradeConfig.value_or(nullptr);
    _currencyServant = currencyServant.value_or(nullptr);
    _tutorialData = tutorialData.value_or(nullptr);
    _gameData = gameData.value_or(nullptr);
    // Held by address without ownership, so the container must outlive this manager and the runs
    // it makes.
    _diContainer = &diContainer;
    _inGamePurchasingServant = inGamePurchasingServant.value_or(nullptr);
}

// Despite the different names, none of the four forces a showing: each passes the same due check
// in ShowFlow.
Platform::Task<> TutorialManager::TryShowAttackTutorialTutorial() { return ShowFlow(TutorialType::AttackTutorial); }
Platform::Task<> TutorialManager::TryShowUpgradeTreeTutorial() { return ShowFlow(TutorialType::UpgradeTreeTutorial); }
Platform::Task<> TutorialManager::ShowUpgradeGunTutorial() { return ShowFlow(TutorialType::UpgradeGunTutorial); }
Platform::Task<> TutorialManager::ShowUpgradeSupportTutorial() { return ShowFlow(TutorialType::UpgradeSupportTutorial); }

// Without tutorial data nothing counts as recorded.
bool TutorialManager::IsRecorded(TutorialType tutorialType) const {
    return _tutorialData != nullptr && _tutorialData->IsComplete(tutorialType);
}

// The early return keeps followers from hearing of the same tutorial twice, so callers may repeat
// the call freely. The mark is set before the followers are told.
void TutorialManager::Record(TutorialType tutorialType) {
    if (_tutorialData == nullptr || IsRecorded(tutorialType)) {
        return;
    }
    _tutorialData->SetComplete(tutorialType);
    _recorded.OnNext(tutorialType);
}

// For the gun tutorial, due at level 3: level 2 does nothing; level 3 with no Gun01 progress (-1)
// shows it; level 3 with progress 0 records it unseen; level 4 records it whatever the progress.
void TutorialManager::ValidateTutorialLevels(TutorialType tutorialType, bool& isNeedShow) {
    isNeedShow = false;
    // With no level or no record to judge by, the tutorial is not due and nothing is recorded.
    if (_gameData == nullptr || _tutorialData == nullptr) {
        return;
    }
    const int32_t level = _gameData->CurrentLevelNumber();
    const bool recorded = IsRecorded(tutorialType);
    // The level it is shown at, whether the purchase it teaches is still to be made, and whether
    // that purchase was made without it.
    int32_t at = 0;
    // Stays true for the attack tutorial, which leads to no purchase, so its level alone decides.
    bool open = true;
    switch (tutorialType) {
    case TutorialType::AttackTutorial: at = 1; break;
    case TutorialType::UpgradeTreeTutorial:
        at = 2;
        // Missing player data counts as nothing bought, here and in the two cases below.
        open = _playerData == nullptr || _playerData->SpecialTalentsProgress.Value() <= 0;
        // A talent bought without it is no reason to record it: it waits for level 3.
        if (level == at && !open) {
            return;
        }
        break;
    case TutorialType::UpgradeGunTutorial:
        at = 3;
        open = _playerData == nullptr || ProgressOf(_playerData->GunsProgress, GunsType::Gun01) < 0;
        break;
    case TutorialType::UpgradeSupportTutorial:
        at = 4;
        open = _playerData == nullptr || ProgressOf(_playerData->SupportAbilityProgress, AbilityType::FireBall) < 0;
        break;
    default: return;
    }
    if (level > at || (level == at && !open)) {
        Record(tutorialType);
        return;
    }
    // Levels past the due one have returned above, so this is false below that level and for a
    // tutorial recorded earlier.
    isNeedShow = level == at && open && !recorded;
}

// A group is recognised by its first ability alone, and one whose first ability has no
// configuration is passed over.
const UpgradeConfig& TutorialManager::FirstFireBallGrade() const {
    const auto& groups = Required(_upgradeSupportAbilitiesConfig, "the support abilities").ConfigGroups;
    const auto group = std::find_if(groups.begin(), groups.end(), [](const auto& candidate) {
        const auto& config = candidate.AbilitiesList.at(0).UpgradeConfig;
        return config != nullptr && config->AbilityType == AbilityType::FireBall;
    });
    if (group == groups.end()) {
        throw Platform::InvalidOperationException("The support abilities have no FireBall group");
    }
    // The search has already established that this pointer is not null.
    return *group->AbilitiesList.at(0).UpgradeConfig;
}

// The result is a view that owns nothing, so read it at once, as the callers here do, and don't
// keep it.
std::span<const InGamePrice> TutorialManager::TutorialPrice(TutorialType tutorialType) const {
    switch (tutorialType) {
    case TutorialType::UpgradeTreeTutorial: {
        const auto& groups = Required(_talentsUpgradeConfig, "the talents tree").DefaultTalentsUpgradeConfigGroups;
        const auto& first = groups.at(0).AbilitiesList.at(0).UpgradeConfig;
        return Required(first, "a first default talent").InGamePrices();
    }
    case TutorialType::UpgradeGunTutorial: {
        const auto& guns = Required(_gunsEquipmentsConfig, "the guns").GunsConfigs;
        const auto gun = std::find_if(guns.begin(), guns.end(), [](const GunConfig& config) { return config.GunType == GunsType::Gun01; });
        if (gun == guns.end()) {
            throw Platform::InvalidOperationException("The guns have no Gun01");
        }
        return gun->GunUpgradeConfigs.at(0).InGamePrices();
    }
    case TutorialType::UpgradeSupportTutorial: return FirstFireBallGrade().InGamePrices();
    default: return {};
    }
}

void TutorialManager::ValidateTutorialRewards(TutorialType tutorialType) {
    const std::span<const InGamePrice> price = TutorialPrice(tutorialType);
    // Returns before the wallet is asked for, so a tutorial without a price works without one.
    if (price.empty()) {
        return;
    }
    CurrencyServant& wallet = Required(_currencyServant, "the wallet");
    // A player who can already pay the whole price is given nothing.
    if (!wallet.IsEnoughFunds(price)) {
        wallet.ApplyForPrices(price);
    }
}

// This query and the two below read the same price as the top-up, so a change in TutorialPrice
// reaches both. They throw when there is no wallet.
bool TutorialManager::IsEnoughFundsForUpgradeTree() const {
    return Required(_currencyServant, "the wallet").IsEnoughFunds(TutorialPrice(TutorialType::UpgradeTreeTutorial));
}

bool TutorialManager::IsEnoughFundsForUpgradeGun() const {
    return Required(_currencyServant, "the wallet").IsEnoughFunds(TutorialPrice(TutorialType::UpgradeGunTutorial));
}

bool TutorialManager::IsEnoughFundsForUpgradeSupportFireball() const {
    return Required(_currencyServant, "the wallet").IsEnoughFunds(TutorialPrice(TutorialType::UpgradeSupportTutorial));
}

bool TutorialManager::CanMakeTutorialPurchase(TutorialType tutorialType) const {
    switch (tutorialType) {
    case TutorialType::UpgradeTreeTutorial:
        // Index 0 has to stay in step with TutorialPrice, which reads the first ability of the
        // first default group.
        return Required(_inGamePurchasingServant, "the purchases").IsTalentOnSale(Types::TalentType::Default, 0);
    case TutorialType::UpgradeGunTutorial: {
        // The purchase service upgrades an owned gun only.
        const CurrencyServant& wallet = Required(_currencyServant, "the wallet");
        // Being the applied gun is enough, even when the wallet does not list it as bought.
        return wallet.IsGunBought(GunsType::Gun01) || wallet.AppliedGunsType() == GunsType::Gun01;
    }
    case TutorialType::UpgradeSupportTutorial:
        // The first fire-ball grade asks for a player level.
        return Required(_inGamePurchasingServant, "the purchases").IsValidPlayerLevel(FirstFireBallGrade().AvailableFromLevel);
    default: return true;
    }
}

// Injection is finished before the run is handed out, so it cannot be started without its
// services. As the template is defined here, it can be used from this source only.
template <class T>
std::shared_ptr<IConcreteTutorial> TutorialManager::MakeTutorial() {
    auto tutorial = std::make_shared<T>();
    _diContainer->Inject(*tutorial);
    return tutorial;
}

void TutorialManager::GetTutorial(TutorialType tutorialType, std::shared_ptr<IConcreteTutorial>& concreteTutorial) {
    // Cleared first, so an unknown type cannot leave the caller holding an earlier run.
    concreteTutorial = nullptr;
    switch (tutorialType) {
    case TutorialType::AttackTutorial: concreteTutorial = MakeTutorial<AttackTutorial>(); break;
    case TutorialType::UpgradeTreeTutorial: concreteTutorial = MakeTutorial<UpgradeTreeTutorial>(); break;
    case TutorialType::UpgradeSupportTutorial: concreteTutorial = MakeTutorial<UpgradeSupportTutorial>(); break;
    case TutorialType::UpgradeGunTutorial: concreteTutorial = MakeTutorial<UpgradeGunTutorial>(); break;
    default: break;
    }
}

// The order matters: the purchase is checked before the wallet is raised, or a player could
// receive currency for a tutorial that is then not shown.
Platform::Task<> TutorialManager::ShowFlow(TutorialType tutorialType) {
    bool isNeedShow = false;
    ValidateTutorialLevels(tutorialType, isNeedShow);
    if (!isNeedShow) {
        co_return;
    }
    if (tutorialType != TutorialType::AttackTutorial) {
        // A purchase that cannot be made would leave the overlay waiting for it for ever: nothing
        // is shown, and a purchase made already counts as the tutorial done.
        if (!CanMakeTutorialPurchase(tutorialType)) {
            // Only the talents tutorial needs this, as a gun or support purchase already made was
            // recorded by the level check. Otherwise the tutorial stays unrecorded and is tried
            // again at the next call.
            if (tutorialType == TutorialType::UpgradeTreeTutorial && _playerData != nullptr &&
                _playerData->DefaultTalentsProgress.Value() >= 1) {
                Record(tutorialType);
            }
            co_return;
        }
        // Has to precede the run, which waits for the player to make this purchase.
        ValidateTutorialRewards(tutorialType);
    }
    std::shared_ptr<IConcreteTutorial> tutorial;
    GetTutorial(tutorialType, tutorial);
    // The level check turns away types it does not know, so this is met only by a type that has a
    // level there but no case in GetTutorial.
    if (tutorial == nullptr) {
        throw Platform::InvalidOperationException("No tutorial of type " +
                                                  std::string(Platform::Enums::NameOf(tutorialType).value_or("?")));
    }
    // The local pointer lives in the coroutine's frame and keeps the run alive while it is
    // awaited. An error thrown here skips Record, so the tutorial stays due.
    co_await tutorial->StartAndWait();
    Record(tutorialType);
}

} // namespace Veltrane::App
