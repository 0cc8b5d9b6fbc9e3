#pragma once

#include "core/data/AppData.h"
#include "core/data/DataServant.h"
#include "core/startup/Servant.h"
#include "core/systempanels/StartFlowServant.h"
#include "platform/async/Task.h"
#include "platform/sdk/ISdkFaces.h"
#include "services/sdk/SdkKeys.h"

#include <memory>

namespace Platform {
class Runtime;
class SdkServices;
} // namespace Platform

namespace Veltrane::Core {

// Asks once per installation, after the splash, for the player's consent to the terms and the
// privacy policy, and records it in AppData.Gdpr. Its Ready state is the signal the SDK services
// and the ads wait for; HasConsent is the answer they pass on.
class GDPRServant final : public Servant {
public:
    MG_SERVANT(GDPRServant, "Veltrane.Core");
    using DependsOn = Platform::TypeList<StartFlowServant, DataServant>;

    static constexpr const char* Title = "GDPR";
    static constexpr const char* Message = "By tapping \"OK\" you accept our {_tos_var} and confirm that you've read {_pp_var}.";
    static constexpr const char* TermsCaption = "Terms of Service";
    static constexpr const char* PrivacyCaption = "Privacy Policy";
    static constexpr const char* ButtonCaption = "OK";

    void Construct(std::shared_ptr<AppData> appData, Platform::SdkServices* sdk, Platform::Runtime* run);
    // The same without a run (tests).
    void Configure(std::shared_ptr<AppData> appData, Platform::SdkServices* sdk, ConsentPages pages);

    // Consent given, now or at an earlier start (assumed for the run inside the editor).
    bool HasConsent() const noexcept { return _consent; }
    // Completes once consent is settled (State Ready), checked once per frame.
    Platform::Task<> WaitUntilSettled() const;

    Platform::AlertRequest MakeAlert() const;

protected:
    Platform::Task<> InitializeAsync() override;

private:
    // Accept or Dismiss; an alert that cannot be shown counts as a dismissal.
    Platform::Task<Platform::AlertOutcome> AskConsent();

    std::shared_ptr<AppData> _appData;
    Platform::SdkServices* _sdk = nullptr;
    ConsentPages _pages;
    bool _consent = false;
};

} // namespace Veltrane::Core
