#pragma once

#include "core/data/AppData.h"
#include "economy/CurrencyServant.h"
#include "platform/di/TypeInfo.h"
#include "platform/reactive/Subject.h"
#include "services/purchase/IPurchaseListener.h"

#include <memory>


namespace Veltrane::App {

// The game's side of a granted store purchase: "no_ads" switches the ads off, the starter pack
// records its gun as bought; every purchase is published to the shop windows, which drop a bought
// one-time offer.
class MossgatePurchaseListener final : public Core::Application::Servants::Purchase::IPurchaseListener {
public:
    MG_TYPE_NAME(MossgatePurchaseListener, "Veltrane.App");
    using Interfaces = Platform::InterfaceList<Core::Application::Servants::Purchase::IPurchaseListener>;

    void Construct(std::shared_ptr<Core::AppData> appData, std::shared_ptr<CurrencyServant> currencyServant) {
        _appData = std::move(appData);
        _currencyServant = std::move(currencyServant);
    }

    Platform::Observable<Core::Application::Servants::Purchase::PurchaseProductReport> OnBoughtProduct() const override {
        return _onBoughtProduct.AsObservable();
    }
    void OnBuyApplied(const Core::Application::Servants::Purchase::PurchaseProductReport& report) override;

private:
    std::shared_ptr<Core::AppData> _appData;
    std::shared_ptr<CurrencyServant> _currencyServant;
    Platform::Subject<Core::Application::Servants::Purchase::PurchaseProductReport> _onBoughtProduct;
};

} // namespace Veltrane::App
