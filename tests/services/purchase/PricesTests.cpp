/*
 * Checks the path from a store's product data to the price text on screen. Product type texts are
 * parsed into store types, PricesHelper keeps a PriceInfo for each product id, and PriceInfo turns
 * amount, currency code and label into text. That text takes one of three forms: the currency's
 * own format, the number with its code when the font lacks a glyph, or the label when no culture
 * uses the code. PriceExtensions adds a multiplier and reports whether the price could be scaled.
 */
#include "platform/base/Exceptions.h"
#include "platform/base/LogService.h"
#include "platform/base/LogSinks.h"
#include "platform/render/FontLibrary.h"
#include "platform/sdk/Culture.h"
#include "platform/ui/Text.h"
#include "services/purchase/PriceExtensions.h"
#include "services/purchase/PricesHelper.h"
#include "services/purchase/ProductTypeExt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Veltrane::Core::Application::Servants::Purchase;
using Platform::Decimal;
using Platform::StoreProductType;

// Spaces around the text, letter case, a hyphen and a plural "s" make no difference, "Subs" is
// accepted as a short form, and a number is read as the member's value.
TEST(ProductTypeExt, TextsOfThePurchaseTableMapToStoreTypes) {
    struct Case {
        const char* text;
        StoreProductType expected;
    };
    const std::vector<Case> cases{
        {"Subs", StoreProductType::Subscription},
        {"  NonConsumable  ", StoreProductType::NonConsumable},
        {"consumable", StoreProductType::Consumable},
        {"Consumables", StoreProductType::Consumable},
        {"non-consumable", StoreProductType::NonConsumable},
        {"NONCONSUMABLE", StoreProductType::NonConsumable},
        {"subscription", StoreProductType::Subscription},
        {"2", StoreProductType::Subscription},
        {"1", StoreProductType::NonConsumable},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProductTypeExt::ToProductType(c.text), c.expected) << c.text;
    }
}

TEST(ProductTypeExt, BlankAndUnknownTextsFailWithTheirMessages) {
    for (const char* blank : {"", "   ", "\t"}) {
        EXPECT_THROW(ProductTypeExt::ToProductType(blank), Platform::ArgumentNullException) << "'" << blank << "'";
    }
    // A number no member has is no store type either.
    for (const char* unknown : {"gold", "7", "consumable pack"}) {
        // Written out instead of EXPECT_THROW because the message is compared too. The handler for
        // blank text stands first, so that the wider one cannot take its exception and hide the
        // mix-up.
        try {
            ProductTypeExt::ToProductType(unknown);
            ADD_FAILURE() << unknown << " was accepted";
        } catch (const Platform::ArgumentNullException&) {
            ADD_FAILURE() << unknown << " reads as blank";
        } catch (const Platform::ArgumentException& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot convert '" + std::string(unknown) + "' to ProductType.");
        }
    }
}

TEST(PriceInfo, PricesShowInTheirCurrencysFirstCultureOrTheStoresLabel) {
    struct Case {
        const char* price;
        const char* code;
        const char* label;
        const char* multiplier;
        std::string expected;
    };
    Platform::Culture culture;
    // The bytes C2 A0 are a no-break space in UTF-8, spelled out because it looks like a plain
    // space in an editor. Labels such as "x" differ from the expected price, so a result taken
    // from the wrong source fails. The EUR row with 1234.5 shows the grouping dot, the decimal
    // comma and the padding to two decimals. The "usd" row shows that codes are matched by exact
    // case: the lower-case code finds no culture and the label is used.
    const std::vector<Case> cases{
        {"0.99", "USD", "$0.99", "1", "$0.99"},
        // 1.287 rounds to the currency's two decimals.
        {"0.99", "USD", "$0.99", "1.3", "$1.29"},
        {"4.99", "EUR", "4,99 €", "1", "4,99\xC2\xA0€"},
        {"1234.5", "EUR", "x", "1", "1.234,50\xC2\xA0€"},
        // The game's font has no fullwidth yen sign: the screen shows the number and the code.
        {"480", "JPY", "￥480", "1", "480 JPY"},
        {"480.5", "JPY", "￥480", "1", "480.5 JPY"},
        // No code, or one no culture uses: the store's own text (or "Buy").
        {"0", "", "Buy", "1", "Buy"},
        {"3", "XQQ", "3 quatloos", "1", "3 quatloos"},
        {"3", "usd", "3 dollars", "1", "3 dollars"},
    };
    for (const Case& c : cases) {
        const PriceInfo info(Decimal::Parse(c.price), c.code, c.label);
        EXPECT_EQ(info.ToString(culture, nullptr, Decimal::Parse(c.multiplier)), c.expected) << c.price << " " << c.code;
    }
    // The yen's own format, which a font with the sign would show: no decimals.
    EXPECT_EQ(culture.CurrencyFor("JPY")->Format(Decimal::Parse("480.5")), culture.CurrencyFor("JPY")->Format(Decimal::Parse("480")));
}

