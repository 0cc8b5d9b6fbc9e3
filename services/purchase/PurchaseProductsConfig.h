/*
 * Carries the list of products that PurchaseServant defines to the store and fetches, with a
 * filter for the free ones.
 */
#pragma once

#include "platform/base/TypeName.h"
#include "platform/json/JsonMembers.h"
#include "services/purchase/PurchaseProduct.h"

#include <string_view>
#include <vector>

namespace Veltrane::Core::Application::Servants::Purchase {

// The store products the game sells, authored in purchase_products_config.json.
class PurchaseProductsConfig {
public:
    MG_TYPE_NAME(PurchaseProductsConfig, "Veltrane.Core.Application.Servants.Purchase");
    static constexpr std::string_view AssetName = "purchase_products_config";

    std::vector<PurchaseProduct> PurchaseProducts;

    // Drops the products only; _tabName stays as it is.
    void Prepare() { PurchaseProducts.clear(); }
    // Returns copies in config order, so later changes to the config don't reach them; the list is
    // empty when no product is Free.
    std::vector<PurchaseProduct> GetFreeProducts() const {
        std::vector<PurchaseProduct> free;
        for (const PurchaseProduct& product : PurchaseProducts) {
            if (product.PurchaseType == PurchaseType::Free) {
                free.push_back(product);
            }
        }
        return free;
    }

    // Used by the spreadsheet import only.
    std::string _tabName;

private:
    MG_JSON_MEMBERS(PurchaseProductsConfig, PurchaseProducts, _tabName)
};

} // namespace Veltrane::Core::Application::Servants::Purchase
