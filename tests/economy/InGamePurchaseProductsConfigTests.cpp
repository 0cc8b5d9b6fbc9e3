/*
 * Covers the way from a purchase sheet to the product lists: CSV rows are imported into store
 * products and in-game products, and products with unknown payouts are dropped at load. Import
 * turns text into a config plus its errors, so a test can check both what was kept and what was
 * reported. The load test fills the lists by hand and calls OnLoaded itself, reading the refusals
 * from a recording log.
 */
#include "economy/InGamePurchaseProductsConfig.h"
#include "gamedata/sheets/SheetTab.h"
#include "platform/base/LogService.h"
#include "platform/base/LogSinks.h"
#include "platform/io/Csv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Veltrane::App;
using Veltrane::Core::Application::Servants::Purchase::ProductDef;
using Veltrane::Core::Application::Servants::Purchase::PurchaseType;

namespace {

struct Imported {
    InGamePurchaseProductsConfig config;
    std::vector<std::string> errors;
};

Imported Import(const std::string& csv) {
    Imported imported;
    // The tab name given here opens each error text, followed by the row and the column, as in
    // "Purchases:2:coins: ".
    imported.errors = SheetTab::Import(imported.config, Platform::Csv::Parse(csv), "Purchases");
    return imported;
}

TEST(InGamePurchaseProductsConfig, RowsBecomeStoreAndInGameProducts) {
    const auto imported = Import("key,purchase_type,product_type,coins,coins_bonus,diamonds,energy,in_game_price_type,in_game_price_value\n"
                                 ",in_app,consumable,1,,,,,\n"
                                 "pack_1,in_app,consumable,500,,-5,3,,\n"
                                 "bonus_pack,in_app,consumable,100,50,,,,\n"
                                 "free_coins,free,consumable,20,,,,,\n"
                                 "coins_for_diamonds,in_game,consumable,1000,,,,diamonds,50\n"
                                 "gift,in_game,consumable,10,,,,diamonds,0\n");
    // The message is built only when the check fails, so front() is not reached on an empty list.
    EXPECT_TRUE(imported.errors.empty()) << imported.errors.front();
    const auto& store = imported.config.PurchaseProducts;
    ASSERT_EQ(store.size(), 3u) << "a blank key is skipped";
    EXPECT_EQ(store[0].Id, "pack_1");
    // "-5" is refused and energy is no payout column.
    EXPECT_EQ(store[0].ProductDefinitions, (std::vector<ProductDef>{{"coins", 500}}));
    // A column that starts with a currency pays that currency.
    EXPECT_EQ(store[1].ProductDefinitions, (std::vector<ProductDef>{{"coins", 100}, {"coins", 50}}));
    EXPECT_EQ(store[2].PurchaseType, PurchaseType::Free);
    // A free product stays in the store list and is also found by GetFreeProducts, so it counts
    // among the three above.
    EXPECT_EQ(imported.config.GetFreeProducts().size(), 1u);
    const auto& inGame = imported.config.InGamePurchaseProducts;
    ASSERT_EQ(inGame.size(), 2u);
    EXPECT_EQ(inGame[0].InGamePrices, (std::vector<InGamePrice>{{CurrenciesType::Diamonds, 50}}));
    EXPECT_EQ(inGame[0].PurchaseType, PurchaseType::InGame);
    EXPECT_TRUE(inGame[1].InGamePrices.empty()) << "a price of 0 gives no price list";
}

TEST(InGamePurchaseProductsConfig, AMissingOrBlankColumnFailsItsRowWithItsName) {
    // Each case is a header and one row, with the full text of the one error it must give.
    struct Case {
        const char* csv;
        const char* error;
    };
    // The header is row 1, so the failing row is 2. A column holding only a space fails like one
    // that is absent. The two price columns need each other: a value of 5 without a type fails on
    // the type, and a type without a value fails on the value.
    const std::vector<Case> cases{
        {"key,product_type\np,consumable\n", "Purchases:2:purchase_type: Can't parse purchase_type "},
        {"key,purchase_type,product_type\np, ,consumable\n", "Purchases:2:purchase_type: Can't parse purchase_type "},
        {"key,purchase_type\np,in_app\n", "Purchases:2:product_type: Can't parse product_type "},
        {"key,purchase_type,product_type,in_game_price_value\np,in_game,consumable,5\n",
         "Purchases:2:in_game_price_type: Can't parse in_game_price_type "},
        {"key,purchase_type,product_type,in_game_price_type\np,in_game,consumable,coins\n",
         "Purchases:2:in_game_price_value: Can't parse in_game_price_value "},
        {"key,purchase_type,product_type\np,gift,consumable\n", "Purchases:2:purchase_type: Enum value with description 'gift' not found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        const auto imported = Import(c.csv);
        ASSERT_EQ(imported.errors.size(), 1u);
        EXPECT_EQ(imported.errors[0], c.error);
        // A failed row leaves nothing behind in either list, so no half-read product can be sold.
        EXPECT_TRUE(imported.config.PurchaseProducts.empty());
        EXPECT_TRUE(imported.config.InGamePurchaseProducts.empty());
    }
}

TEST(InGamePurchaseProductsConfig, ANonNumberInAPayoutFailsTheRow) {
    const auto imported = Import("key,purchase_type,product_type,coins\np,in_app,consumable,lots\n");
    ASSERT_EQ(imported.errors.size(), 1u);
    // rfind with position 0 tests only the start of the text. The rest of the message is left
    // open.
    EXPECT_EQ(imported.errors[0].rfind("Purchases:2:coins: ", 0), 0u) << imported.errors[0];
}

TEST(InGamePurchaseProductsConfig, AProductWhosePayoutNamesNoCurrencyIsRefusedAtLoadByName) {
    Platform::LogService log;
    auto record = std::make_shared<Platform::RecordingLogSink>();
    log.AddSink(record);
    Platform::LogService::Scope scope(log);
    InGamePurchaseProductsConfig config;
    // One unknown payout refuses the whole product, even though its 500 coins are valid. Otherwise
    // a buyer would pay for the pack and get only part of it.
    config.PurchaseProducts.emplace_back("pack_1", Platform::StoreProductType::Consumable,
                                         std::vector<ProductDef>{{"coins", 500}, {"gems", 5}}, PurchaseType::InApp);
    config.PurchaseProducts.emplace_back("coffe_pack", Platform::StoreProductType::Consumable, std::vector<ProductDef>{{"diamonds", 50}},
                                         PurchaseType::InApp);
    InGamePurchaseProduct soft;
    soft.Id = "soft_1";
    // The name "None" is refused like an unknown one, and the in-game list is checked by the same
    // rule as the store list.
    soft.ProductDefinitions = {{"None", 10}};
    config.InGamePurchaseProducts.push_back(soft);

    config.OnLoaded();
    ASSERT_EQ(config.PurchaseProducts.size(), 1u);
    // The good product moves up to index 0 once the refused one before it is gone.
    EXPECT_EQ(config.PurchaseProducts[0].Id, "coffe_pack");
    EXPECT_TRUE(config.InGamePurchaseProducts.empty());
    EXPECT_TRUE(record->Contains("The product pack_1 is refused: its payout \"gems\" names no currency"));
    EXPECT_TRUE(record->Contains("soft_1"));
}

} // namespace
