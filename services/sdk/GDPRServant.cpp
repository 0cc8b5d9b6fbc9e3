/*
 * Decides for each start whether the player has consented. InitializeAsync takes a consent already
 * stored in AppData or else has AskConsent show the SDK alert, and leaves the answer in _consent,
 * which HasConsent hands out. Others wait through WaitUntilSettled, which watches the servant's
 * state rather than the answer, so it completes after a refusal too. Construct or Configure must
 * run first, since they supply the stored data, the SDK and the page addresses.
 */
#include "services/sdk/GDPRServant.h"

#include "platform/async/TaskCompletionSource.h"
#include "platform/async/Waits.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdk/SdkServices.h"

namespace Veltrane::Core {

void GDPRServant::Construct(std::shared_ptr<AppData> appData, Platform::SdkServices* sdk, Platform::Runtime* run) {
    Configure(std::move(appData), sdk, ConsentPages::From(run != nullptr ? &run->GetSettings() : nullptr));
}

void GDPRServant::Configure(std::shared_ptr<AppData> appData, Platform::SdkServices* sdk, ConsentPages pages) {
    _appData = std::move(appData);
    _sdk = sdk;
    _pages = std::move(pages);
}

Platform::AlertRequest GDPRServant::MakeAlert() const {
    return Platform::AlertRequest{Title, Message, TermsCaption, PrivacyCaption, _pages.termsUrl, _pages.privacyUrl, ButtonCaption};
}

Platform::Task<> GDPRServant::WaitUntilSettled() const {
    co_await Platform::WaitUntil([this] { return State() == ServantState::Ready; });
}

Platform::Task<> GDPRServant::InitializeAsync() {
    if (_sdk != nullptr && _sdk->Platform() == Platform::RuntimePlatform::Editor) {
        // Nobody was asked: consent holds for this run and is not recorded.
        _consent = true;
        co_return;
    }
    if (_appData && _appData->Gdpr.Value()) {
        _consent = true;
    } else {
        // A dismissal gives false, as does an alert that could not be shown.
        _consent = co_await AskConsent() == Platform::AlertOutcome::Accept;
    }
    // A refusal is not written, so Gdpr stays false and the next start asks again.
    if (_consent && _appData) {
        _appData->Gdpr.SetValue(true);
        _appData->Save();
    }
}

Platform::Task<Platform::AlertOutcome> GDPRServant::AskConsent() {
    Platform::TaskCompletionSource<Platform::AlertOutcome> answered;
    try {
        if (_sdk == nullptr) {
            throw Platform::InvalidOperationException("there is no alert to show it with");
        }
        // The handler may run after this call has returned, so it holds its own copy of the
        // completion source, which still completes the task awaited below.
        _sdk->Alert().Show(MakeAlert(), [answered](Platform::AlertOutcome outcome) mutable {
            // The links open their page and leave the alert up.
            if (outcome == Platform::AlertOutcome::Accept || outcome == Platform::AlertOutcome::Dismiss) {
                answered.TrySetResult(outcome);
            }
        });
    } catch (...) {
        Platform::Log::Warning("The consent alert could not be shown (" + Platform::Describe(std::current_exception()) +
                               "); consent is asked again at the next start.");
        co_return Platform::AlertOutcome::Dismiss;
    }
    co_return co_await answered.GetTask();
}

} // namespace Veltrane::Core
