#pragma once

#include "gamedata/economy/BaseCurrency.h"
#include "gamedata/economy/InGamePrice.h"
#include "gamedata/vocabularies/CurrenciesType.h"
#include "platform/base/Decimal.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltrane::App {

struct CurrencyExtension {
    // The kinds the reward and shop bars show (a new list each call).
    static std::vector<CurrenciesType> DefaultCurrenciesTypes() {
        return {CurrenciesType::Coins, CurrenciesType::Diamonds, CurrenciesType::Experience};
    }
    // A new entry of the kind holding `value`; None gives none. A text that is no currency
    // text throws the vocabulary's not-found error.
    static std::shared_ptr<BaseCurrency> GetCurrencyInstance(CurrenciesType currency, Platform::Decimal value);
    static std::shared_ptr<BaseCurrency> GetCurrencyInstance(std::string_view currencyName, Platform::Decimal value);

    // The prices summed per kind, kinds in the order they first appear.
    static std::vector<std::pair<CurrenciesType, int64_t>> SumPerKind(std::span<const InGamePrice> prices);
    // What a balance shows or pays: whole, truncated, saturating.
    static int32_t WholeAmount(Platform::Decimal value) { return value.ToInt32Saturating(); }
};

} // namespace Veltrane::App
