#pragma once

#include <string>

namespace Platform {
class LogService;
class Settings;
} // namespace Platform

namespace Veltrane::Core {

class MarketingConfig;
class SDKConfig;

// The deployment's SDK keys and the consent pages, from settings. The keys are secrets: they
// replace the authored placeholders and are registered with `log`, which then never writes them.
struct SdkKeys {
    static constexpr const char* AdsAndroidKey = "sdk.key.ads_android";
    static constexpr const char* AdsIosKey = "sdk.key.ads_ios";
    static constexpr const char* AttributionKey = "sdk.key.attribution";
    static constexpr const char* AnalyticsKey = "sdk.key.analytics";
    static constexpr const char* TermsUrlKey = "consent.terms_url";
    static constexpr const char* PrivacyUrlKey = "consent.privacy_url";

    static void Define(Platform::Settings& settings);
    // A key setting left empty keeps the authored value.
    static void Apply(const Platform::Settings& settings, Platform::LogService* log, MarketingConfig& marketing, SDKConfig& sdk);
};

// The two pages the consent alert links to.
struct ConsentPages {
    std::string termsUrl = "https://mossgate.example/terms";
    std::string privacyUrl = "https://mossgate.example/privacy";
    static ConsentPages From(const Platform::Settings* settings);
};

} // namespace Veltrane::Core
