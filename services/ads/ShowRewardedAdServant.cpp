/*
 * Runs one rewarded-ad request from first try to final answer. ShowAndWaitResult makes an attempt
 * through TryShowAd, and when that gives neither Showed nor Closed it hands the same method to the
 * error window as its retry. TryShowAd loads through TryGetRewardAd, then shows, and reports a
 * watched ad to CountWatched. Tasks that may outlive a single call are started on _life.
 */
#include "services/ads/ShowRewardedAdServant.h"

#include "platform/async/AsyncExceptions.h"
#include "platform/async/Lifetime.h"
#include "platform/async/TaskCompletionSource.h"

namespace Veltrane::Core {

void ShowRewardedAdServant::Construct(std::shared_ptr<AppData> appData, std::shared_ptr<AdServant> adServant,
                                      std::shared_ptr<SpinnerServant> spinnerServant,
                                      std::optional<Platform::Ref<SystemPanelsController>> systemPanelsController,
                                      std::shared_ptr<InternetConnectionServant> networkServant) {
    _appData = std::move(appData);
    _adServant = std::move(adServant);
    _spinnerServant = std::move(spinnerServant);
    // With no controller passed the reference is empty, and a failed first attempt then answers
    // Failed without a window.
    _systemPanelsController = systemPanelsController.value_or(Platform::Ref<SystemPanelsController>());
    _networkServant = std::move(networkServant);
}

Platform::Task<AdResult> ShowRewardedAdServant::ShowAndWaitResult(Platform::CancellationToken cancellationToken) {
    const AdResult first = co_await TryShowAd();
    if (first == AdResult::Showed || first == AdResult::Closed) {
        co_return first;
    }
    // Looked up after the first attempt, because the panels can go away while the ad is loading or
    // on screen.
    SystemPanelsController* panels = _systemPanelsController.Get();
    if (panels == nullptr) {
        co_return AdResult::Failed;
    }
    Platform::TaskCompletionSource<AdResult> completion;
    // The window answers through `completion` before it starts hiding.
    _life.StartTask(panels->ShowAndWaitErrorPanelResult([this] { return TryShowAd(); }, completion, cancellationToken));
    try {
        co_return co_await completion.GetTask().WithCancellation(cancellationToken);
    } catch (const Platform::OperationCanceledException&) {
        if (SystemPanelsController* still = _systemPanelsController.Get()) {
            if (ErrorAdWindow* window = still->CurrentErrorAdWindow()) {
                // Started on the window and not awaited: co_await is not allowed inside a catch
                // handler.
                Platform::StartTask(*window, window->HideAsync());
            }
        }
        throw;
    }
}

Platform::Task<AdResult> ShowRewardedAdServant::TryShowAd() {
    std::optional<SpinnerServant::Spinner> spinner;
    if (_spinnerServant) {
        spinner.emplace(co_await _spinnerServant->Show());
    }
    // The player waits behind the spinner for a bounded time; the unit may go on loading after.
    const Platform::Task<bool> loading = TryGetRewardAd();
    _life.StartTask(loading);
    try {
        co_await loading.WithTimeout(MaxSpinnerSeconds, Platform::Clock::Unscaled);
    } catch (const Platform::TimeoutException&) {
        // Takes the spinner down before the answer goes back, so the caller does not meet it still
        // up.
        spinner.reset();
        co_return AdResult::Failed;
    }
    const AdResult result = _adServant ? co_await _adServant->TryShowRewardedAdAsync(Source) : AdResult::Failed;
    spinner.reset();
    if (result == AdResult::Showed) {
        CountWatched();
    }
    co_return result;
}

Platform::Task<bool> ShowRewardedAdServant::TryGetRewardAd() {
    // The state is checked first because the ad object is used below without a null check.
    if (!_adServant || _adServant->CurrentProviderState() != AdServant::ProviderState::Ready) {
        co_return false;
    }
    RewardedAd* rewarded = _adServant->GetRewardedAd();
    co_await rewarded->LoadNext();
    // A missing network servant counts as connected.
    co_return rewarded->HasAd() && (!_networkServant || _networkServant->IsConnected().Value());
}

void ShowRewardedAdServant::CountWatched() {
    if (!_appData) {
        return;
    }
    _appData->RewardedAdCount.SetValue(_appData->RewardedAdCount.Value() + 1);
    _appData->AdWatchedCount.SetValue(_appData->AdWatchedCount.Value() + 1);
    // Saved once, after both counters have gone up.
    _appData->Save();
}

} // namespace Veltrane::Core
