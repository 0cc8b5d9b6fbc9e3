#pragma once

#include "core/startup/Servant.h"
#include "gamedata/CurrenciesData.h"
#include "gamedata/PlayerData.h"
#include "gamedata/economy/InGamePrice.h"
#include "gamedata/vocabularies/CurrenciesType.h"
#include "gamedata/vocabularies/GunsType.h"
#include "platform/base/Decimal.h"
#include "platform/di/TypeInfo.h"
#include "platform/reactive/ReactiveProperty.h"
#include "platform/reactive/Subject.h"
#include "services/analytics/ICurrenciesReportProvider.h"

#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace Veltrane::App {

// The wallet: the balances of the saved currency entries (shared with the section, so a change is
// saved with it), their add and pay streams, and the bought equipment. Analytics reads it as its
// currencies report provider.
class CurrencyServant final : public Core::Servant, public ICurrenciesReportProvider {
public:
    MG_SERVANT(CurrencyServant, "Veltrane.App");
    using Interfaces = Platform::InterfaceList<ICurrenciesReportProvider>;

    using CurrencyChange = std::pair<CurrenciesType, Platform::Decimal>;

    void Construct(std::shared_ptr<CurrenciesData> currenciesData, std::shared_ptr<PlayerData> playerData);

    // (kind, amount added).
    Platform::Observable<CurrencyChange> OnAddCurrencies() const { return _onAddCurrencies.AsObservable(); }
    // (kind, balance after the payment).
    Platform::Observable<CurrencyChange> OnSubtractCurrencies() const { return _onSubtractCurrencies.AsObservable(); }

    // A kind the wallet does not hold throws ArgumentException "Can't find Currency for <text>".
    Platform::ReactiveProperty<Platform::Decimal>& GetCurrencyValue(CurrenciesType currenciesType) const;
    // The kinds held, in the saved order.
    std::vector<CurrenciesType> HeldCurrencies() const;

    // Adds, saves and publishes. A negative amount is refused (logged, nothing changes): taking
    // money goes through the payments, which check the balance.
    void AddResource(CurrenciesType currenciesType, Platform::Decimal quantity);
    // Pays every price or none: the prices of one kind are summed and checked against its
    // balance (above 0 and at least the sum), then each kind is paid in one step, published
    // and the wallet saved once.
    bool TrySubtractCurrencies(std::span<const InGamePrice> inGamePrices);
    bool IsCanSubtractCurrency(const InGamePrice& inGamePrice) const;

    // The balances now, in the saved order; empty before the wallet has loaded.
    CurrenciesReport GetCurrenciesReport() const override;

    bool IsGunBought(GunsType gunsType) const;
    // Appends and saves when not yet owned.
    void AddBoughtGun(GunsType gunsType);

protected:
    Platform::Task<> InitializeAsync() override;

private:
    std::vector<std::pair<CurrenciesType, std::shared_ptr<BaseCurrency>>> _cachedCurrencies;
    std::shared_ptr<CurrenciesData> _currenciesData;
    std::shared_ptr<PlayerData> _playerData;
    Platform::Subject<CurrencyChange> _onSubtractCurrencies;
    Platform::Subject<CurrencyChange> _onAddCurrencies;
};

} // namespace Veltrane::App
