#pragma once

#include "services/analytics/AnalyticsNetwork.h"
#include "services/sdk/AppMetricaServant.h"

#include <memory>
#include <string>

namespace Platform {
class SdkServices;
}

namespace Veltrane::Core {

// The second analytics network: the event's pairs as one JSON object of texts. It is Ready only
// once its SDK's activation (after consent) has run, so nothing is reported to an SDK that is not
// on; a run that activates nothing drops every event.
class AppMetricaNetwork final : public AnalyticsNetwork {
public:
    MG_SERVANT(AppMetricaNetwork, "Veltrane.Core");
    using InjectBase = AnalyticsNetwork;
    using DependsOn = Platform::TypeList<AppMetricaServant>;

    void Construct(std::shared_ptr<AppMetricaServant> appMetricaServant, Platform::SdkServices* sdk);

    // Waits until the activation has run (or this run activates nothing).
    Platform::Task<> InternalLoad() override;
    void SendEvent(std::string_view name, const AnalyticsParams& parameters) override;

    // {"source":"game","levelNumber":"3"}: no white space, every value a JSON string, {} for none.
    static std::string ToJson(const AnalyticsParams& parameters);

private:
    std::shared_ptr<AppMetricaServant> _appMetricaServant;
    Platform::SdkServices* _sdk = nullptr;
};

} // namespace Veltrane::Core
