#pragma once

#include "gamedata/economy/InGamePrice.h"

#include <vector>

namespace Veltrane::App {

// A record that carries a price (equipment grades, upgrade records).
class IInGamePriceHandler {
public:
    virtual ~IInGamePriceHandler() = default;
    virtual const std::vector<InGamePrice>& InGamePrices() const = 0;
    // The same list.
    virtual const std::vector<InGamePrice>& GetPrice() const { return InGamePrices(); }
};

} // namespace Veltrane::App
