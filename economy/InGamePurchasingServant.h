#pragma once

#include "core/startup/Servant.h"
#include "economy/AvailableUpgradeData.h"
#include "economy/CurrencyServant.h"
#include "economy/IUpgradeSupportAbilityItemData.h"
#include "gamedata/CurrenciesData.h"
#include "gamedata/PlayerData.h"
#include "gamedata/configs/EquipmentsConfigs.h"
#include "gamedata/configs/TalentsUpgradeConfig.h"
#include "gamedata/economy/IInGamePriceHandler.h"
#include "gamedata/economy/InGamePrice.h"
#include "gamedata/equipment/EquipmentConfigs.h"
#include "gamedata/vocabularies/BoughtStatusType.h"
#include "gamedata/vocabularies/TalentType.h"
#include "platform/base/EnumInfo.h"
#include "platform/reactive/Subject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Veltrane::App::Scenes {
class AnalyticsController;
}

namespace Veltrane::App {

enum class PurchasingUpgradeSupportAbilityResult : int32_t {
    None = 0,
    Success = 1,
    NotEnoughFunds = 2,
    InsufficientHeroLevel = 3,
};
MG_ENUM(PurchasingUpgradeSupportAbilityResult, None, Success, NotEnoughFunds, InsufficientHeroLevel);

// Sells the meta progression for game currencies: talents, support levels, gun and skin grades,
// and resets them with their refunds. Progress lives in PlayerData, money in the wallet; it keeps
// nothing of its own.
//
// A purchase pays first and grants after, and loses nothing to a kill between the two files: the
// payment is written with a pending-grant record, then the progress, then the record is cleared;
// a start that finds the record grants it (see PendingGrant).
class InGamePurchasingServant final : public Core::Servant {
public:
    MG_SERVANT(InGamePurchasingServant, "Veltrane.App");
    using DependsOn = Platform::TypeList<CurrencyServant>;

    using Prices = std::span<const InGamePrice>;
    using UpgradeSteps = std::vector<const UpgradeEquipmentConfig*>;
    // (kind, balance shown, price, payable)
    using FundsValue = std::tuple<CurrenciesType, int32_t, int32_t, bool>;
    using Totals = std::vector<std::pair<CurrenciesType, int32_t>>;

    void Construct(std::shared_ptr<Scenes::AnalyticsController> analyticsController, std::shared_ptr<PlayerData> playerData,
                   std::shared_ptr<CurrencyServant> currencyServant, std::shared_ptr<CurrenciesData> currenciesData,
                   std::optional<std::shared_ptr<TalentsUpgradeConfig>> talentsUpgradeConfig);

    // The next talent of that line, at its own price: refused before paying for another type,
    // when the line is complete, when its group is above the player's level or the prices are
    // not its own.
    bool TryBuyTalent(Types::TalentType talentType, Prices inGamePrices);
    // Whether the talent at `index` of that line (0: its first) is the one TryBuyTalent sells
    // next, open at the player's level; the funds are not asked.
    bool IsTalentOnSale(Types::TalentType talentType, int32_t index) const;
    bool TryBuyUpgradeSupportAbility(const IUpgradeSupportAbilityItemData& item, PurchasingUpgradeSupportAbilityResult& result,
                                     int32_t& level);
    bool IsValidPlayerLevel(int32_t abilityLevel) const;
    // A support grade sold from `abilityLevel` is open at the player level's stage: from the
    // stage before it.
    static bool IsLevelReached(int32_t stageNumber, int32_t abilityLevel) { return stageNumber >= abilityLevel - 1; }
    // The next grade of an owned (bought or applied) item; an unowned one is refused.
    bool TryBuyUpgradeGun(GunsType gunsType, const UpgradeSteps& configs);
    bool TryBuyUpgradeCharacterSkin(CharacterType characterType, const UpgradeSteps& configs);
    // Pays, runs the action and writes the wallet once.
    bool TryBuy(Prices inGamePrices, const std::function<void()>& onSuccessBuy);

    bool IsEnoughFunds(Prices inGamePrices) const;
    std::vector<FundsValue> IsEnoughFunds(const IInGamePriceHandler& config) const;
    std::vector<FundsValue> IsEnoughFundsValues(Prices inGamePrices) const;

    Types::BoughtStatusType GetUpgradeSupportItemBoughtStatus(const IUpgradeSupportAbilityItemData::Level& ability, int32_t index) const;
    Types::BoughtStatusType GetUpgradeCharacterItemBoughtStatus(CharacterType characterType, const UpgradeEquipmentConfig& config,
                                                                int32_t index) const;
    Types::BoughtStatusType GetUpgradeGunsItemBoughtStatus(GunsType gunsType, const UpgradeEquipmentConfig& config, int32_t index) const;

    // Sets the item's progress to -1 and refunds; false (and no refund) for an item without progress.
    bool ResetUpgradeGun(GunsType gunsType, const Totals& appliedPrices);
    bool ResetUpgradeCharacter(CharacterType characterType, const Totals& appliedPrices);
    void AddCurrencies(const Totals& appliedPrices);
    // Summed per kind, kinds in the order they first appear.
    static Totals GetTotalPrice(Prices appliedPrices);

    std::vector<GunAvailableUpgradeData> GetGunAvailableUpdates(const GunsEquipmentsConfig& gunsEquipmentsConfig) const;
    std::vector<CharacterAvailableUpgradeData> GetCharactersAvailableUpdates(const CharactersEquipmentsConfig& config) const;

    // A saved progress, -1 when the map has no entry for the kind.
    static int32_t ProgressOf(const auto& progress, const auto& kind) {
        const auto found = progress.find(kind);
        return found != progress.end() ? found->second : -1;
    }

    // Applies a pending grant left by a kill: the progress it names is set and the record cleared.
    void ApplyPendingGrant();

    // What a grant names (PendingGrant::Item).
    static constexpr const char* GunItem = "gun";
    static constexpr const char* SkinItem = "skin";
    static constexpr const char* SupportItem = "support";
    static constexpr const char* TalentItem = "talent";

    // Each purchase or reset once its progress is granted and saved. The wallet publishes its
    // payment before that, so what counts what can be bought next listens here too.
    Platform::Observable<PendingGrant> OnGranted() const { return _onGranted.AsObservable(); }

protected:
    Platform::Task<> InitializeAsync() override;

private:
    // The payment, its record and the grant, each written at once.
    bool Purchase(Prices prices, PendingGrant grant);
    bool Reset(PendingGrant grant, const Totals& refund);
    bool BuyNextGrade(const char* item, std::string key, int32_t progress, const UpgradeSteps& configs);
    void Grant(const PendingGrant& grant);
    void WriteWithGrant(const PendingGrant& grant);
    // The line's next talent when it is open at the player's level; null when the line is
    // complete, the group is above the level or nothing sells talents.
    const UpgradeConfig* NextOpenTalent(Types::TalentType talentType) const;
    // The talents of that line bought so far (a negative progress counts as none).
    int32_t TalentsBought(Types::TalentType talentType) const;
    bool AreAffordable(Prices prices) const { return _currencyServant->IsEnoughFunds(prices); }

    std::shared_ptr<Scenes::AnalyticsController> _analyticsController;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<CurrencyServant> _currencyServant;
    std::shared_ptr<CurrenciesData> _currenciesData;
    std::shared_ptr<TalentsUpgradeConfig> _talentsUpgradeConfig;
    Platform::Subject<PendingGrant> _onGranted;
};

} // namespace Veltrane::App
