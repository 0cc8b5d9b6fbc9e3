/*
 * Finds a currency's price by a linear search; the pointer it answers leads into the price vector
 * and holds only while that vector stays unchanged.
 */
#include "gamedata/configs/RewardsConfig.h"

#include "gamedata/configs/ConfigLookup.h"
#include "platform/base/Log.h"

namespace Veltrane::App {

const CurrenciesPrice* RewardsConfig::GetResourcePrice(CurrenciesType currenciesType) const {
    ConfigLookup::RequireMember(currenciesType, "currenciesType");
    for (const auto& price : _resourcePrices) {
        if (price.ItemCurrenciesType == currenciesType) {
            return &price;
        }
    }
    Platform::Log::Error("cant find " + ConfigLookup::KeyText(currenciesType));
    return nullptr;
}

} // namespace Veltrane::App
