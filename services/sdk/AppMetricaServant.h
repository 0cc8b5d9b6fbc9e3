#pragma once

#include "core/startup/Servant.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "services/sdk/GDPRServant.h"
#include "services/sdk/SDKConfig.h"

#include <memory>

namespace Platform {
class SdkServices;
}

namespace Veltrane::Core {

// Activates the second analytics SDK with the authored settings once consent is settled, only
// when it was given. Ready at once; Activation tells when (and whether) the SDK was activated.
class AppMetricaServant final : public Servant {
public:
    MG_SERVANT(AppMetricaServant, "Veltrane.Core");

    void Construct(std::shared_ptr<GDPRServant> gdprServant, std::shared_ptr<SDKConfig> sdkConfig, Platform::SdkServices* sdk);

    // True once the SDK is activated; false when this run activates nothing (inside the editor,
    // or the activation failed). Never left waiting by an error.
    Platform::Task<bool> Activation() const { return _activated.GetTask(); }
    void Terminate() override;

protected:
    Platform::Task<> InitializeAsync() override;

private:
    Platform::Task<> Setup();

    std::shared_ptr<GDPRServant> _gdprServant;
    std::shared_ptr<SDKConfig> _sdkConfig;
    Platform::SdkServices* _sdk = nullptr;
    Platform::TaskCompletionSource<bool> _activated;
    Platform::Lifetime _life;
};

} // namespace Veltrane::Core
