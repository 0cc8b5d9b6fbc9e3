#pragma once

#include "core/startup/Servant.h"
#include "platform/async/Task.h"
#include "services/analytics/AnalyticsEvent.h"

namespace Veltrane::Core {

// One outside analytics service. It loads through the servant life cycle (its InternalLoad runs
// there) and passes on only the events that arrive once it is Ready; earlier ones are dropped
// for it, with no queue and no retry.
class AnalyticsNetwork : public Servant {
public:
    MG_TYPE_NAME(AnalyticsNetwork, "Veltrane.Core");

    // The gate: a copy of the pairs, in order, reaches SendEvent when the network is Ready.
    void LogEvent(const AnalyticsEvent& data);

    virtual Platform::Task<> InternalLoad() = 0;
    virtual void SendEvent(std::string_view name, const AnalyticsParams& parameters) = 0;

protected:
    AnalyticsNetwork() = default;
    Platform::Task<> InitializeAsync() override;
};

} // namespace Veltrane::Core
