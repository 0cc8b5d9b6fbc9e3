/*
 * Activates the analytics SDK in the background once consent is settled and publishes the outcome
 * through _activated. InitializeAsync only starts Setup, so a player who takes long to answer does
 * not hold up startup. Setup and Terminate both complete _activated with TrySetResult, so the
 * first result stands.
 */
#include "services/sdk/AppMetricaServant.h"

#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/sdk/SdkServices.h"

namespace Veltrane::Core {

void AppMetricaServant::Construct(std::shared_ptr<GDPRServant> gdprServant, std::shared_ptr<SDKConfig> sdkConfig,
                                  Platform::SdkServices* sdk) {
    _gdprServant = std::move(gdprServant);
    _sdkConfig = std::move(sdkConfig);
    _sdk = sdk;
}

Platform::Task<> AppMetricaServant::InitializeAsync() {
    _life.StartTask(Setup());
    co_return;
}

Platform::Task<> AppMetricaServant::Setup() {
    if (_gdprServant) {
        co_await _gdprServant->WaitUntilSettled();
    }
    // Without consent the SDK stays inactive for the run, so its network drops every event.
    const bool consent = _gdprServant && _gdprServant->HasConsent();
    // A missing consent servant counts as no consent. The null test on _sdk must stay ahead of the
    // Platform() call.
    if (!consent || _sdk == nullptr || !_sdkConfig || _sdk->Platform() == Platform::RuntimePlatform::Editor) {
        _activated.TrySetResult(false);
        co_return;
    }
    try {
        Platform::AnalyticsSecondConfig config;
        config.apiKey = _sdkConfig->AppMetricaApiKey();
        config.crashReporting = _sdkConfig->AppMetricaExceptionsReporting();
        config.sessionTimeoutSeconds = static_cast<int>(_sdkConfig->AppMetricaSessionTimeoutSec());
        config.locationTracking = _sdkConfig->AppMetricaLocationTracking();
        config.firstActivationAsUpdate = _sdkConfig->AppMetricaHandleFirstActivationAsUpdate();
        config.dataSendingEnabled = _sdkConfig->AppMetricaHandleStatisticsSending();
        _sdk->SecondAnalytics().Activate(config);
        // Set only after Activate has returned, so whoever awaits a true result finds the call
        // already made.
        _activated.TrySetResult(true);
    } catch (...) {
        Platform::Log::Error("[AppMetricaServant] Activation failed: " + Platform::Describe(std::current_exception()));
        _activated.TrySetResult(false);
    }
}

void AppMetricaServant::Terminate() {
    // Releases waiters when consent was never settled; a result set earlier stays as it is.
    _activated.TrySetResult(false);
    Servant::Terminate();
}

} // namespace Veltrane::Core
