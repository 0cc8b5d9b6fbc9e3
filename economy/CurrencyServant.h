#pragma once

#include "core/startup/Servant.h"
#include "gamedata/CurrenciesData.h"
#include "gamedata/PlayerData.h"
#include "gamedata/configs/ResourcesConfig.h"
#include "gamedata/economy/InGamePrice.h"
#include "gamedata/vocabularies/CharacterType.h"
#include "gamedata/vocabularies/CurrenciesType.h"
#include "gamedata/vocabularies/EquipmentStatusType.h"
#include "gamedata/vocabularies/GunsType.h"
#include "platform/base/Decimal.h"
#include "platform/base/EnumInfo.h"
#include "platform/di/TypeInfo.h"
#include "platform/reactive/ReactiveProperty.h"
#include "platform/reactive/Subject.h"
#include "services/analytics/ICurrenciesReportProvider.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace Veltrane::App {

// The wallet: the balances of the saved currency entries (shared with the section, so a change is
// saved with it), their add and pay streams, and the bought and applied equipment. Analytics
// reads it as its currencies report provider.
//
// One rule answers every affordability question: a price set is payable when, for each kind, the
// balance is above 0 and at least the prices of that kind summed.
class CurrencyServant final : public Core::Servant, public ICurrenciesReportProvider {
public:
    MG_SERVANT(CurrencyServant, "Veltrane.App");
    using Interfaces = Platform::InterfaceList<ICurrenciesReportProvider>;

    using CurrencyChange = std::pair<CurrenciesType, Platform::Decimal>;

    // Without a resources config a kind missing from the save starts at 0.
    void Construct(std::shared_ptr<CurrenciesData> currenciesData, std::shared_ptr<PlayerData> playerData,
                   std::optional<std::shared_ptr<ResourcesConfig>> resourcesConfig = std::nullopt);

    // (kind, amount added).
    Platform::Observable<CurrencyChange> OnAddCurrencies() const { return _onAddCurrencies.AsObservable(); }
    // (kind, balance after the payment).
    Platform::Observable<CurrencyChange> OnSubtractCurrencies() const { return _onSubtractCurrencies.AsObservable(); }

    // A kind the wallet does not hold throws ArgumentException "Can't find Currency for <text>"
    // (only before the wallet has loaded: loading creates every missing kind).
    Platform::ReactiveProperty<Platform::Decimal>& GetCurrencyValue(CurrenciesType currenciesType) const;
    // The section's first entry of that kind as a T, or null.
    template <class T>
    std::shared_ptr<T> GetCurrency(CurrenciesType currenciesType) const {
        const std::string_view key = Platform::Enums::TextOf(currenciesType).value_or("");
        for (const auto& entry : _currenciesData->Currencies) {
            if (entry && entry->Name() == key) {
                return std::dynamic_pointer_cast<T>(entry);
            }
        }
        return nullptr;
    }
    // The kinds held, in the saved order.
    std::vector<CurrenciesType> HeldCurrencies() const;

    // Adds, saves and publishes. A negative amount is refused (logged, nothing changes): taking
    // money goes through the payments, which check the balance.
    void AddResource(CurrenciesType currenciesType, Platform::Decimal quantity);
    // Adds every amount and publishes them without a save, for a caller that writes the section
    // itself together with what the credit stands for (a refund and its record).
    void AddResourcesUnsaved(std::span<const std::pair<CurrenciesType, int32_t>> amounts);
    bool TrySubtractCurrency(const InGamePrice& inGamePrice);
    // Pays every price or none: each kind is checked against its summed price, then paid in one
    // step and published, and the wallet saved once.
    bool TrySubtractCurrencies(std::span<const InGamePrice> inGamePrices);
    // The same payment without its save, for a caller that writes the section itself together
    // with what the payment buys.
    bool TrySubtractCurrenciesUnsaved(std::span<const InGamePrice> inGamePrices);
    bool IsCanSubtractCurrency(const InGamePrice& inGamePrice) const;
    bool IsEnoughFunds(CurrenciesType currenciesType, int64_t value) const;
    bool IsEnoughFunds(std::span<const InGamePrice> inGamePrices) const;
    // Tops each kind up to its summed price when it could not pay it (no event), then saves once.
    void ApplyForPrices(std::span<const InGamePrice> prices);

    // The balances now, in the saved order; empty before the wallet has loaded.
    CurrenciesReport GetCurrenciesReport() const override;

    GunsType AppliedGunsType() const { return _playerData->CurrentGunType; }
    CharacterType AppliedCharacterType() const { return _playerData->CurrentCharacterType; }
    void UpdateCurrentGun(GunsType gunType);
    void UpdateCurrentCharacter(CharacterType characterType);
    bool IsGunBought(GunsType gunsType) const;
    bool IsCharacterBought(CharacterType characterType) const;
    // Appends and saves when not yet owned.
    void AddBoughtGun(GunsType gunsType);
    void AddBoughtCharacter(CharacterType characterType);
    // Applied, else bought, else whether its purchase price is payable now.
    EquipmentStatusType GetEquipmentStatusType(GunsType gunsType, std::span<const InGamePrice> prices) const;
    EquipmentStatusType GetEquipmentStatusType(CharacterType characterType, std::span<const InGamePrice> prices) const;

protected:
    Platform::Task<> InitializeAsync() override;

private:
    bool Pay(std::span<const InGamePrice> inGamePrices, bool save);

    std::vector<std::pair<CurrenciesType, std::shared_ptr<BaseCurrency>>> _cachedCurrencies;
    std::shared_ptr<CurrenciesData> _currenciesData;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<ResourcesConfig> _resourcesConfig;
    Platform::Subject<CurrencyChange> _onSubtractCurrencies;
    Platform::Subject<CurrencyChange> _onAddCurrencies;
};

} // namespace Veltrane::App
