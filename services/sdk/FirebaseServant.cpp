#include "services/sdk/FirebaseServant.h"

#include "platform/async/TaskCompletionSource.h"
#include "platform/sdk/SdkServices.h"

namespace Veltrane::Core {

void FirebaseServant::Construct(std::shared_ptr<UserInfo> userInfo, std::shared_ptr<GDPRServant> gdprServant, Platform::SdkServices* sdk) {
    _userInfo = std::move(userInfo);
    _gdprServant = std::move(gdprServant);
    _sdk = sdk;
}

Platform::Task<> FirebaseServant::InitializeAsync() { co_await CheckAndFixDependenciesAsync(); }

Platform::Task<> FirebaseServant::CheckAndFixDependenciesAsync() {
    if (_gdprServant) {
        co_await _gdprServant->WaitUntilSettled();
    }
    if (_sdk == nullptr) {
        co_return;
    }
    // The device id goes to the crash reporter only with the player's consent; a start after a
    // later consent sets it then.
    if (_userInfo && _gdprServant && _gdprServant->HasConsent()) {
        _sdk->Crashes().SetUserId(_userInfo->Id());
    }
    // The status is not examined: a failed check still starts the services that wait for this one.
    Platform::TaskCompletionSource<Platform::DependencyStatus> checked;
    _sdk->Dependencies().CheckAndFixDependencies([checked](Platform::DependencyStatus status) mutable { checked.TrySetResult(status); });
    co_await checked.GetTask();
}

} // namespace Veltrane::Core
