#pragma once

#include "platform/async/Lifetime.h"
#include "platform/sdk/SdkContext.h"

#include <functional>
#include <memory>

namespace Platform {

// The social SDK stand-in: Init answers its callback once (scripted "sdk.social.init" =
// ok | fail | hang); activation and the auto-log and advertiser-id switches are recorded.
class Social {
public:
    explicit Social(SdkContext& context) : _context(context) {}

    bool IsInitialized() const noexcept { return _initialized; }
    void Init(std::function<void()> onInitComplete);
    void ActivateApp();
    void SetAutoLogAppEventsEnabled(bool enabled);
    void SetAdvertiserIdCollectionEnabled(bool enabled);
    bool AutoLogAppEvents() const noexcept { return _autoLog; }
    bool AdvertiserIdCollection() const noexcept { return _advertiserId; }

private:
    SdkContext& _context;
    bool _initialized = false;
    bool _autoLog = false;
    bool _advertiserId = false;
    Lifetime _life;
};

} // namespace Platform