TEST(PriceInfo, AnUpperCaseLabelShowsTheCurrencyInCapitals) {
    Platform::Culture culture;
    Platform::Text label;
    label.SetUpperCase(true);
    // A currency whose first culture writes it with letters.
    for (const char* code : {"CHF", "PLN", "RUB"}) {
        const Platform::CurrencyFormat* format = culture.CurrencyFor(code);
        // The format is dereferenced further down for its locale, so a missing currency must stop
        // the test here.
        ASSERT_NE(format, nullptr) << code;
        const PriceInfo info(Decimal::Parse("9.5"), code, "x");
        const std::string plain = info.ToString(culture, nullptr, Decimal(1));
        // The expected text is built from the plain one with the currency's own locale, since
        // capitals can depend on language. A currency written only with a sign would look the same
        // both ways and prove nothing.
        EXPECT_EQ(info.ToString(culture, &label, Decimal(1)), Platform::Culture::ToUpper(plain, format->locale)) << code;
    }
}

TEST(PricesHelper, UnpricedProductsShowBuyUntilTheStorePricesThem) {
    Platform::Culture culture;
    PricesHelper prices;
    // Asking for an id that was never priced is allowed: it gives the "Buy" label, a zero price
    // and an empty code.
    EXPECT_EQ(prices["pack_1"].ToString(culture), "Buy");
    EXPECT_EQ(prices["pack_1"].Price(), Decimal());
    EXPECT_EQ(prices["pack_1"].IsoCurrencyCode(), "");

    Platform::StoreProduct product;
    product.id = "pack_1";
    product.localizedPrice = Decimal::Parse("4.99");
    product.isoCurrencyCode = "EUR";
    product.localizedPriceString = "4,99 €";
    prices.UpdatePriceFor(product);
    EXPECT_EQ(prices["pack_1"].ToString(culture), "4,99\xC2\xA0€");

    // A store with no price text leaves "Buy" as the fallback label.
    product.id = "odd";
    // The same product object is reused, so its price is still 4.99. No culture uses XQQ, so the
    // amount is not shown, and the cleared price text leaves "Buy".
    product.isoCurrencyCode = "XQQ";
    product.localizedPriceString.clear();
    prices.UpdatePriceFor(product);
    EXPECT_EQ(prices.GetProperty("odd").DefaultLabel(), "Buy");
    EXPECT_EQ(prices.GetProperty("odd").ToString(culture), "Buy");
}

// The glyph check runs headless too, with the game's font: a currency sign it cannot draw gives
// the fallback form. Without a default font the fallback is written and the error logged.
TEST(PriceInfo, TextTheFontCannotDrawFallsBackToTheNumberAndCode) {
    Platform::LogService log;
    auto record = std::make_shared<Platform::RecordingLogSink>();
    log.AddSink(record);
    // The scope makes this log the current one while it lives. It is declared after the log and so
    // ends before the log is destroyed.
    Platform::LogService::Scope scope(log);
    Platform::Culture culture;

    const PriceInfo taka(Decimal::Parse("120.5"), "BDT", "x");
    // The fallback writes the number as it stands, 120.5 and not 120.50, because the currency's
    // own format is not applied.
    EXPECT_EQ(taka.ToString(culture), "120.5 BDT") << "the game's font has no taka sign";
    EXPECT_EQ(PriceInfo(Decimal::Parse("4.99"), "EUR", "x").ToString(culture), "4,99\xC2\xA0€");

    // Neither path exists, so this library has no default font. Passing it as the last argument
    // replaces the game's font for that call alone.
    Platform::FontLibrary none("/nonexistent/regular.ttf", "/nonexistent/bold.ttf");
    // The same price gave "4,99" and the euro sign with the game's font; here it has a decimal
    // point and the code.
    EXPECT_EQ(PriceInfo(Decimal::Parse("4.99"), "EUR", "x").ToString(culture, nullptr, Decimal(1), none), "4.99 EUR");
    EXPECT_TRUE(record->Contains(Platform::LogLevel::Error, "[Price] You must select default font asset in FontLibrary"));
    EXPECT_EQ(PriceInfo().ToString(culture, nullptr, Decimal(1), none), "Buy") << "no code: the label, no font needed";
}

TEST(PriceExtensions, ScaledPricesDifferAndAnUnscalableOneWarns) {
    Platform::LogService log;
    auto record = std::make_shared<Platform::RecordingLogSink>();
    log.AddSink(record);
    Platform::LogService::Scope scope(log);
    Platform::Culture culture;

    std::string scaled;
    EXPECT_TRUE(PriceExtensions::TryModifyPrice(culture, PriceInfo(Decimal::Parse("0.99"), "USD", "$0.99"), nullptr, Decimal::Parse("1.3"),
                                                scaled));
    EXPECT_EQ(scaled, "$1.29");
    // The record gathers lines for the whole test, so the absence of the warning has to be checked
    // before the call that causes it.
    EXPECT_FALSE(record->Contains("Could not convert"));

    // Without a currency code there is nothing to scale, so the result is false. The output is
    // written all the same: "$1.29" from the first call is replaced by "Buy", and a caller can
    // show it in either case.
    EXPECT_FALSE(
        PriceExtensions::TryModifyPrice(culture, PriceInfo(Decimal::Parse("0.99"), "", "Buy"), nullptr, Decimal::Parse("1.3"), scaled));
    EXPECT_EQ(scaled, "Buy");
    // The warning names the label and the multiplier, which is enough to find the product whose
    // price stayed unscaled.
    EXPECT_TRUE(record->Contains("[PriceExtensions][ModifyPrice] Could not convert Buy to Price with multiplier 1.3"));
}
