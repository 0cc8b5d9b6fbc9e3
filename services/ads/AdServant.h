#pragma once

#include "core/app/ApplicationLifecycle.h"
#include "core/data/DataServant.h"
#include "core/startup/Servant.h"
#include "core/startup/UserInfo.h"
#include "core/systempanels/AdResult.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "services/ads/AdUnits.h"
#include "services/ads/IAdProvider.h"
#include "services/analytics/AnalyticsServant.h"
#include "services/connectivity/InternetConnectionServant.h"
#include "services/sdk/GDPRServant.h"
#include "services/sdk/MarketingConfig.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Platform {
class AudioSystem;
class SdkServices;
} // namespace Platform

namespace Veltrane::Core {

// Turns the provider's callback start into an awaitable answer, bounded so that a provider that
// never answers does not hold the ads for ever (the ad service starts it again).
struct AdProviderExtensions {
    static constexpr double InitTimeoutSeconds = 30.0;
    static Platform::Task<bool> Init(IAdProvider& provider, const MarketingConfig& config, const std::string& userId);
};

// The game's ad service: once online and with consent settled it starts the provider and its
// three units, then shows rewarded and interstitial ads on request, reporting each request and
// outcome to analytics and keeping the lifecycle tracker quiet while an ad is up.
class AdServant final : public Servant {
public:
    MG_SERVANT(AdServant, "Veltrane.Core");
    using DependsOn = Platform::TypeList<UserInfo, DataServant>;

    enum class ProviderState : int { Disabled = 0, WaitingForNetwork = 1, Initializing = 2, Ready = 3 };

    static constexpr double ConditionCheckSeconds = 1.0;
    // A start that failed or went unanswered is tried again after these pauses, doubling.
    static constexpr double FirstStartRetryDelay = 2.0;
    static constexpr double LongestStartRetryDelay = 60.0;

    void Construct(std::shared_ptr<UserInfo> userInfo, std::shared_ptr<MarketingConfig> marketingConfig,
                   std::shared_ptr<InternetConnectionServant> networkServant, std::shared_ptr<AnalyticsServant> analyticsServant,
                   std::shared_ptr<GDPRServant> gdprServant, std::optional<ApplicationLifecycle*> applicationLifecycle,
                   Platform::SdkServices* sdk, Platform::AudioSystem* audio);
    // Tests: the provider to use instead of the platform's.
    void UseProvider(std::shared_ptr<IAdProvider> provider) { _provider = std::move(provider); }

    Platform::Task<AdResult> TryShowRewardedAdAsync(std::string source);
    Platform::Task<AdResult> TryShowInterAdAsync(std::string source);
    void SetDebugSkipAd(bool state) noexcept { _skipAd = state; }
    bool IsDebugSkipAd() const noexcept { return _skipAd; }

    BannerAd* GetBannerAd() const noexcept { return _bannerAd.get(); }
    InterstitialAd* GetInterstitialAd() const noexcept { return _interstitialAd.get(); }
    RewardedAd* GetRewardedAd() const noexcept { return _rewardedAd.get(); }
    ProviderState CurrentProviderState() const noexcept { return _currentProviderState; }
    IAdProvider* Provider() const noexcept { return _provider.get(); }

protected:
    Platform::Task<> InitializeAsync() override;

private:
    Platform::Task<> DelayedInitialize();
    Platform::Task<AdResult> ShowAdAsync(std::function<Platform::Task<AdResult>()> show);
    bool IsConnected() const { return !_networkServant || _networkServant->IsConnected().Value(); }
    void Send(const AnalyticsEvent& event) const;
    bool InEditor() const;

    std::shared_ptr<UserInfo> _userInfo;
    std::shared_ptr<MarketingConfig> _marketingConfig;
    std::shared_ptr<InternetConnectionServant> _networkServant;
    std::shared_ptr<AnalyticsServant> _analytics;
    std::shared_ptr<GDPRServant> _gdprServant;
    ApplicationLifecycle* _applicationLifecycle = nullptr;
    Platform::SdkServices* _sdk = nullptr;
    Platform::AudioSystem* _audio = nullptr;
    std::shared_ptr<IAdProvider> _provider;
    std::unique_ptr<BannerAd> _bannerAd;
    std::unique_ptr<InterstitialAd> _interstitialAd;
    std::unique_ptr<RewardedAd> _rewardedAd;
    ProviderState _currentProviderState = ProviderState::Disabled;
    bool _skipAd = false;
    // Shows in progress: the lifecycle tracker stays off until the last one has ended.
    int _showsInProgress = 0;
    Platform::Lifetime _life;
};

} // namespace Veltrane::Core
