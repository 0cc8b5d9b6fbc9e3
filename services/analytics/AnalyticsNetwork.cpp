/*
 * Discards events until the servant state is Ready; InitializeAsync gets there by awaiting the
 * subclass's InternalLoad.
 */
#include "services/analytics/AnalyticsNetwork.h"

namespace Veltrane::Core {

void AnalyticsNetwork::LogEvent(const AnalyticsEvent& data) {
    if (State() != ServantState::Ready) {
        return;
    }
    const AnalyticsParams copy = data.GetParams();
    SendEvent(data.Name(), copy);
}

Platform::Task<> AnalyticsNetwork::InitializeAsync() { co_await InternalLoad(); }

} // namespace Veltrane::Core
