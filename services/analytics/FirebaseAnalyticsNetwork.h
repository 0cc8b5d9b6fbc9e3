#pragma once

#include "services/analytics/AnalyticsNetwork.h"
#include "services/sdk/FirebaseServant.h"

namespace Platform {
class SdkServices;
}

namespace Veltrane::Core {

// The first analytics network: the event's pairs as text parameters, in order.
class FirebaseAnalyticsNetwork final : public AnalyticsNetwork {
public:
    MG_SERVANT(FirebaseAnalyticsNetwork, "Veltrane.Core");
    using InjectBase = AnalyticsNetwork;
    using DependsOn = Platform::TypeList<FirebaseServant>;

    void Construct(Platform::SdkServices* sdk) { _sdk = sdk; }

    // Turns the SDK's collection on.
    Platform::Task<> InternalLoad() override;
    void SendEvent(std::string_view name, const AnalyticsParams& parameters) override;

private:
    Platform::SdkServices* _sdk = nullptr;
};

} // namespace Veltrane::Core
