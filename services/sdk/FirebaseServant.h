#pragma once

#include "core/startup/Servant.h"
#include "core/startup/UserInfo.h"
#include "platform/async/Task.h"
#include "services/sdk/GDPRServant.h"

#include <memory>

namespace Platform {
class SdkServices;
}

namespace Veltrane::Core {

// Once consent is settled: the crash reporter's user id (only when consent was given) and the
// SDK's dependency check. The first analytics
// network and remote configuration wait for it.
class FirebaseServant final : public Servant {
public:
    MG_SERVANT(FirebaseServant, "Veltrane.Core");

    void Construct(std::shared_ptr<UserInfo> userInfo, std::shared_ptr<GDPRServant> gdprServant, Platform::SdkServices* sdk);

    Platform::Task<> CheckAndFixDependenciesAsync();

protected:
    Platform::Task<> InitializeAsync() override;

private:
    std::shared_ptr<UserInfo> _userInfo;
    std::shared_ptr<GDPRServant> _gdprServant;
    Platform::SdkServices* _sdk = nullptr;
};

} // namespace Veltrane::Core
