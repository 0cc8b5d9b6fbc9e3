#pragma once

#include "core/startup/Servant.h"

#include <string>
#include <vector>

namespace Veltrane::Core::Application::Servants::Purchase {

// Sells the game's store products through the platform store.
class PurchaseServant final : public Servant {
public:
    MG_SERVANT(PurchaseServant, "Veltrane.Core.Application.Servants.Purchase");

    // Starts fetching the registered products and returns at once; the outcome never holds up
    // the caller.
    void StartFetchingProducts();

    // The product ids registered with the store (none until the product catalogue is bound).
    const std::vector<std::string>& Products() const noexcept { return _products; }
    int FetchesStarted() const noexcept { return _fetchesStarted; }

private:
    std::vector<std::string> _products;
    int _fetchesStarted = 0;
};

} // namespace Veltrane::Core::Application::Servants::Purchase
