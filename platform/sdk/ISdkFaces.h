#pragma once

#include "platform/base/EnumInfo.h"

#include <functional>
#include <string>

namespace Platform {

// The alert's outcomes: the button, a dismissal (Escape, the back key), and the two links, which
// open their page and leave the alert up.
enum class AlertOutcome { Accept, Dismiss, Terms, Privacy };
template <>
struct EnumInfo<AlertOutcome> {
    static constexpr std::string_view Name = "AlertOutcome";
    static constexpr EnumMember<AlertOutcome> Members[] = {
        {AlertOutcome::Accept, "Accept", "accept"},
        {AlertOutcome::Dismiss, "Dismiss", "dismiss"},
        {AlertOutcome::Terms, "Terms", "terms"},
        {AlertOutcome::Privacy, "Privacy", "privacy"},
    };
};

struct AlertRequest {
    std::string title;
    // "{_tos_var}" and "{_pp_var}" mark the places of the two links.
    std::string message;
    std::string termsCaption;
    std::string privacyCaption;
    std::string termsUrl;
    std::string privacyUrl;
    std::string buttonCaption;
};

struct AdFaceRequest {
    bool rewarded = true;
    std::string unitId;
    // Seconds the ad runs before it may pay out.
    double countdown = 5.0;
};

struct AdFaceCallbacks {
    std::function<void()> displayed;
    std::function<void()> clicked;
    // The countdown ran out (rewarded ads): watched to the end.
    std::function<void()> rewarded;
    // The close button, once; after it nothing else is called.
    std::function<void()> closed;
};

struct PurchaseFaceRequest {
    std::string productId;
    std::string priceText;
};

// What the stand-ins show on a desktop with a window: a full-screen ad with a countdown, the
// purchase confirmation and the alert. Implemented above the platform (core/sdkfaces) and given
// to SdkServices::SetFaces; without it, or headless, the stand-ins answer from their script.
class ISdkFaces {
public:
    virtual ~ISdkFaces() = default;
    virtual void ShowAd(const AdFaceRequest& request, AdFaceCallbacks callbacks) = 0;
    // `answer` once: true for buy, false for cancel.
    virtual void ShowPurchase(const PurchaseFaceRequest& request, std::function<void(bool confirmed)> answer) = 0;
    // `answer` for every link opened, then once with Accept or Dismiss, when the dialog goes.
    virtual void ShowAlert(const AlertRequest& request, std::function<void(AlertOutcome)> answer) = 0;
};

} // namespace Platform
