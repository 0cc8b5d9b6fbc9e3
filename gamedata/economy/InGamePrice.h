/*
 * A small price value that compares by content and is read through getters; after construction it
 * changes only by whole assignment or through the JSON members. A default price is currency None
 * with amount 0. The type has the same name as a getter here, hence the fully qualified spelling.
 */
#pragma once

#include "gamedata/vocabularies/CurrenciesType.h"
#include "platform/json/JsonMembers.h"

#include <cstdint>

namespace Veltrane::App {

// One soft-currency price: a currency and a whole amount.
class InGamePrice {
public:
    InGamePrice() = default;
    InGamePrice(::Veltrane::App::CurrenciesType currenciesType, int32_t priceValue)
        : _currenciesType(currenciesType), _priceValue(priceValue) {}

    ::Veltrane::App::CurrenciesType CurrenciesType() const noexcept { return _currenciesType; }
    int32_t PriceValue() const noexcept { return _priceValue; }

    bool operator==(const InGamePrice&) const = default;

private:
    ::Veltrane::App::CurrenciesType _currenciesType = ::Veltrane::App::CurrenciesType::None;
    int32_t _priceValue = 0;

    MG_JSON_MEMBERS(InGamePrice, _currenciesType, _priceValue)
};

} // namespace Veltrane::App
