/*
 * Adapts the mediation SDK's events to the callbacks of IAdProvider. Initialize subscribes to the
 * start events and creates the ad objects on success; until then loads and shows of fullscreen ads
 * answer with failure. Load and Show each put their subscriptions in a lifetime kept per ad kind,
 * and the final answer drops that lifetime. Callbacks that end a request are moved out before they
 * are called, so each is called at most once.
 */
#include "services/ads/LevelPlayProvider.h"

#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/sdk/SdkServices.h"
#include "services/sdk/GDPRServant.h"

#include <utility>

namespace Veltrane::Core {

LevelPlayProvider::LevelPlayProvider(Platform::SdkServices& sdk, std::shared_ptr<GDPRServant> gdprServant)
    : _sdk(sdk), _gdprServant(std::move(gdprServant)) {}

// The handlers hold this object or references to its members, so the subscriptions end before any
// member is destroyed.
LevelPlayProvider::~LevelPlayProvider() {
    _startHandlers.reset();
    _rewardedHandlers.load.reset();
    _rewardedHandlers.show.reset();
    _interstitialHandlers.load.reset();
    _interstitialHandlers.show.reset();
}

void LevelPlayProvider::Initialize(const MarketingConfig& config, const std::string& userId, std::function<void(bool)> callback) {
    // Kept as a member because the success handler reads the unit ids after this call has
    // returned.
    _config = config;
    Platform::AdMediation& ads = _sdk.Ads();
    // Without a consent service, consent is reported as not given. Consent and metadata are set
    // before Start, so they are in place when the SDK begins.
    ads.SetConsent(_gdprServant && _gdprServant->HasConsent());
    ads.SetMetaData("do_not_sell", "true");
    ads.SetMetaData("is_child_directed", "true");
    // The handlers go with the first answer; nothing they hold is touched after that.
    auto answer = std::make_shared<std::function<void(bool)>>(std::move(callback));
    // Replaces the lifetime of an earlier attempt, whose handlers go with it. A late SDK answer
    // thus reaches only the newest callback.
    _startHandlers.emplace();
    ads.OnStartSucceeded().Subscribe(*_startHandlers, [this, answer](Platform::Unit) {
        std::function<void(bool)> once = std::exchange(*answer, nullptr);
        _startHandlers.reset();
        // The ad objects must exist before the callback hears true, since the ad service builds
        // its units and starts loading on that answer.
        _rewardedVideoAd = _sdk.Ads().CreateAd(Platform::AdFormat::Rewarded, _config->RewardedVideoAdUnitId);
        _interstitialAd = _sdk.Ads().CreateAd(Platform::AdFormat::Interstitial, _config->InterstitalAdUnitId);
        _bannerAd = _sdk.Ads().CreateBanner(_config->BannerAdUnitId);
        if (once) {
            once(true);
        }
    });
    ads.OnStartFailed().Subscribe(*_startHandlers, [this, answer](const Platform::AdError& error) {
        std::function<void(bool)> once = std::exchange(*answer, nullptr);
        _startHandlers.reset();
        Platform::Log::Info("[LevelPlaySample] Received SdkInitializationFailedEvent with Error: " + error.message);
        if (once) {
            once(false);
        }
    });
    const bool ios = _sdk.Platform() == Platform::RuntimePlatform::Ios;
    // On other platforms the SDK is not started and no answer comes; AdProviderExtensions::Init
    // then ends the wait with its timeout.
    if (ios || _sdk.Platform() == Platform::RuntimePlatform::Android) {
        ads.Start(ios ? config.LevelPlayAppKeyIOS : config.LevelPlayAppKeyAndroid, userId);
    }
}

void LevelPlayProvider::LoadRewarded(LoadCallback callback) {
    Load(_rewardedVideoAd, _rewardedHandlers, std::move(callback), LoadFailedRewarded);
}

void LevelPlayProvider::LoadInterstitial(LoadCallback callback) {
    Load(_interstitialAd, _interstitialHandlers, std::move(callback), LoadFailedInterstitial);
}

void LevelPlayProvider::Load(const std::shared_ptr<Platform::AdObject>& ad, Handlers& handlers, LoadCallback callback,
                             const char* failure) {
    if (!ad) {
        if (callback) {
            callback(false, {});
        }
        return;
    }
    // An ad that is already loaded is reported at once, with no new request to the SDK.
    if (ad->IsReady()) {
        if (callback) {
            callback(true, {});
        }
        return;
    }
    auto answer = std::make_shared<LoadCallback>(std::move(callback));
    // Whichever event comes first takes the callback and drops both subscriptions. The callback is
    // moved to a local before the reset, because the reset ends the subscriptions that hold this
    // function. It runs last, so it may start another load at once.
    auto reply = [answer, &handlers](bool loaded) {
        LoadCallback once = std::exchange(*answer, nullptr);
        handlers.load.reset();
        if (once) {
            once(loaded, {});
        }
    };
    // A new load replaces the handlers of one still waiting, whose callback is then not called;
    // the unit's own load timeout covers that.
    handlers.load.emplace();
    try {
        ad->OnLoaded().Subscribe(*handlers.load, [reply](const Platform::AdInfo&) { reply(true); });
        ad->OnLoadFailed().Subscribe(*handlers.load, [reply](const Platform::AdError&) { reply(false); });
        ad->Load();
    } catch (...) {
        // The callback hears false before the exception leaves. If an event has already answered,
        // the callback is empty and this does nothing more. FullscreenAd::Load catches the
        // exception and counts the attempt as failed.
        reply(false);
        throw Platform::InvalidOperationException(failure);
    }
}

void LevelPlayProvider::ShowRewarded(ShowCallback callback) { Show(_rewardedVideoAd, _rewardedHandlers, std::move(callback), true); }

void LevelPlayProvider::ShowInterstitial(ShowCallback callback) {
    Show(_interstitialAd, _interstitialHandlers, std::move(callback), false);
}

void LevelPlayProvider::Show(const std::shared_ptr<Platform::AdObject>& ad, Handlers& handlers, ShowCallback callback, bool rewarded) {
    if (!ad) {
        if (callback) {
            callback(AdInternalResult::Failed, {});
        }
        return;
    }
    // Each show has its own handlers; they go when it fails or closes, or when the next show starts.
    handlers.show.emplace();
    auto answer = std::make_shared<ShowCallback>(std::move(callback));
    // For reports in the middle of a show: the callback stays in place, as a click or a closing
    // may follow. Once the show has ended it is empty and nothing is passed on.
    auto report = [answer](AdInternalResult result, const std::string& text) {
        if (*answer) {
            (*answer)(result, text);
        }
    };
    // For the report that ends the show. It takes the callback and drops the subscriptions first,
    // so a second closing or failure event is not reported and the callback may start a new load
    // or show.
    auto end = [answer, &handlers](AdInternalResult result, const std::string& text) {
        ShowCallback last = std::exchange(*answer, nullptr);
        handlers.show.reset();
        if (last) {
            last(result, text);
        }
    };
    Platform::Lifetime& show = *handlers.show;
    // A load failure during the show ends it too, so the waiting caller is not left without a
    // result.
    ad->OnLoadFailed().Subscribe(show, [end](const Platform::AdError& error) { end(AdInternalResult::Failed, error.message); });
    ad->OnDisplayFailed().Subscribe(show, [end](const Platform::AdError& error) { end(AdInternalResult::Failed, error.message); });
    ad->OnClosed().Subscribe(show, [end](const Platform::AdInfo&) { end(AdInternalResult::Closed, {}); });
    // A rewarded ad counts as watched only when the SDK pays out, not when it appears.
    if (rewarded) {
        // A rewarded ad closed without a payout reports only Closed, which the unit turns into
        // AdResult::Closed. With the payout first, the same closing gives AdResult::Showed.
        ad->OnRewarded().Subscribe(show, [report](const Platform::AdInfo& info) { report(AdInternalResult::Showed, info.placement); });
    } else {
        ad->OnDisplayed().Subscribe(show, [report](const Platform::AdInfo&) { report(AdInternalResult::Showed, {}); });
    }
    ad->OnClicked().Subscribe(show, [report, rewarded](const Platform::AdInfo& info) {
        report(AdInternalResult::Clicked, rewarded ? info.placement : std::string());
    });
    // Comes after the subscriptions, so that an event raised during this call is heard.
    ad->Show();
}

void LevelPlayProvider::LoadBanner(BannerPosition, bool, std::function<void(bool)> callback) {
    if (!callback) {
        return;
    }
    try {
        // No SDK load is awaited: the answer is true at once, and position and adaptive size are
        // not used. An exception here can only come from the callback, which is then called again
        // with false.
        callback(true);
    } catch (...) {
        callback(false);
        throw Platform::InvalidOperationException(BannerLoadFailed);
    }
}

void LevelPlayProvider::ShowBanner() {
    // The banner object exists only after a successful start; before that, showing and hiding do
    // nothing.
    if (_bannerAd) {
        _bannerAd->Show();
    }
}

void LevelPlayProvider::HideBanner() {
    if (_bannerAd) {
        _bannerAd->Hide();
    }
}

// This is the SDK's standard height, not a measure of the banner on screen. BannerAd::Show waits
// until it is not zero.
int32_t LevelPlayProvider::GetBannerHeight() { return _sdk.Ads().StandardBannerHeight(); }

} // namespace Veltrane::Core
