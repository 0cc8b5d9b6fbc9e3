/*
 * Links the game's events to the attribution SDK. InitializeAsync obtains the SDK instance for the
 * configured key, connects it and subscribes to focus, network and AppData changes; the handlers
 * then connect again or send an event. Everything after that rests on _tenjin, which stays null
 * when the key or the SDK is absent, and the senders then do nothing.
 */
#include "services/sdk/TenjinServant.h"

#include "platform/base/Log.h"
#include "platform/base/Numbers.h"
#include "platform/sdk/SdkServices.h"

namespace Veltrane::Core::TenjinCore {

void TenjinServant::Construct(std::shared_ptr<MarketingConfig> marketingConfig, std::optional<ApplicationLifecycle*> applicationLifecycle,
                              std::shared_ptr<InternetConnectionServant> networkServant, std::shared_ptr<AppData> appData,
                              Platform::SdkServices* sdk) {
    _marketingConfig = std::move(marketingConfig);
    _applicationLifecycle = applicationLifecycle.value_or(nullptr);
    _networkServant = std::move(networkServant);
    _appData = std::move(appData);
    _sdk = sdk;
}

Platform::Task<> TenjinServant::InitializeAsync() {
    // Without a key initialization ends normally after logging the error: nothing is subscribed
    // and no event goes out.
    if (!_marketingConfig || _marketingConfig->TenjinKey.empty()) {
        Platform::Log::Error(MissingKeyError);
        co_return;
    }
    if (_sdk == nullptr) {
        co_return;
    }
    _tenjin = &_sdk->GetAttribution().Instance(_marketingConfig->TenjinKey);
    Connect();
    if (_applicationLifecycle != nullptr) {
        _applicationLifecycle->LifecycleEvents().Subscribe(Lifetime(), [this](ApplicationLifecycleEventType type) { OnFocus(type); });
    }
    if (_networkServant) {
        _networkServant->IsConnected().Subscribe(Lifetime(), [this](bool state) { InternetReachability(state); });
    }
    if (_appData) {
        // The counts present at start were reported when they were reached.
        _appData->AdWatchedCount.AsObservable().Skip(1).Subscribe(Lifetime(), [this](int32_t value) { SendRewardEvent(value); });
        _appData->PurchaseCount.AsObservable().Skip(1).Subscribe(Lifetime(), [this](int32_t value) { SendPurchaseEvent(value); });
        // Unlike the two counts, the session value present at start is not skipped, because it is
        // the one that tells whether this is the first start: 0 sends the event, 1 or more does
        // not.
        _appData->Session.Subscribe(Lifetime(), [this](int32_t value) { SendFirstSessionEvent(value); });
    }
}

void TenjinServant::Connect() {
    if (_tenjin != nullptr) {
        _tenjin->Connect();
    }
}

void TenjinServant::SendFirstSessionEvent(int32_t value) {
    if (value <= 0 && _tenjin != nullptr) {
        _tenjin->SendEvent("first_engine");
    }
}

void TenjinServant::SendPurchaseEvent(int32_t value) {
    if (_tenjin != nullptr) {
        _tenjin->SendEvent("purchase", Platform::ToString(value));
    }
}

void TenjinServant::SendRewardEvent(int32_t value) {
    if (_tenjin != nullptr) {
        _tenjin->SendEvent("ad_watched", Platform::ToString(value));
    }
}

void TenjinServant::OnFocus(ApplicationLifecycleEventType applicationLifecycleEventType) {
    if (applicationLifecycleEventType == ApplicationLifecycleEventType::FocusGained) {
        Connect();
    }
}

void TenjinServant::InternetReachability(bool networkState) {
    if (networkState) {
        Connect();
    }
}

// The subscriptions capture this, so ending the lifetime here keeps later focus, network or data
// changes from calling into a servant that was shut down.
void TenjinServant::Terminate() {
    Servant::Terminate();
    Lifetime().End();
}

} // namespace Veltrane::Core::TenjinCore
