#pragma once

#include "services/purchase/PriceInfo.h"

#include <map>
#include <string>
#include <string_view>

namespace Platform {
struct StoreProduct;
}

namespace Veltrane::Core::Application::Servants::Purchase {

// The store's prices by product id, refreshed after every successful product fetch.
class PricesHelper {
public:
    // A product the store has not priced gets (and keeps) the entry price 0, no code, "Buy".
    const PriceInfo& GetProperty(const std::string& productId);
    const PriceInfo& operator[](const std::string& productId) { return GetProperty(productId); }

    void UpdatePriceFor(const Platform::StoreProduct& product);

private:
    std::map<std::string, PriceInfo, std::less<>> _properties;
};

} // namespace Veltrane::Core::Application::Servants::Purchase
