/*
 * Switches the SDK's collection on at load and forwards events to it; with no SDK both steps do
 * nothing.
 */
#include "services/analytics/FirebaseAnalyticsNetwork.h"

#include "platform/sdk/SdkServices.h"

#include <utility>
#include <vector>

namespace Veltrane::Core {

Platform::Task<> FirebaseAnalyticsNetwork::InternalLoad() {
    if (_sdk != nullptr) {
        _sdk->FirstAnalytics().SetCollectionEnabled(true);
    }
    co_return;
}

void FirebaseAnalyticsNetwork::SendEvent(std::string_view name, const AnalyticsParams& parameters) {
    if (_sdk == nullptr) {
        return;
    }
    // Copies the pairs, in order, into the vector form passed to LogEvent.
    std::vector<std::pair<std::string, std::string>> pairs(parameters.begin(), parameters.end());
    _sdk->FirstAnalytics().LogEvent(std::string(name), pairs);
}

} // namespace Veltrane::Core
