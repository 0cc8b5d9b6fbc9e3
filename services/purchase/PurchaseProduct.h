/*
 * Joins a product's store identity with what it pays out and how it is obtained, as plain data
 * copied into reports and store definitions.
 */
#pragma once

#include "platform/sdk/Store.h"
#include "services/purchase/ProductDef.h"
#include "services/purchase/PurchaseResults.h"

#include <string>
#include <utility>
#include <vector>

namespace Veltrane::Core::Application::Servants::Purchase {

// A store product with its payouts, as authored in the products config.
struct PurchaseProduct {
    MG_TYPE_NAME(PurchaseProduct, "Veltrane.Core.Application.Servants.Purchase");

    PurchaseProduct() = default;
    // The enum needs its full name here because the member PurchaseType hides it inside the
    // struct.
    PurchaseProduct(std::string id, Platform::StoreProductType productType, std::vector<ProductDef> productDefinitions,
                    Veltrane::Core::Application::Servants::Purchase::PurchaseType purchaseType)
        : Id(std::move(id)), ProductType(productType), ProductDefinitions(std::move(productDefinitions)), PurchaseType(purchaseType) {}

    // PurchaseServant looks the store's listing up by this id.
    std::string Id;
    Platform::StoreProductType ProductType = Platform::StoreProductType::Consumable;
    std::vector<ProductDef> ProductDefinitions;
    Veltrane::Core::Application::Servants::Purchase::PurchaseType PurchaseType =
        Veltrane::Core::Application::Servants::Purchase::PurchaseType::InApp;

    // Payout order counts: the same two payouts listed the other way round compare unequal.
    bool operator==(const PurchaseProduct&) const = default;

    MG_JSON_MEMBERS(PurchaseProduct, Id, ProductType, ProductDefinitions, PurchaseType)
};

} // namespace Veltrane::Core::Application::Servants::Purchase
