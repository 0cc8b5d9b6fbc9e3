#pragma once

#include "core/data/AppData.h"
#include "core/startup/Servant.h"
#include "core/systempanels/AdResult.h"
#include "core/systempanels/SpinnerServant.h"
#include "core/systempanels/SystemPanelsController.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/scene/Ref.h"
#include "services/ads/AdServant.h"
#include "services/connectivity/InternetConnectionServant.h"

#include <memory>
#include <optional>

namespace Veltrane::Core {

// The one way a screen shows a rewarded ad: behind the spinner it loads and shows the ad, counts
// every watched one in AppData, and after a failed or offline show offers the ad-error window
// with its retries. The answer is Showed, Closed or Failed.
class ShowRewardedAdServant : public Servant {
public:
    MG_SERVANT(ShowRewardedAdServant, "Veltrane.Core");
    using DependsOn = Platform::TypeList<AdServant, SystemPanelsController, SpinnerServant>;

    static constexpr const char* Source = "game";
    // The longest the player waits behind the spinner for an ad to load; then the ad-error window.
    static constexpr double MaxSpinnerSeconds = 10.0;

    void Construct(std::shared_ptr<AppData> appData, std::shared_ptr<AdServant> adServant, std::shared_ptr<SpinnerServant> spinnerServant,
                   std::optional<Platform::Ref<SystemPanelsController>> systemPanelsController,
                   std::shared_ptr<InternetConnectionServant> networkServant);

    // A cancelled caller gets OperationCanceledException and the ad-error window, if it is up,
    // hides. (Virtual so that the tests of the screens that offer ads can answer for it.)
    virtual Platform::Task<AdResult> ShowAndWaitResult(Platform::CancellationToken cancellationToken = {});

protected:
    // One attempt; also the window's retry. A watched ad is counted here, so retries count too.
    Platform::Task<AdResult> TryShowAd();

private:
    Platform::Task<bool> TryGetRewardAd();
    void CountWatched();

    std::shared_ptr<AppData> _appData;
    std::shared_ptr<AdServant> _adServant;
    std::shared_ptr<SpinnerServant> _spinnerServant;
    Platform::Ref<SystemPanelsController> _systemPanelsController;
    std::shared_ptr<InternetConnectionServant> _networkServant;
    Platform::Lifetime _life;
};

} // namespace Veltrane::Core
