/*
 * Turns the copied balances into pairs of texts, which AddReport appends to an event one after
 * another.
 */
#include "services/analytics/CurrenciesReport.h"

#include "services/analytics/AnalyticsValue.h"

namespace Veltrane::App {

std::vector<std::pair<std::string, std::string>> CurrenciesReport::GetParams() const {
    std::vector<std::pair<std::string, std::string>> params;
    // An empty snapshot yields no pairs.
    params.reserve(_currencies.size());
    for (const auto& [type, amount] : _currencies) {
        params.emplace_back(Core::AnalyticsValue::EnumText(type), Core::AnalyticsValue::Amount(amount));
    }
    return params;
}

} // namespace Veltrane::App
