#pragma once

#include "platform/async/Lifetime.h"
#include "platform/sdk/AdMediation.h"
#include "services/ads/IAdProvider.h"
#include "services/sdk/MarketingConfig.h"

#include <memory>
#include <optional>

namespace Platform {
class SdkServices;
}

namespace Veltrane::Core {

class GDPRServant;

// The provider over the ad-mediation SDK (Android and iOS). Consent and the privacy metadata go
// to the SDK before it starts; its ad objects exist once it has started.
class LevelPlayProvider final : public IAdProvider {
public:
    static constexpr const char* LoadFailedRewarded = "Iron Source rewarded load failed";
    static constexpr const char* LoadFailedInterstitial = "Iron Source interstitial load failed";
    static constexpr const char* BannerLoadFailed = "Banner load failed";

    // `gdprServant`: its answer is the consent flag the SDK gets.
    LevelPlayProvider(Platform::SdkServices& sdk, std::shared_ptr<GDPRServant> gdprServant);
    ~LevelPlayProvider() override;

    void ShowInterstitial(ShowCallback callback) override;
    void ShowRewarded(ShowCallback callback) override;
    // Answers false when the SDK reports a failed start.
    void Initialize(const MarketingConfig& config, const std::string& userId, std::function<void(bool)> callback) override;
    void ShowBanner() override;
    void HideBanner() override;
    void LoadBanner(BannerPosition position, bool adaptive, std::function<void(bool)> callback) override;
    // Answers true when an ad is ready: at once when one already is, else on the SDK's loaded
    // event; false on its load-failed event.
    void LoadInterstitial(LoadCallback callback) override;
    void LoadRewarded(LoadCallback callback) override;
    int32_t GetBannerHeight() override;
    bool IsInterstitialReady() override { return _interstitialAd && _interstitialAd->IsReady(); }
    bool IsRewardedReady() override { return _rewardedVideoAd && _rewardedVideoAd->IsReady(); }
    void Dispose() override {}

private:
    // The handlers of one ad object's current load and current show, each group ending with its
    // request's answer; a new request's group replaces the old (emplace ends it first).
    struct Handlers {
        std::optional<Platform::Lifetime> load;
        std::optional<Platform::Lifetime> show;
    };
    void Load(const std::shared_ptr<Platform::AdObject>& ad, Handlers& handlers, LoadCallback callback, const char* failure);
    void Show(const std::shared_ptr<Platform::AdObject>& ad, Handlers& handlers, ShowCallback callback, bool rewarded);

    Platform::SdkServices& _sdk;
    std::shared_ptr<GDPRServant> _gdprServant;
    std::optional<MarketingConfig> _config;
    std::shared_ptr<Platform::AdObject> _rewardedVideoAd;
    std::shared_ptr<Platform::AdObject> _interstitialAd;
    std::shared_ptr<Platform::BannerObject> _bannerAd;
    Handlers _rewardedHandlers;
    Handlers _interstitialHandlers;
    std::optional<Platform::Lifetime> _startHandlers;
};

} // namespace Veltrane::Core
