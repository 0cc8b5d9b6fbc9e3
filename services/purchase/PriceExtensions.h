#pragma once

#include "services/purchase/PriceInfo.h"

#include <string>

namespace Veltrane::Core::Application::Servants::Purchase {

// A price scaled by a multiplier, formatted as PriceInfo formats it.
struct PriceExtensions {
    // Logs a warning when the scaled text equals the unscaled one (nothing could be scaled).
    static std::string ModifyPrice(Platform::Culture& culture, const PriceInfo& priceInfo, const Platform::Text* label,
                                   Platform::Decimal multiplier);
    // Whether the scaled text differs from the unscaled one.
    static bool TryModifyPrice(Platform::Culture& culture, const PriceInfo& priceInfo, const Platform::Text* label,
                               Platform::Decimal multiplier, std::string& modifiedPriceString);
};

} // namespace Veltrane::Core::Application::Servants::Purchase
