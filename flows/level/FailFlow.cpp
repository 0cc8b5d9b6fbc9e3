#include "flows/level/FailFlow.h"

#include "battle/board/BoardController.h"
#include "flows/level/FailWindow.h"
#include "platform/async/AsyncExceptions.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"

#include <exception>
#include <vector>

namespace Veltrane::App::Scenes::Game {

void FailFlow::Construct(std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                         Platform::Id<"FailWindow", std::shared_ptr<Core::AddressablePanelData>> failWindowData,
                         std::shared_ptr<RewardsConfig> rewardsConfig, std::shared_ptr<CurrencyServant> currencyServant,
                         std::shared_ptr<SessionRewardsController> sessionRewardsController,
                         std::shared_ptr<GameSceneWindowsController> gameSceneWindowsController,
                         std::shared_ptr<SessionManager> sessionManager, std::shared_ptr<HealthController> healthController,
                         std::optional<Platform::Ref<WallController>> wallController, std::shared_ptr<LevelEndRecord> levelEndRecord) {
    _addressablePanelController = std::move(addressablePanelController);
    _failWindowData = std::move(failWindowData).value;
    _rewardsConfig = std::move(rewardsConfig);
    _currencyServant = std::move(currencyServant);
    _sessionRewardsController = std::move(sessionRewardsController);
    _gameSceneWindowsController = std::move(gameSceneWindowsController);
    _sessionManager = std::move(sessionManager);
    _healthController = std::move(healthController);
    _wallController = wallController ? std::move(*wallController) : Platform::Ref<WallController>();
    _levelEndRecord = std::move(levelEndRecord);
}

void FailFlow::Continue() {
    if (_sessionManager->FailType() != FailType::Death) {
        return;
    }
    const float heal = _healthController->MaxLiveValue() * _rewardsConfig->DefaultHealthAdRewardPercent;
    _healthController->AddHealth(HealthUpdateType::ReviveLives, heal, false);
    if (WallController* wall = _wallController.Get()) {
        wall->OnRevive();
    }
}

Platform::Task<FailFlow::Result> FailFlow::StartAndWait() {
    try {
        co_return co_await Offer();
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (...) {
        // The battle waits on this flow: a failure leaves the battle rather than hanging it.
        Platform::Log::Error("FailFlow: " + Platform::Describe(std::current_exception()));
        co_return Result::Menu;
    }
}

bool FailFlow::IsAffordable() const {
    if (_currenciesPrice == nullptr) {
        return false;
    }
    for (const InGamePrice& price : _currenciesPrice->InGamePrices) {
        if (!_currencyServant->IsCanSubtractCurrency(price)) {
            return false;
        }
    }
    return true;
}

Platform::Task<FailFlow::Result> FailFlow::Offer() {
    Platform::TaskCompletionSource<> turn;
    if (_gameSceneWindowsController->TryAddToWaitingList("FailWindow", turn)) {
        co_await turn.GetTask();
    }
    // No revives entry: not for sale, the player can only leave.
    _currenciesPrice = _rewardsConfig->GetResourcePrice(CurrenciesType::Revives);
    const std::vector<InGamePrice> noPrice;
    const auto& prices = _currenciesPrice ? _currenciesPrice->InGamePrices : noPrice;

    FailWindow* window =
        co_await _addressablePanelController->LoadPanel<FailWindow>(_failWindowData->AssetReference, _failWindowData->Root.Get());
    if (window == nullptr) {
        throw Platform::InvalidOperationException("the fail window could not be loaded");
    }
    Platform::Ref<FailWindow> ref(window);
    window->InitializeFailInfo(prices, IsAffordable());
    co_await window->ShowAsync();

    while (true) {
        FailWindow* shown = ref.Get();
        if (shown == nullptr) {
            // Gone without an answer: as leaving.
            _levelEndRecord->Leave(true);
            break;
        }
        const bool revive = co_await shown->WaitContinueAnswer();
        shown = ref.Get();
        if (revive && _currenciesPrice != nullptr && _levelEndRecord->Revive(prices)) {
            Continue();
            if (shown != nullptr) {
                shown->SetResultContinue();
            }
            co_return Result::Continue;
        }
        if (revive) {
            // Spent meanwhile: the offer stays, without the button.
            if (shown != nullptr) {
                shown->InitializeFailInfo(prices, false);
            }
            continue;
        }
        // The loss, the attempt and the lose rewards in one record.
        _levelEndRecord->Leave(true);
        if (shown != nullptr) {
            shown->SetResultClaim();
        }
        break;
    }
    co_return Result::Menu;
}

} // namespace Veltrane::App::Scenes::Game
