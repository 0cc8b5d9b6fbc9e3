#pragma once

#include "gamedata/economy/InGamePrice.h"
#include "gamedata/sheets/ISheetRowConverter.h"
#include "gamedata/vocabularies/CurrenciesType.h"
#include "platform/json/JsonMembers.h"
#include "services/purchase/PurchaseProductsConfig.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltrane::App {

// A product sold for game currencies.
struct InGamePurchaseProduct {
    MG_TYPE_NAME(InGamePurchaseProduct, "Veltrane.App");
    std::string Id;
    Platform::StoreProductType ProductType = Platform::StoreProductType::Consumable;
    std::vector<Core::Application::Servants::Purchase::ProductDef> ProductDefinitions;
    Core::Application::Servants::Purchase::PurchaseType PurchaseType = Core::Application::Servants::Purchase::PurchaseType::InGame;
    std::vector<InGamePrice> InGamePrices;

    bool operator==(const InGamePurchaseProduct&) const = default;

    MG_JSON_MEMBERS(InGamePurchaseProduct, Id, ProductType, ProductDefinitions, PurchaseType, InGamePrices)
};

// The purchasable products, imported from the "Purchases" tab: store, reward and free products
// in the inherited list, products sold for game currencies in their own.
class InGamePurchaseProductsConfig final : public Core::Application::Servants::Purchase::PurchaseProductsConfig, public ISheetRowConverter {
public:
    MG_TYPE_NAME(InGamePurchaseProductsConfig, "Veltrane.App");

    // The store packs the shop always offers, and the one-time offers it hides once bought.
    static constexpr std::array<std::string_view, 2> ProductPacksIds{"coffe_pack", "pack_1"};
    static constexpr std::array<std::string_view, 2> LimitedProductPacksIds{"no_ads", "starter_pack_1"};
    // The payout columns: a column counts for the currency its name starts with.
    static constexpr std::array<std::string_view, 4> PayoutColumns{"coins", "diamonds", "scrolls", "experience"};

    std::vector<InGamePurchaseProduct> InGamePurchaseProducts;

    // The currency a payout pays, or none when it names none the wallet holds.
    static std::optional<CurrenciesType> PayoutCurrency(const Core::Application::Servants::Purchase::ProductDef& payout);

    // Empties both lists.
    void Prepare() override;
    // A product with a payout that names no currency is refused (logged, named): bought, it
    // could pay nothing of what it promises.
    void OnLoaded();
    // A blank key is skipped; a row without "purchase_type" or "product_type" (and, sold in game,
    // without "in_game_price_type" or "in_game_price_value") fails with "Can't parse <column> ".
    void DeserializeFromTableRow(const SheetRow& row) override;

    MG_JSON_MEMBERS_WITH_BASE(InGamePurchaseProductsConfig, Core::Application::Servants::Purchase::PurchaseProductsConfig,
                              InGamePurchaseProducts)
};

} // namespace Veltrane::App
