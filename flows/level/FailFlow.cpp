/*
 * Takes a lost battle from the fail window to one of two results, Continue after a paid revive or
 * Menu after the loss. EnterAsync waits for its turn among the windows, repeats the revive offer
 * until it is paid, refused or dismissed, and then goes through the lose state. What must survive
 * a kill goes through _levelEndRecord: the state of the offer, the revive and the loss with its
 * rewards. The window can go during a wait, so it is held by a Ref and read again afterwards.
 */
#include "flows/level/FailFlow.h"

#include "economy/CurrencyExtension.h"
#include "flows/level/CreateRefillTransactions.h"
#include "flows/level/FailWindow.h"
#include "platform/async/AsyncExceptions.h"
#include "platform/base/Exceptions.h"
#include "platform/base/KillPoint.h"
#include "platform/base/Log.h"

#include <exception>
#include <utility>
#include <vector>

namespace Veltrane::App::Scenes::Game {

void FailFlow::Construct(
    std::optional<Platform::Ref<WallController>> wallController, std::optional<std::shared_ptr<AnalyticsController>> analyticsController,
    std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
    Platform::Id<"FailWindow", std::shared_ptr<Core::AddressablePanelData>> failWindowData, std::shared_ptr<SessionManager> sessionManager,
    std::shared_ptr<RewardsConfig> rewardsConfig, std::shared_ptr<CurrencyServant> currencyServant,
    std::shared_ptr<HealthController> healthController, std::shared_ptr<SessionRewardsController> sessionRewardsController,
    std::optional<Platform::Ref<Core::SystemPanelsController>> systemPanelsController,
    std::optional<std::shared_ptr<Core::RefilingServant>> refilingServant, std::optional<std::shared_ptr<IconsConfig>> iconsConfig,
    std::optional<std::shared_ptr<GameSceneCurrenciesPanelController>> sceneCurrenciesPanelController,
    std::optional<std::shared_ptr<ShopWindowController>> shopWindowController, Platform::CancellationToken cancellationToken,
    std::shared_ptr<GameSceneWindowsController> gameSceneWindowsController, std::shared_ptr<LevelEndRecord> levelEndRecord,
    Platform::RenderSystem* render) {
    // Absent optional services become null pointers or empty refs, and the code tests them before
    // each use. The required ones are used without a test, so they must be bound.
    _wallController = wallController ? std::move(*wallController) : Platform::Ref<WallController>();
    _analyticsController = analyticsController.value_or(nullptr);
    _addressablePanelController = std::move(addressablePanelController);
    _failWindowData = std::move(failWindowData).value;
    _sessionManager = std::move(sessionManager);
    _rewardsConfig = std::move(rewardsConfig);
    _currencyServant = std::move(currencyServant);
    _healthController = std::move(healthController);
    _sessionRewardsController = std::move(sessionRewardsController);
    _systemPanelsController = systemPanelsController ? std::move(*systemPanelsController) : Platform::Ref<Core::SystemPanelsController>();
    _refilingServant = refilingServant.value_or(nullptr);
    _iconsConfig = iconsConfig.value_or(nullptr);
    _sceneCurrenciesPanelController = sceneCurrenciesPanelController.value_or(nullptr);
    _shopWindowController = shopWindowController.value_or(nullptr);
    _cancellationToken = std::move(cancellationToken);
    _gameSceneWindowsController = std::move(gameSceneWindowsController);
    _levelEndRecord = std::move(levelEndRecord);
    _render = render;
}

Platform::Task<FailFlow::Result> FailFlow::StartAndWait() {
    try {
        co_return co_await EnterAsync();
    } catch (const Platform::OperationCanceledException&) {
        // The battle's own end is passed on as a cancellation and not turned into a Menu result.
        throw;
    } catch (...) {
        // The battle waits on this flow: a failure leaves the battle (the lose rewards are paid
        // with the loss) rather than hanging it.
        Platform::Log::Error("FailFlow: " + Platform::Describe(std::current_exception()));
        HideBackground();
        co_return Result::Menu;
    }
}

// Called on each way out of the flow, including a failure that comes before a background was
// loaded.
void FailFlow::HideBackground() { _background.Release(); }

void FailFlow::Continue() {
    // Only a fallen wall is raised again; another reason revives as it stands (as designed).
    if (_sessionManager->FailType() == FailType::Death) {
        // The setting is used as a factor and not divided by 100: with a maximum of 200 and a
        // setting of 0.5, 100 is added.
        const float heal = _healthController->MaxLiveValue() * _rewardsConfig->DefaultHealthAdRewardPercent;
        _healthController->AddHealth(HealthUpdateType::ReviveLives, heal, false);
        if (WallController* wall = _wallController.Get()) {
            wall->OnRevive();
        }
    }
    if (_analyticsController) {
        _analyticsController->SendReviveEvent();
    }
}

namespace {

// The answer to one of the window's questions; none when the window went without one (a
// dismissed window leaves with the lose rewards). The battle's own end still cancels.
Platform::Task<std::optional<bool>> Answer(Platform::Task<bool> question, Platform::CancellationToken battle) {
    // Stays empty when the question was cancelled while the battle goes on, which callers must
    // keep apart from an answer of false.
    std::optional<bool> answer;
    try {
        answer = co_await question;
    } catch (const Platform::OperationCanceledException&) {
        if (battle.IsCancellationRequested()) {
            throw;
        }
    }
    // An answer that arrives together with the battle's end is dropped, so the caller neither
    // charges nor pays for it.
    if (battle.IsCancellationRequested()) {
        throw Platform::OperationCanceledException();
    }
    co_return answer;
}

} // namespace

Platform::Task<FailFlow::Result> FailFlow::EnterAsync() {
    Platform::TaskCompletionSource<> turn;
    // True means another window is ahead; the flow then sleeps until its turn, or until the battle
    // is cancelled.
    if (_gameSceneWindowsController->TryAddToWaitingList("FailWindow", turn)) {
        co_await turn.GetTask().WithCancellation(_cancellationToken);
    }
    _currenciesPrice = _rewardsConfig->GetResourcePrice(CurrenciesType::Revives);
    // A missing price and an empty price list are treated alike: both lead past the offer,
    // straight to the lose state.
    const std::vector<InGamePrice> prices = _currenciesPrice ? _currenciesPrice->InGamePrices : std::vector<InGamePrice>{};
    if (Core::SystemPanelsController* system = _systemPanelsController.Get()) {
        _background = system->LoadPanelsBackground(nullptr, true);
    }
    if (_analyticsController) {
        _analyticsController->SendContinueScreenOpenEvent();
    }
    FailWindow* window =
        co_await _addressablePanelController->LoadPanel<FailWindow>(_failWindowData->AssetReference, _failWindowData->Root.Get());
    if (window == nullptr) {
        // Ends in StartAndWait, which releases the background and answers Menu.
        throw Platform::InvalidOperationException("the fail window could not be loaded");
    }
    Platform::Ref<FailWindow> ref(window);
    // A killed game's offer goes on where it stood.
    window->InitializeFailInfo(prices, _levelEndRecord->ReviveSecondsLeft().value_or(window->_timeRemaining),
                               _levelEndRecord->IsReviveLoseButtonShown());
    // Subscribed before the window is shown, so no tick is missed. Each one stores the seconds
    // left and the lose button's state: a game killed at 7 seconds offers the revive again from 7.
    window->OnTimerShown().Subscribe(*window, [this, ref](int seconds) {
        if (FailWindow* shown = ref.Get()) {
            _levelEndRecord->NoteReviveOffer(static_cast<float>(seconds), shown->IsLoseButtonShown());
        }
    });
    co_await window->ShowAsync();

    bool stayOnContinue = true;
    if (prices.empty()) {
        // Nothing to pay a revive with: only leaving remains.
        Platform::Log::Warning("FailFlow: the revive has no price, only leaving is offered");
        stayOnContinue = false;
    }
    bool dismissed = false;
    // A round ends in one of four ways: the window has gone, the player refuses, the revive is
    // paid and the flow returns, or the price cannot be met and the offer is made again.
    while (stayOnContinue) {
        FailWindow* shown = ref.Get();
        if (shown == nullptr) {
            dismissed = true;
            break;
        }
        // A completed source cannot carry a second answer, so each round gets its own, made before
        // its task is asked for.
        shown->CreateContinueCompletionSource();
        const std::optional<bool> revive = co_await Answer(shown->ContinueCompletionSource->GetTask(), _cancellationToken);
        if (!revive) {
            dismissed = true;
            break;
        }
        if (!*revive) {
            break;
        }
        if (_analyticsController) {
            _analyticsController->SendContinueButtonClickEvent();
        }
        // The revive is settled in the record first, and the lives are raised only when that
        // succeeds.
        if (_levelEndRecord->Revive(prices)) {
            Continue();
            if (FailWindow* paid = ref.Get()) {
                paid->SetResultContinue();
            }
            HideBackground();
            co_return Result::Continue;
        }
        // Too few: the shop, then the offer again with the same price and the lose button.
        if (_shopWindowController) {
            // The shop's outcome is not looked at; the next press simply tries the payment again.
            co_await _shopWindowController->ShowShop("revive");
        }
        if (FailWindow* again = ref.Get()) {
            again->StartPulse();
            again->ShowLoseButton();
            // Noted at once and not at the next tick, so a kill right after the shop still brings
            // the lose button back. The seconds are passed on unchanged.
            _levelEndRecord->NoteReviveOffer(_levelEndRecord->ReviveSecondsLeft(), true);
        }
    }

    // The lose state.
    if (_analyticsController) {
        _analyticsController->SendLoseScreenOpenEvent();
    }
    // A dismissed window is not used again, even if its Ref still finds it.
    FailWindow* losing = dismissed ? nullptr : ref.Get();
    if (losing == nullptr) {
        // The loss is recorded and paid even with no window to show it; without this call, leaving
        // this way would credit nothing.
        _levelEndRecord->Leave(true);
        Platform::KillPoint("fail.after-lose-credit");
        HideBackground();
        co_return Result::Menu;
    }
    losing->ShowClaimState();
    losing->CreateClaimCompletionSource();
    // Asked now: a claim pressed while the cells pop in is kept for it.
    Platform::Task<bool> claim = losing->ClaimCompletionSource->GetTask();
    // The credit happens inside, before the cells appear, so the claim awaited below decides about
    // the fly-ins and not about the payment.
    co_await GenerateRewards(*losing);
    const std::optional<bool> claimed = co_await Answer(std::move(claim), _cancellationToken);
    if (claimed) {
        if (_analyticsController) {
            _analyticsController->SendReceiveLoseRewardButtonClickEvent();
        }
        // If the window went right after the claim, the fly-ins are skipped here; the wallet
        // already holds the rewards.
        if (FailWindow* flying = ref.Get()) {
            co_await ShowRefiling(*flying);
        }
    } else if (_refilingServant) {
        // Gone without a claim: its fly-ins would play later with stale counts.
        for (const auto& transaction : _queued) {
            _refilingServant->RemoveRefillTransaction(transaction);
        }
    }
    if (FailWindow* leaving = ref.Get()) {
        // Reached with or without a claim, and after the fly-ins have played, so the window stays
        // open behind them.
        leaving->SetResultClaim();
    }
    HideBackground();
    co_return Result::Menu;
}

Platform::Task<> FailFlow::GenerateRewards(FailWindow& failWindow) {
    // The list is taken before the credit clears the level state, and the same list feeds the
    // fly-ins and the window's cells.
    const std::vector<Reward> rewards = _sessionRewardsController->GetRewards(false);
    // The loss, the attempt, the lose rewards and the cleared level state in one record, in this
    // frame: a kill from here on resumes nothing and pays nothing twice.
    const auto credit = [this] {
        _levelEndRecord->Leave(true);
        Platform::KillPoint("fail.after-lose-credit");
    };
    if (_refilingServant) {
        // CreateRefillTransactions runs `credit` itself, so just one of the two branches pays. The
        // result is kept in _queued so that EnterAsync can withdraw the fly-ins if no claim comes.
        _queued = CreateRefillTransactions(rewards, RefillSpawnPlace::InGameBaseRewardPanel, credit, *_refilingServant, *_currencyServant,
                                           _iconsConfig.get(), _render ? &_render->Sprites() : nullptr);
    } else {
        credit();
    }
    // The first wait comes after the credit, so the animation can be cut short without touching
    // the payment.
    co_await failWindow.GenerateRewards(rewards);
}

Platform::Task<> FailFlow::ShowRefiling(FailWindow& failWindow) {
    // Showing the counters is a wait, so the window is looked up again before its panel is hidden.
    Platform::Ref<FailWindow> ref(failWindow);
    const auto types = CurrencyExtension::DefaultCurrenciesTypes();
    const std::vector<CurrenciesType> list(types.begin(), types.end());
    if (_sceneCurrenciesPanelController) {
        // The currency counters come up before the fly-ins start, as those count up on them.
        co_await _sceneCurrenciesPanelController->Show(false, list);
        _sceneCurrenciesPanelController->TryShowBag(list);
    }
    if (FailWindow* window = ref.Get()) {
        window->HideRewardPanel();
    }
    if (_refilingServant) {
        // The flow waits here until the fly-ins are done or the battle is cancelled.
        co_await _refilingServant->ShowRefillingAsync(_cancellationToken);
    }
    if (_sceneCurrenciesPanelController) {
        // Started without waiting, so the bag may still be closing when the flow returns Menu.
        Platform::StartTask(_life, _sceneCurrenciesPanelController->TryHideBag());
    }
}

} // namespace Veltrane::App::Scenes::Game
