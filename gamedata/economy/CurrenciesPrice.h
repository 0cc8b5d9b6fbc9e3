#pragma once

#include "gamedata/economy/InGamePrice.h"
#include "platform/json/JsonMembers.h"

#include <cstdint>
#include <vector>

namespace Veltrane::App {

// What buying an amount of one resource costs (the fail flow pays the revives entry).
class CurrenciesPrice {
public:
    CurrenciesType ItemCurrenciesType = CurrenciesType::None;
    // Authored with the entry; nothing reads it.
    int32_t Count = 0;
    std::vector<InGamePrice> InGamePrices;

    MG_JSON_MEMBERS(CurrenciesPrice, ItemCurrenciesType, Count, InGamePrices)
};

} // namespace Veltrane::App
