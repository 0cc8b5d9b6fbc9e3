/*
 * Carries deployment values from the settings into the SDK configurations and the consent pages.
 * Define must register the setting names with their defaults, and Apply then overwrites the
 * authored keys with those that were filled in.
 */
#include "services/sdk/SdkKeys.h"

#include "platform/base/LogService.h"
#include "platform/io/Settings.h"
#include "services/sdk/MarketingConfig.h"
#include "services/sdk/SDKConfig.h"

namespace Veltrane::Core {

namespace {
void Take(const Platform::Settings& settings, Platform::LogService* log, const char* key, std::string& target) {
    std::string value = settings.GetString(key);
    if (value.empty()) {
        return;
    }
    if (log != nullptr) {
        // Registered before the value is moved into the target; after the move there would be
        // nothing left to register.
        log->AddSecret(value);
    }
    target = std::move(value);
}
} // namespace

void SdkKeys::Define(Platform::Settings& settings) {
    for (const char* key : {AdsAndroidKey, AdsIosKey, AttributionKey, AnalyticsKey}) {
        settings.Define(key, std::string());
    }
    const ConsentPages pages;
    settings.Define(TermsUrlKey, pages.termsUrl);
    settings.Define(PrivacyUrlKey, pages.privacyUrl);
}

void SdkKeys::Apply(const Platform::Settings& settings, Platform::LogService* log, MarketingConfig& marketing, SDKConfig& sdk) {
    Take(settings, log, AdsAndroidKey, marketing.LevelPlayAppKeyAndroid);
    Take(settings, log, AdsIosKey, marketing.LevelPlayAppKeyIOS);
    Take(settings, log, AttributionKey, marketing.TenjinKey);
    // The key sits behind an accessor, so Take works on a copy that starts as the authored key; an
    // empty setting therefore writes the same key back.
    std::string analytics = sdk.AppMetricaApiKey();
    Take(settings, log, AnalyticsKey, analytics);
    sdk.SetAppMetricaApiKey(std::move(analytics));
}

ConsentPages ConsentPages::From(const Platform::Settings* settings) {
    ConsentPages pages;
    if (settings != nullptr) {
        pages.termsUrl = settings->GetString(SdkKeys::TermsUrlKey, pages.termsUrl);
        pages.privacyUrl = settings->GetString(SdkKeys::PrivacyUrlKey, pages.privacyUrl);
    }
    return pages;
}

} // namespace Veltrane::Core
