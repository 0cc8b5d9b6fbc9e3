#pragma once

#include "platform/base/EnumInfo.h"
#include "platform/reactive/Subject.h"
#include "platform/reactive/Unit.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Veltrane::Core {

class MarketingConfig;

// What a provider reports during one show.
enum class AdInternalResult : int { None = 0, Showed = 1, Clicked = 2, Failed = 3, Closed = 4 };
MG_ENUM(AdInternalResult, None, Showed, Clicked, Failed, Closed);

enum class BannerPosition : int { Bottom = 0, Top = 1 };
MG_ENUM(BannerPosition, Bottom, Top);

// The ad service and its units reach the ads only through this. Callbacks come on the main
// thread; a show's callback may be called several times (shown, clicked, then closed or failed).
class IAdProvider {
public:
    // The text is an error or a placement name; the units do not read it.
    using ShowCallback = std::function<void(AdInternalResult result, const std::string& text)>;
    using LoadCallback = std::function<void(bool loaded, const std::string& text)>;

    virtual ~IAdProvider() = default;

    Platform::Subject<Platform::Unit>& OnBannerLoaded() noexcept { return _bannerLoaded; }
    Platform::Subject<int32_t>& OnBannerLoadFailed() noexcept { return _bannerLoadFailed; }
    Platform::Subject<Platform::Unit>& OnBannerClicked() noexcept { return _bannerClicked; }

    virtual void ShowInterstitial(ShowCallback callback) = 0;
    virtual void ShowRewarded(ShowCallback callback) = 0;
    // `callback` (true: ads can be loaded) is called at most once.
    virtual void Initialize(const MarketingConfig& config, const std::string& userId, std::function<void(bool)> callback) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void LoadBanner(BannerPosition position, bool adaptive, std::function<void(bool)> callback) = 0;
    virtual void LoadInterstitial(LoadCallback callback) = 0;
    virtual void LoadRewarded(LoadCallback callback) = 0;
    virtual int32_t GetBannerHeight() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual bool IsRewardedReady() = 0;
    virtual void Dispose() = 0;

private:
    Platform::Subject<Platform::Unit> _bannerLoaded;
    Platform::Subject<int32_t> _bannerLoadFailed;
    Platform::Subject<Platform::Unit> _bannerClicked;
};

} // namespace Veltrane::Core
