#pragma once

#include "core/data/AppData.h"
#include "economy/CurrencyServant.h"
#include "economy/shop/MossgatePurchaseHandler.h"
#include "gamedata/CurrenciesData.h"
#include "platform/di/TypeInfo.h"
#include "platform/reactive/Subject.h"
#include "services/purchase/IPurchaseListener.h"

#include <memory>

namespace Veltrane::App {

// The game's side of a granted store purchase: its payouts are credited once per store
// transaction (also one delivered after a kill, pending at start or restored), "no_ads" switches
// the ads off, the starter pack records its gun as bought; every purchase is published to the
// shop windows, which drop a bought one-time offer.
class MossgatePurchaseListener final : public Core::Application::Servants::Purchase::IPurchaseListener {
public:
    MG_TYPE_NAME(MossgatePurchaseListener, "Veltrane.App");
    using Interfaces = Platform::InterfaceList<Core::Application::Servants::Purchase::IPurchaseListener>;

    void Construct(std::shared_ptr<Core::AppData> appData, std::shared_ptr<CurrencyServant> currencyServant,
                   std::shared_ptr<IPurchaseHandler> purchaseHandler, std::shared_ptr<CurrenciesData> currenciesData) {
        _appData = std::move(appData);
        _currencyServant = std::move(currencyServant);
        _purchaseHandler = std::move(purchaseHandler);
        _currenciesData = std::move(currenciesData);
    }

    Platform::Observable<Core::Application::Servants::Purchase::PurchaseProductReport> OnBoughtProduct() const override {
        return _onBoughtProduct.AsObservable();
    }
    void OnBuyApplied(const Core::Application::Servants::Purchase::PurchaseProductReport& report) override;

private:
    // The payouts and the transaction's id written together, at once: a kill after the write
    // finds the id and credits nothing twice.
    void Credit(const Core::Application::Servants::Purchase::PurchaseProductReport& report);

    std::shared_ptr<Core::AppData> _appData;
    std::shared_ptr<CurrencyServant> _currencyServant;
    std::shared_ptr<IPurchaseHandler> _purchaseHandler;
    std::shared_ptr<CurrenciesData> _currenciesData;
    Platform::Subject<Core::Application::Servants::Purchase::PurchaseProductReport> _onBoughtProduct;
};

} // namespace Veltrane::App
