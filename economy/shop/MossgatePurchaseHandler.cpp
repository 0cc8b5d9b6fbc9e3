/*
 * Payout records become wallet credits here in two steps: the whole list is checked and converted,
 * then credited entry by entry. Subscribers hear of the purchase once, after the last credit, so
 * their handlers run with the wallet already complete.
 */
#include "economy/shop/MossgatePurchaseHandler.h"

#include "economy/InGamePurchaseProductsConfig.h"
#include "platform/base/Exceptions.h"

#include <cmath>
#include <limits>

namespace Veltrane::App {

using Core::Application::Servants::Purchase::ProductDef;

std::vector<std::pair<CurrenciesType, int32_t>> MossgatePurchaseHandler::ParsePayouts(std::span<const ProductDef> productDefinitions) {
    std::vector<std::pair<CurrenciesType, int32_t>> parsed;
    for (const ProductDef& payout : productDefinitions) {
        const std::optional<CurrenciesType> currency = InGamePurchaseProductsConfig::PayoutCurrency(payout);
        if (!currency) {
            throw Platform::ArgumentException("A payout names no currency: \"" + payout.Type + "\"");
        }
        // Truncated toward zero, as every amount outside the wallet is a whole number.
        const double quantity = std::trunc(static_cast<double>(payout.Quantity));
        // Written as a negated comparison so that NaN is refused too. 2147483647 still passes and
        // 2147483648 throws, while -0.5 has been truncated to zero and passes as a credit of 0.
        if (!(quantity >= 0) || quantity > std::numeric_limits<int32_t>::max()) {
            throw Platform::ArgumentException("A payout of \"" + payout.Type + "\" is no whole amount a wallet takes");
        }
        parsed.emplace_back(*currency, static_cast<int32_t>(quantity));
    }
    return parsed;
}

void MossgatePurchaseHandler::ApplyPurchase(std::span<const ProductDef> productDefinitions) {
    // All parsed first: a bad payout must not leave the ones before it credited.
    const auto payouts = ParsePayouts(productDefinitions);
    Credited credited;
    for (std::size_t i = 0; i < payouts.size(); ++i) {
        // The shared index is sound because ParsePayouts yields exactly one entry per definition
        // or throws.
        credited.emplace_back(productDefinitions[i].Type, static_cast<double>(payouts[i].second));
        _currencyServant->AddResource(payouts[i].first, Platform::Decimal(payouts[i].second));
    }
    _onPurchasedProducts.OnNext(credited);
}

} // namespace Veltrane::App
