/*
 * Passes one event to the networks in turn, stepping over null entries.
 */
#include "services/analytics/AnalyticsServant.h"

#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"

namespace Veltrane::Core {

void AnalyticsServant::SendEvent(const AnalyticsEvent& eventData) {
    for (const auto& network : _analyticsNetworks) {
        if (!network) {
            continue;
        }
        // The try sits inside the loop so that a throw ends one network's turn and the loop
        // carries on.
        try {
            network->LogEvent(eventData);
        } catch (...) {
            Platform::Log::Error("[AnalyticsServant] " + std::string(network->Name()) + " failed to send " + std::string(eventData.Name()) +
                                 ": " + Platform::Describe(std::current_exception()));
        }
    }
}

} // namespace Veltrane::Core
