/*
 * Turns sheet rows into products and sorts them into two lists by purchase type. Prepare has to
 * run before an import, since rows are appended to whatever the lists hold.
 * DeserializeFromTableRow then handles one row at a time, and OnLoaded goes over both lists and
 * removes products whose payouts cannot be matched to a currency.
 */
#include "economy/InGamePurchaseProductsConfig.h"

#include "core/util/EnumExtension.h"
#include "core/util/ParsingExtension.h"
#include "gamedata/sheets/SheetCells.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "services/purchase/ProductTypeExt.h"

#include <cstdint>

namespace Veltrane::App {

namespace {

using Core::Application::Servants::Purchase::ProductDef;
using Core::Application::Servants::Purchase::ProductTypeExt;
using Core::Application::Servants::Purchase::PurchaseProduct;
using Core::Application::Servants::Purchase::PurchaseType;

// The returned reference points into the row, so it is good only while the row lives. The last
// line dereferences the cell and so relies on Fail not returning.
const SheetCell& Required(const SheetRow& row, std::string_view column) {
    const SheetCell* cell = SheetCells::Find(row, column);
    if (!SheetCells::IsUsable(cell)) {
        SheetCells::Fail(column, "Can't parse " + std::string(column) + " ");
    }
    return *cell;
}

// The match is exact, including case: "in_app" is found, "In_App" throws.
PurchaseType ReadPurchaseType(std::string_view text) {
    static constexpr std::pair<std::string_view, PurchaseType> texts[] = {
        {"in_app", PurchaseType::InApp}, {"reward", PurchaseType::Reward}, {"free", PurchaseType::Free}, {"in_game", PurchaseType::InGame}};
    for (const auto& [name, type] : texts) {
        if (name == text) {
            return type;
        }
    }
    throw Platform::ArgumentException("Enum value with description '" + std::string(text) + "' not found.");
}

// A whole amount above 0, or nothing: a value with "-" is refused, a non-number fails.
std::optional<int32_t> PositiveAmount(std::string_view text) {
    int32_t value = 0;
    if (!Core::ParsingExtension::TryParse(text, value, {"-"}) || value <= 0) {
        return std::nullopt;
    }
    return value;
}

// Payouts keep the order of the cells and are not merged: "coins" with 100 and "coins_bonus" with
// 50 give two coins payouts, 100 and 50. A cell whose amount is not above 0 adds nothing.
std::vector<ProductDef> Payouts(const SheetRow& row) {
    std::vector<ProductDef> payouts;
    for (const SheetCell& cell : row.Cells) {
        if (!SheetCells::IsUsable(&cell)) {
            continue;
        }
        for (std::string_view currency : InGamePurchaseProductsConfig::PayoutColumns) {
            if (!cell.ColumnName.starts_with(currency)) {
                continue;
            }
            if (auto amount = SheetCells::AtColumn(cell.ColumnName, [&] { return PositiveAmount(cell.Value); })) {
                // "coins_bonus" pays coins: the payout names the currency, not the column.
                payouts.push_back(ProductDef{std::string(currency), static_cast<float>(*amount)});
            }
            // The column has found its currency, so the search ends here even when the cell gave
            // no amount.
            break;
        }
    }
    return payouts;
}

} // namespace

std::optional<CurrenciesType> InGamePurchaseProductsConfig::PayoutCurrency(const ProductDef& payout) {
    const std::optional<CurrenciesType> currency = Platform::Enums::FromText<CurrenciesType>(payout.Type);
    // None is a real value of the enum, so it can come back from the lookup and has to be turned
    // away separately.
    if (!currency || *currency == CurrenciesType::None) {
        return std::nullopt;
    }
    return currency;
}

void InGamePurchaseProductsConfig::OnLoaded() {
    // The lambda is generic because the lists hold different product types. One bad payout removes
    // the whole product, and only the first bad one is logged. A product without payouts passes.
    const auto refuse = [](auto& products) {
        std::erase_if(products, [](const auto& product) {
            for (const ProductDef& payout : product.ProductDefinitions) {
                if (!PayoutCurrency(payout)) {
                    Platform::Log::Error("The product " + product.Id + " is refused: its payout \"" + payout.Type + "\" names no currency");
                    return true;
                }
            }
            return false;
        });
    };
    refuse(PurchaseProducts);
    refuse(InGamePurchaseProducts);
}

void InGamePurchaseProductsConfig::Prepare() {
    PurchaseProductsConfig::Prepare();
    InGamePurchaseProducts.clear();
}

void InGamePurchaseProductsConfig::DeserializeFromTableRow(const SheetRow& row) {
    if (SheetCells::IsSkipped(row)) {
        return;
    }
    const PurchaseType purchaseType =
        SheetCells::AtColumn("purchase_type", [&] { return ReadPurchaseType(Required(row, "purchase_type").Value); });
    const auto productType =
        SheetCells::AtColumn("product_type", [&] { return ProductTypeExt::ToProductType(Required(row, "product_type").Value); });
    // Payouts are read before the split because both kinds of product carry them.
    auto payouts = Payouts(row);
    if (purchaseType != PurchaseType::InGame) {
        PurchaseProducts.push_back(PurchaseProduct(row.Key, productType, std::move(payouts), purchaseType));
        return;
    }
    // The product joins the list only at the end, so an exception from a price cell leaves no
    // half-filled entry behind.
    InGamePurchaseProduct product;
    product.Id = row.Key;
    product.ProductType = productType;
    product.ProductDefinitions = std::move(payouts);
    product.PurchaseType = PurchaseType::InGame;
    const auto currency = SheetCells::AtColumn("in_game_price_type", [&] {
        return Core::EnumExtension::GetEnumFromString<CurrenciesType>(Required(row, "in_game_price_type").Value);
    });
    if (auto amount =
            SheetCells::AtColumn("in_game_price_value", [&] { return PositiveAmount(Required(row, "in_game_price_value").Value); })) {
        product.InGamePrices.emplace_back(currency, *amount);
    }
    InGamePurchaseProducts.push_back(std::move(product));
}

} // namespace Veltrane::App
