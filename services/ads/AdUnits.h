#pragma once

#include "core/systempanels/AdResult.h"
#include "platform/async/Lifetime.h"
#include "platform/async/SingleFlight.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/reactive/Subject.h"
#include "services/ads/IAdProvider.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Platform {
class AudioSystem;
}

namespace Veltrane::Core {

// One kind of ad of the provider, with its loading: a pass makes up to `maxRetries` attempts,
// pausing 100 ms, 200 ms, 400 ms ... after each failed one.
class BaseAd {
public:
    // How long one load attempt waits for the provider's answer before it counts as failed.
    static constexpr double LoadTimeoutSeconds = 30.0;
    static constexpr double FirstPauseSeconds = 0.1;

    explicit BaseAd(int32_t maxRetries) : _maxRetries(maxRetries) {}
    virtual ~BaseAd() = default;
    BaseAd(const BaseAd&) = delete;
    BaseAd& operator=(const BaseAd&) = delete;

    virtual void Terminate() { _isLoaded = false; }
    // A loading pass. An ad ready to show is kept (no pass); a pass already running on this unit
    // is shared by every caller.
    Platform::Task<> LoadNext();
    bool IsLoaded() const noexcept { return _isLoaded; }
    const Platform::Subject<BaseAd*>& OnAdLoaded() const noexcept { return _onAdLoaded; }

protected:
    // One load attempt.
    virtual Platform::Task<bool> Load() = 0;
    // Whether an ad can be shown now, with no new pass.
    virtual bool IsReadyToShow() const { return _isLoaded; }
    template <class T>
    static void SetResult(Platform::TaskCompletionSource<T>& completion, T value) {
        completion.TrySetResult(std::move(value));
    }
    // Runs a task the unit does not wait for; it ends with the unit.
    void StartDetached(const Platform::Task<>& task) const { Life().StartTask(task); }
    virtual const Platform::Lifetime& Life() const = 0;

private:
    Platform::Task<> RunPass();

    int32_t _maxRetries;
    bool _isLoaded = false;
    Platform::Subject<BaseAd*> _onAdLoaded;
    Platform::SingleFlight<> _pass;
};

// The interstitial and rewarded units: a show ends in an AdResult when the ad closes or fails.
class FullscreenAd : public BaseAd {
public:
    FullscreenAd(std::shared_ptr<IAdProvider> provider, int32_t maxRetries, Platform::AudioSystem* audio)
        : BaseAd(maxRetries), _provider(std::move(provider)), _audio(audio) {}

    // Showed once the ad was watched (the provider reported Showed) and then closed; Closed when
    // it closed before that; Failed without an ad or when the provider fails. The global audio
    // pause is on meanwhile and back to what it was afterwards.
    Platform::Task<AdResult> ShowAsync();
    bool HasAd() const { return IsLoaded() && IsProviderReady(); }

    const Platform::Subject<FullscreenAd*>& OnLoaded() const noexcept { return _onLoaded; }
    const Platform::Subject<FullscreenAd*>& OnLoadFailed() const noexcept { return _onLoadFailed; }
    const Platform::Subject<FullscreenAd*>& OnClicked() const noexcept { return _onClicked; }
    const Platform::Subject<FullscreenAd*>& OnDisplayed() const noexcept { return _onDisplayed; }

protected:
    Platform::Task<bool> Load() override;
    bool IsReadyToShow() const override { return HasAd(); }
    const Platform::Lifetime& Life() const override { return _life; }

    virtual bool IsProviderReady() const = 0;
    virtual void ProviderLoad(IAdProvider::LoadCallback callback) = 0;
    virtual void ProviderShow(IAdProvider::ShowCallback callback) = 0;

    std::shared_ptr<IAdProvider> _provider;

private:
    struct Show;
    void OnShowReport(Show& show, AdInternalResult result);

    Platform::AudioSystem* _audio = nullptr;
    Platform::Subject<FullscreenAd*> _onLoaded;
    Platform::Subject<FullscreenAd*> _onLoadFailed;
    Platform::Subject<FullscreenAd*> _onClicked;
    Platform::Subject<FullscreenAd*> _onDisplayed;
    Platform::Lifetime _life;
};

class InterstitialAd final : public FullscreenAd {
public:
    using FullscreenAd::FullscreenAd;

protected:
    bool IsProviderReady() const override { return _provider && _provider->IsInterstitialReady(); }
    void ProviderLoad(IAdProvider::LoadCallback callback) override { _provider->LoadInterstitial(std::move(callback)); }
    void ProviderShow(IAdProvider::ShowCallback callback) override { _provider->ShowInterstitial(std::move(callback)); }
};

class RewardedAd final : public FullscreenAd {
public:
    using FullscreenAd::FullscreenAd;

protected:
    bool IsProviderReady() const override { return _provider && _provider->IsRewardedReady(); }
    void ProviderLoad(IAdProvider::LoadCallback callback) override { _provider->LoadRewarded(std::move(callback)); }
    void ProviderShow(IAdProvider::ShowCallback callback) override { _provider->ShowRewarded(std::move(callback)); }
};

// The banner: loaded once, shown and hidden on request.
class BannerAd final : public BaseAd {
public:
    // How long a show waits for the provider to report the banner's height.
    static constexpr double HeightTimeoutSeconds = 10.0;

    // `inEditor`: the editor has no banners, so every attempt fails there.
    BannerAd(std::shared_ptr<IAdProvider> provider, int32_t maxRetries, BannerPosition position, bool adaptive, bool inEditor = false);

    Platform::Task<> Show();
    void Hide();
    float GetFixedHeight() const { return _provider ? static_cast<float>(_provider->GetBannerHeight()) : 0.0f; }
    void Terminate() override;
    int32_t Height() const noexcept { return _height; }
    bool IsShown() const noexcept { return _isShown; }

    const Platform::Subject<BannerAd*>& OnBannerShowed() const noexcept { return _onShowed; }
    const Platform::Subject<BannerAd*>& OnBannerHide() const noexcept { return _onHide; }
    const Platform::Subject<BannerAd*>& OnBannerLoaded() const noexcept { return _onLoaded; }
    const Platform::Subject<BannerAd*>& OnBannerLoadFailed() const noexcept { return _onLoadFailed; }
    const Platform::Subject<BannerAd*>& OnBannerClicked() const noexcept { return _onClicked; }

protected:
    Platform::Task<bool> Load() override;
    const Platform::Lifetime& Life() const override { return _life; }

private:
    std::shared_ptr<IAdProvider> _provider;
    BannerPosition _position;
    bool _adaptive;
    bool _inEditor;
    bool _locked = false;
    std::optional<Platform::TaskCompletionSource<bool>> _token;
    int32_t _height = 0;
    bool _isShown = false;
    Platform::Subject<BannerAd*> _onShowed;
    Platform::Subject<BannerAd*> _onHide;
    Platform::Subject<BannerAd*> _onLoaded;
    Platform::Subject<BannerAd*> _onLoadFailed;
    Platform::Subject<BannerAd*> _onClicked;
    Platform::Lifetime _life;
};

} // namespace Veltrane::Core
