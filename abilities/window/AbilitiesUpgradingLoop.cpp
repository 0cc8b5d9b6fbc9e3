#include "abilities/window/AbilitiesUpgradingLoop.h"

#include "abilities/SessionAbilitiesController.h"
#include "battle/time/TimeScaleManager.h"
#include "battle/session/GameSceneWindowsController.h"
#include "platform/async/AsyncExceptions.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"

namespace Veltrane::App::Abilities {

void AbilitiesUpgradingLoop::Construct(std::shared_ptr<Scenes::Game::TimeScaleManager> timeScaleManager,
                                       std::shared_ptr<Scenes::Game::GameSceneWindowsController> windowsController,
                                       std::shared_ptr<SessionAbilitiesUpgradingController> sessionAbilitiesUpgradingController,
                                       std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController,
                                       std::shared_ptr<IAbilitiesChoice> choice,
                                       std::optional<std::shared_ptr<Scenes::AnalyticsController>> analyticsController) {
    _analyticsController = analyticsController.value_or(nullptr);
    _timeScaleManager = std::move(timeScaleManager);
    _windowsController = std::move(windowsController);
    _upgrading = std::move(sessionAbilitiesUpgradingController);
    _abilities = std::move(sessionAbilitiesController);
    _choice = std::move(choice);
}

void AbilitiesUpgradingLoop::ShowAbilitiesUpgradingWindow(int32_t addedStages) {
    if (addedStages <= 0) {
        return;
    }
    _pending += addedStages;
    if (!_running) {
        _running = true;
        _idle.emplace();
        _life.StartTask(Drain());
    }
}

Platform::Task<> AbilitiesUpgradingLoop::WaitIdle() {
    if (!_idle) {
        co_return;
    }
    const Platform::Task<> idle = _idle->GetTask();
    co_await idle;
}

void AbilitiesUpgradingLoop::Dispose() {
    _pending = 0;
}

Platform::Task<> AbilitiesUpgradingLoop::Drain() {
    // Whatever ends the loop (the last choice, nothing to offer, a failure, the battle going)
    // lets it start again and wakes whoever waits for it.
    struct Finish {
        AbilitiesUpgradingLoop* self;
        ~Finish() {
            self->_running = false;
            if (auto idle = std::move(self->_idle)) {
                self->_idle.reset();
                idle->TrySetResult();
            }
        }
    } finish{this};
    try {
        co_await DrainSteps();
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (...) {
        Platform::Log::Error("The level-up choice failed: " + Platform::Describe(std::current_exception()));
        _pending = 0;
    }
}

Platform::Task<> AbilitiesUpgradingLoop::DrainSteps() {
    Scenes::Game::PauseHandle pause = _timeScaleManager->RequestPause();
    Platform::TaskCompletionSource<> turn;
    if (_windowsController->TryAddToWaitingList(WindowName, turn)) {
        co_await turn.GetTask();
    }
    _choice->ShowBackground();
    if (_analyticsController) {
        _analyticsController->SessionUpgradeScreenOpen();
    }
    struct Background {
        IAbilitiesChoice* choice;
        ~Background() { choice->HideBackground(); }
    } background{_choice.get()};
    // A turn taken without a window to show is given back, or the next level-up would wait
    // for a window that never unloads.
    struct Turn {
        Scenes::Game::GameSceneWindowsController* windows;
        bool shown = false;
        ~Turn() {
            if (!shown) {
                windows->OnRemovePanel(WindowName);
            }
        }
    } held{_windowsController.get()};
    int32_t refreshCount = 0;
    while (_pending > 0) {
        std::vector<IAbilityController*> current;
        for (const auto& ability : _abilities->Abilities()) {
            current.push_back(ability.get());
        }
        std::map<AbilityActionType, std::vector<SessionSelectedAbilitiesData>> rows;
        std::vector<SessionAbilitiesUpgradingData> offers;
        _upgrading->GenerateData(current, rows, offers);
        if (offers.empty()) {
            // Everything is owned at its last grade: nothing to choose, the battle goes on.
            Platform::Log::Info("No ability to offer for " + std::to_string(_pending) + " level(s)");
            _pending = 0;
            break;
        }
        held.shown = true;
        std::vector<AbilityType> offered;
        for (const auto& offer : offers) {
            offered.push_back(offer.AbilityType);
        }
        const AbilityInGameUpgradingWindowResult result =
            co_await _choice->Choose(std::move(rows), std::move(offers), refreshCount);
        if (result.Dismissed) {
            break;
        }
        if (result.Result == AbilityInGameUpgradingWindowResult::ResultType::Refresh) {
            if (_analyticsController) {
                _analyticsController->SessionUpgradeScreenRefreshReceived();
            }
            ++refreshCount;
            continue;
        }
        if (_analyticsController) {
            _analyticsController->SessionUpgradeScreenSelectSkill(result.SessionAbilitiesUpgradingData.AbilityType, refreshCount, offered);
        }
        --_pending;
        _upgrading->SelectAbility(result.SessionAbilitiesUpgradingData);
    }
}

} // namespace Veltrane::App::Abilities
