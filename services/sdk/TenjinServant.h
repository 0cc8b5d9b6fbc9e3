#pragma once

#include "core/app/ApplicationLifecycle.h"
#include "core/data/AppData.h"
#include "core/data/DataServant.h"
#include "core/startup/Servant.h"
#include "platform/async/Disposable.h"
#include "platform/async/Task.h"
#include "services/connectivity/InternetConnectionServant.h"
#include "services/sdk/MarketingConfig.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Platform {
class Attribution;
class SdkServices;
} // namespace Platform

namespace Veltrane::Core::TenjinCore {

// Connects the attribution SDK (again on regained focus and on reconnection) and sends the
// first start, every new purchase count and every new watched-ads count. It does not wait for
// consent.
class TenjinServant final : public Servant {
public:
    MG_SERVANT(TenjinServant, "Veltrane.Core.TenjinCore");
    using DependsOn = Platform::TypeList<DataServant>;

    static constexpr const char* MissingKeyError = "[Tenjin] API Key не указан!";

    void Construct(std::shared_ptr<MarketingConfig> marketingConfig, std::optional<ApplicationLifecycle*> applicationLifecycle,
                   std::shared_ptr<InternetConnectionServant> networkServant, std::shared_ptr<AppData> appData, Platform::SdkServices* sdk);

    void SendFirstSessionEvent(int32_t value);
    void SendPurchaseEvent(int32_t value);
    void SendRewardEvent(int32_t value);
    void OnFocus(ApplicationLifecycleEventType applicationLifecycleEventType);
    void InternetReachability(bool networkState);
    void Terminate() override;

protected:
    Platform::Task<> InitializeAsync() override;

private:
    void Connect();

    std::shared_ptr<MarketingConfig> _marketingConfig;
    Platform::Attribution* _tenjin = nullptr;
    ApplicationLifecycle* _applicationLifecycle = nullptr;
    std::shared_ptr<InternetConnectionServant> _networkServant;
    std::shared_ptr<AppData> _appData;
    Platform::SdkServices* _sdk = nullptr;
};

} // namespace Veltrane::Core::TenjinCore
