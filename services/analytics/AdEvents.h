/*
 * Defines the analytics events for asking for and showing an ad, one request and show pair for
 * interstitials and one for rewarded ads. Each constructor takes its source by value and moves it
 * into the parameter list, so an event is complete once it is built and needs no further call
 * before it is sent.
 */
#pragma once

#include "services/analytics/AnalyticsEvent.h"

#include <string>

namespace Veltrane::Core {

// The ad service's four events; each carries where the ad was asked for ("source").
class RequestInterstitialAdEvent final : public AnalyticsEvent {
public:
    // The last argument is the event's reported name.
    MG_ANALYTICS_EVENT(RequestInterstitialAdEvent, "Veltrane.Core", "request_interstitial_ad");
    explicit RequestInterstitialAdEvent(std::string source) { AddParam("source", std::move(source)); }
};

class InterstitialAdShowedEvent final : public AnalyticsEvent {
public:
    MG_ANALYTICS_EVENT(InterstitialAdShowedEvent, "Veltrane.Core", "show_interstitial_ad");
    explicit InterstitialAdShowedEvent(std::string source) { AddParam("source", std::move(source)); }
};

class RequestRewardAdEvent final : public AnalyticsEvent {
public:
    MG_ANALYTICS_EVENT(RequestRewardAdEvent, "Veltrane.Core", "request_rewarded_ad");
    explicit RequestRewardAdEvent(std::string source) { AddParam("source", std::move(source)); }
};

class RewardAdShowedEvent final : public AnalyticsEvent {
public:
    MG_ANALYTICS_EVENT(RewardAdShowedEvent, "Veltrane.Core", "show_rewarded_ad");
    explicit RewardAdShowedEvent(std::string source) { AddParam("source", std::move(source)); }
};

} // namespace Veltrane::Core
