#pragma once

#include "platform/async/Lifetime.h"
#include "platform/reactive/Subject.h"
#include "platform/reactive/Unit.h"
#include "platform/sdk/SdkContext.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {

enum class AdFormat { Rewarded, Interstitial, Banner };

struct AdInfo {
    std::string unitId;
    std::string placement;
};

struct AdError {
    int code = 0;
    std::string message;
};

class AdMediation;

// A rewarded or interstitial ad object of the mediation stand-in. Each Load answers once with
// loaded or load-failed; Show answers with displayed, then (rewarded, watched to the end) rewarded,
// maybe clicked, then closed; or with display-failed alone. Events arrive on the main thread in
// a later frame; an object that is gone hears nothing.
class AdObject : public std::enable_shared_from_this<AdObject> {
public:
    AdObject(SdkContext& context, AdFormat format, std::string unitId);

    AdFormat Format() const noexcept { return _format; }
    const std::string& UnitId() const noexcept { return _unitId; }
    void Load();
    bool IsReady() const noexcept { return _ready; }
    void Show(const std::string& placement = {});

    Subject<AdInfo>& OnLoaded() { return _loaded; }
    Subject<AdError>& OnLoadFailed() { return _loadFailed; }
    Subject<AdInfo>& OnDisplayed() { return _displayed; }
    Subject<AdInfo>& OnRewarded() { return _rewarded; }
    Subject<AdInfo>& OnClicked() { return _clicked; }
    Subject<AdInfo>& OnClosed() { return _closed; }
    Subject<AdError>& OnDisplayFailed() { return _displayFailed; }

    // Codes of the load-failed and display-failed events.
    static constexpr int NoFillCode = 509;
    static constexpr int LoadErrorCode = 510;
    static constexpr int NotReadyCode = 5001;
    static constexpr int DisplayErrorCode = 5002;

private:
    std::string Kind() const;
    void Answer(double delay, std::string event, std::function<void(AdObject&)> publish);
    void ShowThroughFace(ISdkFaces& faces, AdInfo info);

    SdkContext& _context;
    AdFormat _format;
    std::string _unitId;
    bool _ready = false;
    Subject<AdInfo> _loaded;
    Subject<AdError> _loadFailed;
    Subject<AdInfo> _displayed;
    Subject<AdInfo> _rewarded;
    Subject<AdInfo> _clicked;
    Subject<AdInfo> _closed;
    Subject<AdError> _displayFailed;
};

// The banner object: show and hide only (it displays on load).
class BannerObject {
public:
    BannerObject(SdkContext& context, std::string unitId) : _context(context), _unitId(std::move(unitId)) {}
    void Show();
    void Hide();
    bool IsShown() const noexcept { return _shown; }

private:
    SdkContext& _context;
    std::string _unitId;
    bool _shown = false;
};

// The ad-mediation stand-in: start with an app key and a user id, the consent flag, metadata,
// and the ad objects. Start answers once with start-succeeded or start-failed (scripted:
// "sdk.ads.start" = started | failed | hang).
class AdMediation {
public:
    explicit AdMediation(SdkContext& context) : _context(context) {}

    void Start(const std::string& appKey, const std::string& userId, const std::vector<AdFormat>& formats = {});
    bool IsStarted() const noexcept { return _started; }
    Subject<Unit>& OnStartSucceeded() { return _startSucceeded; }
    Subject<AdError>& OnStartFailed() { return _startFailed; }

    void SetConsent(bool consent);
    bool Consent() const noexcept { return _consent; }
    void SetMetaData(const std::string& key, const std::string& value);

    std::shared_ptr<AdObject> CreateAd(AdFormat format, const std::string& unitId);
    std::shared_ptr<BannerObject> CreateBanner(const std::string& unitId);
    int StandardBannerHeight() const noexcept { return 50; }

    static std::string FormatName(AdFormat format);

private:
    SdkContext& _context;
    bool _started = false;
    bool _consent = false;
    Subject<Unit> _startSucceeded;
    Subject<AdError> _startFailed;
    Lifetime _life;
};

} // namespace Platform
