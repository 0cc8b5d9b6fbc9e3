#pragma once

#include "core/startup/Servant.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "services/sdk/GDPRServant.h"

#include <memory>

namespace Platform {
class SdkServices;
}

namespace Veltrane::Core::Facebook {

// Starts the social SDK and reports the app's activation; advertiser-id collection goes on only
// when consent was given (a run without it becomes Ready without it).
class FacebookServant final : public Servant {
public:
    MG_SERVANT(FacebookServant, "Veltrane.Core.Facebook");

    void Construct(std::shared_ptr<GDPRServant> gdprServant, Platform::SdkServices* sdk);

protected:
    Platform::Task<> InitializeAsync() override;

private:
    void OnInitComplete();

    std::shared_ptr<GDPRServant> _gdprServant;
    Platform::SdkServices* _sdk = nullptr;
    Platform::Lifetime _life;
};

} // namespace Veltrane::Core::Facebook
