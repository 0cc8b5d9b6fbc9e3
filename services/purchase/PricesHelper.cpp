/*
 * Keeps one price entry per product id, created on first read or on update.
 */
#include "services/purchase/PricesHelper.h"

#include "platform/sdk/Store.h"

namespace Veltrane::Core::Application::Servants::Purchase {

// try_emplace leaves an existing entry alone; a map's references stay valid, so a later update
// shows through them.
const PriceInfo& PricesHelper::GetProperty(const std::string& productId) { return _properties.try_emplace(productId).first->second; }

void PricesHelper::UpdatePriceFor(const Platform::StoreProduct& product) {
    const std::string label = product.localizedPriceString.empty() ? std::string(PriceInfo::BuyLabel) : product.localizedPriceString;
    _properties.insert_or_assign(product.id, PriceInfo(product.localizedPrice, product.isoCurrencyCode, label));
}

} // namespace Veltrane::Core::Application::Servants::Purchase
