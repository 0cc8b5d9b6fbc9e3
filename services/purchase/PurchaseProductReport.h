#pragma once

#include "services/purchase/PurchaseProduct.h"

#include <string>
#include <utility>

namespace Veltrane::Core::Application::Servants::Purchase {

// The answer of a purchase: the product and what became of it.
struct PurchaseProductReport {
    PurchaseProductReport(Purchase::PurchaseProductResult result, Purchase::PurchaseProduct product, std::string transactionId = {})
        : PurchaseProductResult(result), PurchaseProduct(std::move(product)), TransactionId(std::move(transactionId)) {}

    Veltrane::Core::Application::Servants::Purchase::PurchaseProductResult PurchaseProductResult;
    Veltrane::Core::Application::Servants::Purchase::PurchaseProduct PurchaseProduct;
    // The store's transaction that delivered it; empty where no transaction stands behind the
    // answer (an owned one-time product asked for again), which credits nothing.
    std::string TransactionId;
};

} // namespace Veltrane::Core::Application::Servants::Purchase
