#pragma once

#include "platform/sdk/ISdkFaces.h"

#include <string>

namespace Platform {
class Engine;
class Input;
class SpriteLibrary;
} // namespace Platform

namespace Veltrane::Core {

// The desktop faces of the SDK stand-ins, built with UiKit over everything else on screen:
//  - the ad: a full-screen panel with a countdown ("sdk.ads.countdown", 5 s) and a close button;
//    a rewarded ad pays out when the countdown ends, closing earlier gives no reward; a tap on
//    the ad is a click;
//  - the purchase: a confirm dialog with the product and its price, Buy or Cancel (Escape and
//    the close button cancel);
//  - the alert: its title and message, its two links and its button; Escape dismisses.
// A face that is destroyed before it was answered (its scene went) answers closed, cancel or
// dismiss, so the request still ends once.
class SdkFaces final : public Platform::ISdkFaces {
public:
    static constexpr int CanvasOrder = 1000;

    // The faces are made in `engine`'s scenes and drawn with `sprites`; Escape is read from
    // `input` (none when null).
    SdkFaces(Platform::Engine& engine, const Platform::Input* input, Platform::SpriteLibrary* sprites)
        : _engine(engine), _input(input), _sprites(sprites) {}

    void ShowAd(const Platform::AdFaceRequest& request, Platform::AdFaceCallbacks callbacks) override;
    void ShowPurchase(const Platform::PurchaseFaceRequest& request, std::function<void(bool confirmed)> answer) override;
    void ShowAlert(const Platform::AlertRequest& request, std::function<void(Platform::AlertOutcome)> answer) override;

    // The alert's message with its link marks replaced by the links' captions.
    static std::string AlertText(const Platform::AlertRequest& request);

private:
    Platform::Engine& _engine;
    const Platform::Input* _input;
    Platform::SpriteLibrary* _sprites;
};

} // namespace Veltrane::Core
