/*
 * Drives the ads from start-up to each show. InitializeAsync picks a provider and leaves the rest
 * to a background task, which waits for its conditions, retries the provider's start and then
 * builds the ad units. The provider state turns Ready only at the end of that task, and both
 * public show methods test it before they touch a unit. Both then go through ShowAdAsync, which
 * checks the connection and keeps the count of running shows.
 */
#include "services/ads/AdServant.h"

#include "platform/async/AsyncExceptions.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/Waits.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/sdk/SdkServices.h"
#include "services/ads/EmptyAdProvider.h"
#include "services/ads/LevelPlayProvider.h"
#include "services/analytics/AdEvents.h"

#include <algorithm>

namespace Veltrane::Core {

// The callback holds its own copy of the completion source, so an answer that comes after the
// timeout still has something to complete. Only a timeout becomes false here; other exceptions go
// on to the caller.
Platform::Task<bool> AdProviderExtensions::Init(IAdProvider& provider, const MarketingConfig& config, const std::string& userId) {
    Platform::TaskCompletionSource<bool> started;
    provider.Initialize(config, userId, [started](bool ok) mutable { started.TrySetResult(ok); });
    try {
        co_return co_await started.GetTask().WithTimeout(InitTimeoutSeconds, Platform::Clock::Unscaled);
    } catch (const Platform::TimeoutException&) {
        Platform::Log::Debug("The ad provider did not answer its start in time.");
    }
    co_return false;
}

void AdServant::Construct(std::shared_ptr<UserInfo> userInfo, std::shared_ptr<MarketingConfig> marketingConfig,
                          std::shared_ptr<InternetConnectionServant> networkServant, std::shared_ptr<AnalyticsServant> analyticsServant,
                          std::shared_ptr<GDPRServant> gdprServant, std::optional<ApplicationLifecycle*> applicationLifecycle,
                          Platform::SdkServices* sdk, Platform::AudioSystem* audio) {
    _userInfo = std::move(userInfo);
    _marketingConfig = std::move(marketingConfig);
    _networkServant = std::move(networkServant);
    _analytics = std::move(analyticsServant);
    _gdprServant = std::move(gdprServant);
    // No tracker is the same as a null one, and ShowAdAsync tests for null before each use.
    _applicationLifecycle = applicationLifecycle.value_or(nullptr);
    _sdk = sdk;
    _audio = audio;
}

bool AdServant::InEditor() const { return _sdk != nullptr && _sdk->Platform() == Platform::RuntimePlatform::Editor; }

// A provider set earlier through UseProvider is kept. The task ends without waiting for the
// network, consent or the SDK, so its completion does not mean that ads can be shown;
// CurrentProviderState tells that.
Platform::Task<> AdServant::InitializeAsync() {
    if (!_provider) {
        const bool mobile = _sdk != nullptr &&
                            (_sdk->Platform() == Platform::RuntimePlatform::Android || _sdk->Platform() == Platform::RuntimePlatform::Ios);
        if (mobile) {
            _provider = std::make_shared<LevelPlayProvider>(*_sdk, _gdprServant);
        } else {
            _provider = std::make_shared<EmptyAdProvider>();
        }
    }
    _life.StartTask(DelayedInitialize());
    co_return;
}

Platform::Task<> AdServant::DelayedInitialize() {
    try {
        // Both conditions are polled once a second. Without a network service the game counts as
        // connected, but consent has no such default: its service must exist and be Ready.
        while (!IsConnected() || !_gdprServant || _gdprServant->State() != ServantState::Ready) {
            co_await Platform::Delay(ConditionCheckSeconds, Platform::Clock::Unscaled);
        }
        const MarketingConfig config = _marketingConfig ? *_marketingConfig : MarketingConfig{};
        const std::string userId = _userInfo ? _userInfo->Id() : std::string();
        // A start that fails or goes unanswered is tried again with a back-off: an SDK that
        // answers late (its answer reaches the latest attempt) still brings the ads.
        double pause = FirstStartRetryDelay;
        int attempts = 1;
        // The pauses run 2, 4, 8, 16, 32 and then 60 seconds, since doubling 32 gives 64 and the
        // cap cuts it. An unanswered attempt adds its own 30-second timeout before the pause. Only
        // the first failure is logged as a warning, so a long offline spell does not fill the log.
        while (!co_await AdProviderExtensions::Init(*_provider, config, userId)) {
            if (attempts == 1) {
                Platform::Log::Warning("The ad provider did not start; it is tried again.");
            }
            co_await Platform::Delay(pause, Platform::Clock::Unscaled);
            pause = std::min(pause * 2, LongestStartRetryDelay);
            ++attempts;
        }
        const int32_t retries = config.MaxInitRetries;
        _bannerAd = std::make_unique<BannerAd>(_provider, retries, BannerPosition::Bottom, false, InEditor());
        _interstitialAd = std::make_unique<InterstitialAd>(_provider, retries, _audio);
        _rewardedAd = std::make_unique<RewardedAd>(_provider, retries, _audio);
        // The loads run on their own and are not awaited. A show requested before its unit has
        // loaded therefore gets Failed from the unit.
        for (BaseAd* unit : std::initializer_list<BaseAd*>{_bannerAd.get(), _interstitialAd.get(), _rewardedAd.get()}) {
            if (!unit->IsLoaded()) {
                _life.StartTask(unit->LoadNext());
            }
        }
        // Set after the units exist, because the show methods use them without a null check.
        _currentProviderState = ProviderState::Ready;
    } catch (const Platform::OperationCanceledException&) {
        // Cancellation passes through so that it is not logged as a failed start. Any other
        // exception leaves the state short of Ready, and show requests keep answering Failed.
        throw;
    } catch (...) {
        Platform::Log::Error("[AdServant] The ads could not start: " + Platform::Describe(std::current_exception()));
    }
}

void AdServant::Send(const AnalyticsEvent& event) const {
    if (_analytics) {
        _analytics->SendEvent(event);
    }
}

Platform::Task<AdResult> AdServant::TryShowRewardedAdAsync(std::string source) {
    if (_currentProviderState != ProviderState::Ready) {
        co_return AdResult::Failed;
    }
    Send(RequestRewardAdEvent(source));
    AdResult result = AdResult::Showed;
    // With the debug skip on, the request counts as Showed without reaching the unit, the
    // connection check or the lifecycle tracker.
    if (!_skipAd) {
        result = co_await ShowAdAsync([this] { return _rewardedAd->ShowAsync(); });
    }
    Send(RewardAdShowedEvent(source));
    co_return result;
}

Platform::Task<AdResult> AdServant::TryShowInterAdAsync(std::string source) {
    if (_currentProviderState != ProviderState::Ready) {
        co_return AdResult::Failed;
    }
    Send(RequestInterstitialAdEvent(source));
    const AdResult result = co_await ShowAdAsync([this] { return _interstitialAd->ShowAsync(); });
    Send(InterstitialAdShowedEvent(source));
    co_return result;
}

// Takes a function rather than a started task, so that nothing is shown before the connection
// check has passed.
Platform::Task<AdResult> AdServant::ShowAdAsync(std::function<Platform::Task<AdResult>()> show) {
    if (!IsConnected()) {
        co_return AdResult::NoInternet;
    }
    // Shows may overlap: with two running the count goes 1, 2, 1, 0, and the tracker comes back on
    // only at 0.
    ++_showsInProgress;
    if (_applicationLifecycle != nullptr) {
        _applicationLifecycle->SetTemporaryDisableState(true);
    }
    AdResult result = AdResult::Failed;
    try {
        result = co_await show();
    } catch (...) {
        // The count must also drop when the show throws or is cancelled, or the tracker would stay
        // off for good.
        --_showsInProgress;
        if (_applicationLifecycle != nullptr && _showsInProgress == 0) {
            _applicationLifecycle->SetTemporaryDisableState(false);
        }
        throw;
    }
    --_showsInProgress;
    if (_applicationLifecycle != nullptr && _showsInProgress == 0) {
        _applicationLifecycle->SetTemporaryDisableState(false);
    }
    co_return result;
}

} // namespace Veltrane::Core
