/*
 * Scales a price by building a second PriceInfo and formatting both, then tells success by whether
 * the two texts differ.
 */
#include "services/purchase/PriceExtensions.h"

#include "platform/base/Log.h"

namespace Veltrane::Core::Application::Servants::Purchase {

std::string PriceExtensions::ModifyPrice(Platform::Culture& culture, const PriceInfo& priceInfo, const Platform::Text* label,
                                         Platform::Decimal multiplier) {
    // The multiplier goes into the price itself, so ToString gets 1 and does not apply it twice:
    // 4.99 with multiplier 2 is formatted as 9.98.
    const PriceInfo scaled(priceInfo.Price() * multiplier, priceInfo.IsoCurrencyCode(), priceInfo.DefaultLabel());
    std::string text = scaled.ToString(culture, label, Platform::Decimal(1));
    const std::string unscaled = priceInfo.ToString(culture, label, Platform::Decimal(1));
    if (text != unscaled) {
        return text;
    }
    Platform::Log::Warning("[PriceExtensions][ModifyPrice] Could not convert " + unscaled + " to Price with multiplier " +
                           multiplier.ToString());
    return text;
}

bool PriceExtensions::TryModifyPrice(Platform::Culture& culture, const PriceInfo& priceInfo, const Platform::Text* label,
                                     Platform::Decimal multiplier, std::string& modifiedPriceString) {
    // The text is filled in on a false answer too; multiplier 1 gives false.
    modifiedPriceString = ModifyPrice(culture, priceInfo, label, multiplier);
    return modifiedPriceString != priceInfo.ToString(culture, label, Platform::Decimal(1));
}

} // namespace Veltrane::Core::Application::Servants::Purchase
