#pragma once

#include "economy/CurrencyServant.h"
#include "platform/di/TypeInfo.h"
#include "platform/reactive/Subject.h"
#include "services/purchase/ProductDef.h"

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Veltrane::App {

// Credits what a bought product pays and tells the open shop, whose counters fly it in.
class IPurchaseHandler {
public:
    // Per payout in order: its currency text ("coins") and the amount credited.
    using Credited = std::vector<std::pair<std::string, double>>;

    virtual ~IPurchaseHandler() = default;
    virtual Platform::Observable<Credited> OnPurchasedProducts() const = 0;
    // Credits every payout, then publishes them (also an empty list). A payout naming no
    // currency refuses the whole product: nothing is credited, ArgumentException names it.
    virtual void ApplyPurchase(std::span<const Core::Application::Servants::Purchase::ProductDef> productDefinitions) = 0;

    // Any product record with payouts (a store product, a soft pack, a free card).
    template <class TProduct>
    void ApplyPurchase(const TProduct& product) {
        ApplyPurchase(std::span<const Core::Application::Servants::Purchase::ProductDef>(product.ProductDefinitions));
    }
};

class MossgatePurchaseHandler final : public IPurchaseHandler {
public:
    MG_TYPE_NAME(MossgatePurchaseHandler, "Veltrane.App");
    using Interfaces = Platform::InterfaceList<IPurchaseHandler>;

    void Construct(std::shared_ptr<CurrencyServant> currencyServant) { _currencyServant = std::move(currencyServant); }

    Platform::Observable<Credited> OnPurchasedProducts() const override { return _onPurchasedProducts.AsObservable(); }
    using IPurchaseHandler::ApplyPurchase;
    void ApplyPurchase(std::span<const Core::Application::Servants::Purchase::ProductDef> productDefinitions) override;

    // The currency each payout names, in order; throws ArgumentException naming the first
    // payout whose text is no currency (the config checks use it too).
    static std::vector<std::pair<CurrenciesType, int32_t>>
    ParsePayouts(std::span<const Core::Application::Servants::Purchase::ProductDef> productDefinitions);

private:
    std::shared_ptr<CurrencyServant> _currencyServant;
    Platform::Subject<Credited> _onPurchasedProducts;
};

} // namespace Veltrane::App
