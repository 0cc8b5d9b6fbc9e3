#pragma once

#include "services/ads/IAdProvider.h"

namespace Veltrane::Core {

// The provider of the desktop and the editor: every request is answered at once and succeeds.
// A show reports Showed and then Closed, so an interstitial show completes too.
class EmptyAdProvider final : public IAdProvider {
public:
    static constexpr const char* StubId = "stub_id";
    static constexpr int32_t BannerHeight = 50;

    std::string BannerAdId = StubId;
    std::string InterAdId = StubId;
    std::string RewardedAdId = StubId;

    void ShowInterstitial(ShowCallback callback) override { Show(callback); }
    void ShowRewarded(ShowCallback callback) override { Show(callback); }
    void Initialize(const MarketingConfig&, const std::string&, std::function<void(bool)> callback) override {
        if (callback) {
            callback(true);
        }
    }
    void ShowBanner() override;
    void HideBanner() override;
    void LoadBanner(BannerPosition, bool, std::function<void(bool)> callback) override;
    void LoadInterstitial(LoadCallback callback) override { Load(callback); }
    void LoadRewarded(LoadCallback callback) override { Load(callback); }
    int32_t GetBannerHeight() override { return BannerHeight; }
    bool IsInterstitialReady() override { return true; }
    bool IsRewardedReady() override { return true; }
    void Dispose() override {}
    void ShowMediationDebugger() {}

private:
    static void Show(const ShowCallback& callback);
    static void Load(const LoadCallback& callback);
};

} // namespace Veltrane::Core
