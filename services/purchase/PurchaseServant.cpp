#include "services/purchase/PurchaseServant.h"

namespace Veltrane::Core::Application::Servants::Purchase {

void PurchaseServant::StartFetchingProducts() {
    // The store and the product catalogue are bound later; with no product registered there is
    // nothing to ask the store for.
    ++_fetchesStarted;
}

} // namespace Veltrane::Core::Application::Servants::Purchase
