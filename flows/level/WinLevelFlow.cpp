/*
 * Runs the end of a won battle: it pays the rewards, stages them in the extra-reward window and
 * completes the task its caller awaits. StartAndWait starts OnEnter, which credits the base
 * rewards and hands over to ShowExtraRewardWindow. That runs ShowBaseRewards beside itself while
 * it waits for the player's answer. The two share _answered, _dartComing and _baseCellsMade, which
 * decide whether the dart appears and when the fly-ins may start. Dispose closes the window and
 * ends whatever still runs.
 */
#include "flows/level/WinLevelFlow.h"

#include "economy/CurrencyExtension.h"
#include "flows/level/CreateRefillTransactions.h"
#include "flows/level/ExtraRewardWindow.h"
#include "platform/anim/SceneTweens.h"
#include "platform/async/AsyncExceptions.h"
#include "platform/async/WhenAll.h"
#include "platform/base/Exceptions.h"
#include "platform/base/KillPoint.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <cmath>

namespace Veltrane::App::Scenes::Game {

// The optional services become null or an empty Ref, and their users test for that. The render
// system may be null as well.
void WinLevelFlow::Construct(std::shared_ptr<HealthController> healthController,
                             std::optional<std::shared_ptr<AnalyticsController>> analyticsController,
                             std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                             Platform::Id<"ExtraRewardWindow", std::shared_ptr<Core::AddressablePanelData>> extraRewardWindowData,
                             std::shared_ptr<Core::RefilingServant> refilingServant,
                             std::optional<Platform::Ref<Core::SystemPanelsController>> systemPanelsController,
                             std::shared_ptr<CurrencyServant> currencyServant,
                             std::optional<std::shared_ptr<Core::ShowRewardedAdServant>> showRewardedAdServant,
                             std::shared_ptr<SessionRewardsController> sessionRewardsController,
                             Platform::CancellationToken cancellationToken,
                             std::shared_ptr<GameSceneCurrenciesPanelController> sceneCurrenciesPanelController,
                             std::shared_ptr<IconsConfig> iconsConfig, std::shared_ptr<LevelEndRecord> levelEndRecord,
                             std::optional<std::shared_ptr<TimeScaleManager>> timeScaleManager, Platform::RenderSystem* render) {
    _healthController = std::move(healthController);
    _analyticsController = analyticsController.value_or(nullptr);
    _addressablePanelController = std::move(addressablePanelController);
    _extraRewardWindowData = std::move(extraRewardWindowData).value;
    _refilingServant = std::move(refilingServant);
    _systemPanelsController = systemPanelsController.value_or(Platform::Ref<Core::SystemPanelsController>());
    _currencyServant = std::move(currencyServant);
    _showRewardedAdServant = showRewardedAdServant.value_or(nullptr);
    _sessionRewardsController = std::move(sessionRewardsController);
    _cancellationToken = std::move(cancellationToken);
    _sceneCurrenciesPanelController = std::move(sceneCurrenciesPanelController);
    _iconsConfig = std::move(iconsConfig);
    _levelEndRecord = std::move(levelEndRecord);
    _timeScaleManager = timeScaleManager.value_or(nullptr);
    _render = render;
}

// The wait ends when OnEnter finishes or Dispose is called, whichever comes first. The clock's
// pause is requested before OnEnter starts, so the battle does not run on behind the payment and
// the loading.
Platform::Task<> WinLevelFlow::StartAndWait(Core::LevelsReport levelsReport) {
    _levelsReport = std::move(levelsReport);
    if (_timeScaleManager) {
        _battlePause = _timeScaleManager->RequestPause();
    }
    _life.StartTask(OnEnter());
    co_await _task.GetTask();
}

// The returned transactions must be kept by the caller: TakeBackUnplayed needs them to withdraw
// fly-ins that did not play. Without a render system a null sprite library is passed on.
std::vector<std::shared_ptr<Core::RefillTransaction>> WinLevelFlow::Credit(const std::vector<Reward>& rewards, RefillSpawnPlace place,
                                                                           const std::function<void()>& credit) {
    return CreateRefillTransactions(rewards, place, credit, *_refilingServant, *_currencyServant, _iconsConfig.get(),
                                    _render ? &_render->Sprites() : nullptr);
}

Platform::Task<> WinLevelFlow::OnEnter() {
    try {
        _baseRewards = _sessionRewardsController->GetRewards(true);
        // Paid before anything shows (the battle has usually written the win already: once is once).
        _baseTransactions = Credit(_baseRewards, RefillSpawnPlace::InGameBaseRewardPanel, [this] { _levelEndRecord->Win(); });
        Platform::KillPoint("win.after-credit");
        if (Core::SystemPanelsController* panels = _systemPanelsController.Get()) {
            // The handle lives in a member because the background stays up after this coroutine
            // ends, until Dispose releases it.
            _background = panels->LoadPanelsBackground(nullptr, true);
        }
        if (_analyticsController) {
            // The fraction of the health is cut off for the report: 12.9 is sent as 12.
            _analyticsController->WinScreenOpen(static_cast<int32_t>(std::trunc(_healthController->Health.Value())), _levelsReport);
        }
        co_await ShowExtraRewardWindow(_cancellationToken);
    } catch (const Platform::OperationCanceledException&) {
        // The battle or the window went first: the rewards are paid, the battle may leave.
    } catch (...) {
        Platform::Log::Error("The win window failed: " + Platform::Describe(std::current_exception()));
    }
    // Reached after success, cancellation and failure alike, so the caller of StartAndWait is
    // released in each case.
    _task.TrySetResult();
}

Platform::Task<> WinLevelFlow::ShowExtraRewardWindow(Platform::CancellationToken cancellationToken) {
    ExtraRewardWindow* window = co_await _addressablePanelController->LoadPanel<ExtraRewardWindow>(_extraRewardWindowData->AssetReference,
                                                                                                   _extraRewardWindowData->Root.Get());
    if (window == nullptr) {
        throw Platform::InvalidOperationException("The extra reward window did not load");
    }
    const Platform::Ref<ExtraRewardWindow> ref(window);
    _extraRewardWindow = ref;
    _windowSteps.emplace(Platform::CancellationTokenSource::CreateLinked({_life.Token(), window->DestroyToken()}));
    // Started, not awaited: the player can answer while the stars are still coming in. From here
    // on the two coroutines interleave, and the shared flags settle what each may still do.
    Platform::StartTask(_windowSteps->Token(), ShowBaseRewards(ref));
    _life.StartTask(_sceneCurrenciesPanelController->Preload());
    window->Show();
    window->SetMultiplyRewardsIcons(
        {SessionRewardsController::DoubleRewardedCurrenciesTypes.begin(), SessionRewardsController::DoubleRewardedCurrenciesTypes.end()});
    const ExtraRewardWindow::ResultData answer = co_await window->ExtraRewardWindowResult.GetTask();
    // Set before the next wait, so ShowBaseRewards finds it when it resumes and leaves the dart
    // alone.
    _answered = true;
    const float multiplier = answer.MultiplierValue;
    if (answer.Result == ExtraRewardWindow::Result::Claim) {
        if (_analyticsController) {
            _analyticsController->WinScreenClaimReward(_levelsReport);
        }
        co_await HideDarts(ref);
        co_await ShowRefiling(ref);
        co_return;
    }
    if (_analyticsController) {
        _analyticsController->WinScreenClaimDoubleReward(multiplier, _levelsReport);
    }
    // Without an ad service this stays Failed, so the flow takes the same way out as after an ad
    // that was not shown: no extra, and no fly-ins.
    Core::AdResult ad = Core::AdResult::Failed;
    if (_showRewardedAdServant) {
        ad = co_await _showRewardedAdServant->ShowAndWaitResult(cancellationToken);
    }
    if (ad != Core::AdResult::Showed) {
        // Nothing plays now: the base fly-ins would otherwise play later with stale counts.
        TakeBackUnplayed();
        co_await HideDarts(ref);
        co_return;
    }
    const std::vector<Reward> extra = GetExtraReward(multiplier);
    // The lambda refers to the local list, so it may only be called while this coroutine is alive.
    // The extra is credited before its cells are generated, as the base was.
    _extraTransactions = Credit(extra, RefillSpawnPlace::InGameExtraRewardPanel, [this, &extra] { _levelEndRecord->Pay(extra); });
    Platform::KillPoint("win.after-extra");
    if (_analyticsController) {
        _analyticsController->WinScreenClaimDoubleRewardReceived(multiplier, _levelsReport);
    }
    co_await HideDarts(ref);
    // The window may have gone while the dart was hiding, so it is looked up again through the
    // Ref.
    if (ExtraRewardWindow* shown = ref.Get(); shown != nullptr && shown->RewardsPanel() != nullptr) {
        co_await shown->RewardsPanel()->GenerateRewards(true, extra, false);
    }
    // Plays both sets in one go: the base fly-ins have been queued since OnEnter, the extra ones
    // since the ad.
    co_await ShowRefiling(ref);
}

Platform::Task<> WinLevelFlow::ShowBaseRewards(Platform::Ref<ExtraRewardWindow> window) {
    ExtraRewardWindowAnimations* animations = window->Animations();
    try {
        if (animations != nullptr) {
            co_await animations->SpawnStarsAnimation();
            co_await animations->ShowRewardsPanel();
        }
        if (InGameRewardsPanel* panel = window->RewardsPanel()) {
            co_await panel->GenerateRewards(false, _baseRewards, false);
        }
    } catch (...) {
        // ShowRefiling waits for this, so a failure has to complete it too; otherwise a claim
        // would wait for cells that never come.
        _baseCellsMade.TrySetResult();
        throw;
    }
    _baseCellsMade.TrySetResult();
    // An answer already given keeps the dart away.
    if (_answered) {
        co_return;
    }
    // True just while the move-in below runs. HideDarts reads it to know whether there are tweens
    // to stop first.
    _dartComing = true;
    if (animations != nullptr) {
        co_await Platform::WhenAll(animations->MoveRewardsPanelOnTop(), animations->ShowDartPanel());
    }
    _dartComing = false;
    // Asked a second time because the answer may have come during the move-in. HideDarts has then
    // already disposed of the dart, and it must not be started again.
    if (_answered) {
        co_return;
    }
    if (MiniGames::Dart* dart = window->GetDart()) {
        dart->Initialize(window->RewardPercents());
        dart->StartMoving();
    }
}

// Takes the dart away on each path after an answer. If the move-in is still running, its tweens on
// the dart and the reward panel are killed first, so that the way in and the way out do not pull
// at the same transforms. Without animations, disposing of the dart is all that happens.
Platform::Task<> WinLevelFlow::HideDarts(Platform::Ref<ExtraRewardWindow> window) {
    if (MiniGames::Dart* dart = window->GetDart()) {
        dart->Dispose();
    }
    ExtraRewardWindowAnimations* animations = window->Animations();
    if (animations == nullptr) {
        co_return;
    }
    if (_dartComing) {
        // The dart was on its way in: it turns back from where it is.
        if (Platform::RectTransform* dart = animations->_dart.Get()) {
            Platform::KillTweens(static_cast<Platform::Transform*>(dart));
        }
        if (Platform::RectTransform* panel = animations->_rewardPanel.Get()) {
            Platform::KillTweens(static_cast<Platform::Transform*>(panel));
        }
    }
    co_await Platform::WhenAll(animations->HideDartPanel(), animations->MoveRewardsPanelOnCenter());
}

Platform::Task<> WinLevelFlow::ShowRefiling(Platform::Ref<ExtraRewardWindow> window) {
    // The base cells are where the base fly-ins start: a claim before they are made waits for them.
    co_await _baseCellsMade.GetTask();
    const std::vector<CurrenciesType> types = CurrencyExtension::DefaultCurrenciesTypes();
    // Awaited before the fly-ins start, because the bar is where they land.
    co_await _sceneCurrenciesPanelController->Show(false, types);
    _sceneCurrenciesPanelController->TryShowBag(types);
    if (ExtraRewardWindow* shown = window.Get()) {
        if (ExtraRewardWindowAnimations* animations = shown->Animations()) {
            animations->HideRewardPanel();
        }
    }
    co_await _refilingServant->ShowRefillingAsync(_cancellationToken);
    // A fly-in that could not play (its target or cell missing) is not left to play later,
    // elsewhere, with stale counts.
    TakeBackUnplayed();
    // Not awaited: the flow's task may complete while the bag is still hiding.
    _life.StartTask(_sceneCurrenciesPanelController->TryHideBag());
}

// Covers both lists; the extra one stays empty unless an ad was shown. Only the fly-ins are
// withdrawn, the rewards themselves stay paid.
void WinLevelFlow::TakeBackUnplayed() {
    for (const auto* transactions : {&_baseTransactions, &_extraTransactions}) {
        for (const auto& transaction : *transactions) {
            _refilingServant->RemoveRefillTransaction(transaction);
        }
    }
}

// The result comes on top of the base, which is already paid. Take coins 15, some other kind 2 and
// experience 5 at a multiplier of 1.5: experience becomes 7 (from 7.5), the other kind is erased,
// coins become 22 (from 22.5). The list returned is coins 22, experience 7. Each product must fit
// an int32_t.
std::vector<Reward> WinLevelFlow::GetExtraReward(const std::vector<Reward>& baseRewards, float multiplier) {
    std::vector<Reward> extra = baseRewards;
    // Runs from the back because erase shifts the later elements down; those have been handled by
    // then, so none is skipped. The decrement inside the condition keeps the unsigned index from
    // wrapping, and an empty list is left alone.
    for (size_t i = extra.size(); i-- > 0;) {
        const auto& doubled = SessionRewardsController::DoubleRewardedCurrenciesTypes;
        if (std::find(doubled.begin(), doubled.end(), extra[i].CurrenciesType) != doubled.end()) {
            const float product = static_cast<float>(extra[i].Quantity) * multiplier;
            extra[i].Quantity = static_cast<int32_t>(product);
        } else {
            extra.erase(extra.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return extra;
}

std::vector<Reward> WinLevelFlow::GetExtraReward(float multiplier) const { return GetExtraReward(_baseRewards, multiplier); }

void WinLevelFlow::Dispose() {
    // Also one still loading.
    _background.Release();
    if (ExtraRewardWindow* window = _extraRewardWindow.Get()) {
        // Started on the window, not on _life: _life ends below and would cut the hide short.
        Platform::StartTask(*window, window->HideAsync());
    }
    if (_timeScaleManager) {
        // The battle stays stopped while it unloads.
        _timeScaleManager->HoldUntilEnd(std::move(_battlePause));
    }
    // Used once: what it still runs ends here (a window still loading stays hidden).
    _task.TrySetResult();
    // Comes last because OnEnter runs under this lifetime. The task is completed by now, so a
    // caller still waiting is not left hanging when OnEnter is cut off.
    _life.End();
}

} // namespace Veltrane::App::Scenes::Game
