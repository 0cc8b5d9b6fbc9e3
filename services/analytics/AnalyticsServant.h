#pragma once

#include "core/startup/Servant.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/AnalyticsNetwork.h"

#include <memory>
#include <vector>

namespace Veltrane::Core {

// Hands every event to each analytics network, in binding order. A network that fails on an
// event is logged and skipped: the others still get it and the sender never sees the failure.
class AnalyticsServant final : public Servant {
public:
    MG_SERVANT(AnalyticsServant, "Veltrane.Core");

    void Construct(std::vector<std::shared_ptr<AnalyticsNetwork>> analyticsNetworks) { _analyticsNetworks = std::move(analyticsNetworks); }

    void SendEvent(const AnalyticsEvent& eventData);

private:
    std::vector<std::shared_ptr<AnalyticsNetwork>> _analyticsNetworks;
};

} // namespace Veltrane::Core
