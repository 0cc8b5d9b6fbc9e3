/*
 * Starts the social SDK and, separately, applies the player's consent to advertiser-id collection.
 * InitializeAsync requests the start and goes on to wait for consent, not for OnInitComplete, so
 * the two may finish in either order. Initialization therefore ends when consent is settled,
 * whether or not the SDK has started.
 */
#include "services/sdk/FacebookServant.h"

#include "platform/base/Log.h"
#include "platform/sdk/SdkServices.h"

namespace Veltrane::Core::Facebook {

void FacebookServant::Construct(std::shared_ptr<GDPRServant> gdprServant, Platform::SdkServices* sdk) {
    _gdprServant = std::move(gdprServant);
    _sdk = sdk;
}

Platform::Task<> FacebookServant::InitializeAsync() {
    if (_sdk == nullptr || _sdk->Platform() == Platform::RuntimePlatform::Editor) {
        co_return;
    }
    Platform::Social& social = _sdk->GetSocial();
    if (social.IsInitialized()) {
        // Init is not called on this path, so OnInitComplete will not run and the activation is
        // reported here.
        social.ActivateApp();
        Platform::Log::Info("Facebook was initilized late");
        co_return;
    }
    Platform::Log::Info("Facebook starte initialzing");
    // The callback may arrive after this servant is gone; the weak handle then tests false and
    // nothing is touched.
    social.Init([self = _life.Weak(this)] {
        if (self) {
            self->OnInitComplete();
        }
    });
    Platform::Log::Info("Facebook wait GDPR");
    if (_gdprServant) {
        co_await _gdprServant->WaitUntilSettled();
    }
    // Without consent the advertiser id is not collected in this run; the player is asked again
    // at the next start.
    if (_gdprServant && _gdprServant->HasConsent()) {
        social.SetAdvertiserIdCollectionEnabled(true);
        Platform::Log::Info("Facebook AdvertiserIDCollectionEnabled");
    }
}

void FacebookServant::OnInitComplete() {
    Platform::Log::Info("Facebook initialzing finished");
    // The callback alone does not prove success, so activation is reported only when the SDK says
    // it is initialized.
    if (_sdk == nullptr || !_sdk->GetSocial().IsInitialized()) {
        return;
    }
    _sdk->GetSocial().SetAutoLogAppEventsEnabled(true);
    _sdk->GetSocial().ActivateApp();
}

} // namespace Veltrane::Core::Facebook
