/*
 * Pairs a currency with a quantity; two rewards are equal when both members match, and a default
 * one is None with quantity 0.
 */
#pragma once

#include "gamedata/vocabularies/CurrenciesType.h"

#include <cstdint>

namespace Veltrane::App {

// One line of a level's payout.
struct Reward {
    App::CurrenciesType CurrenciesType = App::CurrenciesType::None;
    int32_t Quantity = 0;

    Reward() = default;
    Reward(App::CurrenciesType currenciesType, int32_t quantity) : CurrenciesType(currenciesType), Quantity(quantity) {}

    bool operator==(const Reward&) const = default;
};

} // namespace Veltrane::App
