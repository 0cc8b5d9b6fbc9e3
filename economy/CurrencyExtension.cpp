/*
 * Turns a currency kind or its text into a wallet entry, and folds price lists into one total per
 * kind. The wallet creates its missing entries with the first and bases its checks and payments of
 * price lists on the second.
 */
#include "economy/CurrencyExtension.h"

#include "core/util/EnumExtension.h"
#include "platform/base/Exceptions.h"

#include <algorithm>

namespace Veltrane::App {

// The result is null for None, so a caller that may pass it has to check. The switch has no
// default: a value outside the listed kinds falls through to the throw, and a new kind needs its
// own case here.
std::shared_ptr<BaseCurrency> CurrencyExtension::GetCurrencyInstance(CurrenciesType currency, Platform::Decimal value) {
    switch (currency) {
    case CurrenciesType::None: return nullptr;
    case CurrenciesType::Coins: return std::make_shared<CoinsCurrency>(value);
    case CurrenciesType::Diamonds: return std::make_shared<DiamondsCurrency>(value);
    case CurrenciesType::Experience: return std::make_shared<ExperienceCurrency>(value);
    case CurrenciesType::Scrolls: return std::make_shared<ScrollsCurrency>(value);
    case CurrenciesType::Revives: return std::make_shared<RevivesCurrency>(value);
    case CurrenciesType::Energy: return std::make_shared<EnergyCurrency>(value);
    case CurrenciesType::PlayerExperience: return std::make_shared<PlayerExperienceCurrency>(value);
    }
    throw Platform::ArgumentOutOfRangeException("currency");
}

std::shared_ptr<BaseCurrency> CurrencyExtension::GetCurrencyInstance(std::string_view currencyName, Platform::Decimal value) {
    return GetCurrencyInstance(Core::EnumExtension::GetEnumFromString<CurrenciesType>(currencyName), value);
}

// Coins 100, Diamonds 5, Coins 50 become Coins 150, Diamonds 5. Each kind appears once in the
// result, which the payment code relies on, and an empty input gives an empty list.
std::vector<std::pair<CurrenciesType, int64_t>> CurrencyExtension::SumPerKind(std::span<const InGamePrice> prices) {
    std::vector<std::pair<CurrenciesType, int64_t>> totals;
    for (const InGamePrice& price : prices) {
        auto it = std::find_if(totals.begin(), totals.end(), [&](const auto& t) { return t.first == price.CurrenciesType(); });
        if (it == totals.end()) {
            totals.emplace_back(price.CurrenciesType(), price.PriceValue());
        } else {
            it->second += price.PriceValue();
        }
    }
    return totals;
}

} // namespace Veltrane::App
