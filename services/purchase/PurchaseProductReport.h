#pragma once

#include "services/purchase/PurchaseProduct.h"

namespace Veltrane::Core::Application::Servants::Purchase {

// The answer of a purchase: the product and what became of it.
struct PurchaseProductReport {
    PurchaseProductReport(Purchase::PurchaseProductResult result, Purchase::PurchaseProduct product)
        : PurchaseProductResult(result), PurchaseProduct(std::move(product)) {}

    Veltrane::Core::Application::Servants::Purchase::PurchaseProductResult PurchaseProductResult;
    Veltrane::Core::Application::Servants::Purchase::PurchaseProduct PurchaseProduct;
};

} // namespace Veltrane::Core::Application::Servants::Purchase
