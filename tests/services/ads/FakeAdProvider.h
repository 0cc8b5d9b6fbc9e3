#pragma once

// A provider that the test answers by hand: loads answer from a queue (empty: never), and each
// show's callback is kept for the test to report through.

#include "services/ads/IAdProvider.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace AdTests {

using namespace Veltrane::Core;

struct FakeAdProvider final : IAdProvider {
    void ShowInterstitial(ShowCallback callback) override { Shown(std::move(callback)); }
    void ShowRewarded(ShowCallback callback) override { Shown(std::move(callback)); }
    void Initialize(const MarketingConfig&, const std::string&, std::function<void(bool)> callback) override {
        ++initializeCalls;
        startCallback = callback;
        if (startAnswer) {
            callback(*startAnswer);
        }
    }
    void ShowBanner() override {}
    void HideBanner() override {}
    void LoadBanner(BannerPosition, bool, std::function<void(bool)> callback) override { callback(true); }
    void LoadInterstitial(LoadCallback callback) override { Loaded(std::move(callback)); }
    void LoadRewarded(LoadCallback callback) override { Loaded(std::move(callback)); }
    int32_t GetBannerHeight() override { return 50; }
    bool IsInterstitialReady() override { return ready; }
    bool IsRewardedReady() override { return ready; }
    void Dispose() override {}

    void Loaded(LoadCallback callback) {
        loadTimes.push_back(now ? now() : 0.0);
        if (loadAnswers.empty()) {
            return; // never answers
        }
        const bool ok = loadAnswers.front();
        loadAnswers.pop_front();
        ready = ok;
        callback(ok, {});
    }
    void Shown(ShowCallback callback) {
        ++showCalls;
        show = std::move(callback);
        ready = false;
        for (AdInternalResult result : reportsAtShow) {
            show(result, {});
        }
    }
    void Report(AdInternalResult result) { show(result, {}); }

    std::optional<bool> startAnswer = true;
    int initializeCalls = 0;
    // The latest start's callback (a late answer of the SDK reaches it).
    std::function<void(bool)> startCallback;
    std::deque<bool> loadAnswers;
    std::vector<double> loadTimes;
    std::function<double()> now;
    bool ready = false;
    int showCalls = 0;
    ShowCallback show;
    std::vector<AdInternalResult> reportsAtShow;
};

} // namespace AdTests
