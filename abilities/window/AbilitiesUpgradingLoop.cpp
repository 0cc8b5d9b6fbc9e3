/*
 * Queues gained levels and turns them into ability choices, one sequence at a time. Each call of
 * ShowAbilitiesUpgradingWindow adds a sequence with its own pause request and starts Drain if it
 * is not running. Drain runs the front sequence: RunSequence waits for its turn among the game's
 * windows, then deals offers, asks the choice and applies the pick until the levels are used up.
 * The open cards are mirrored into the level progress, if there is one, so they can be offered
 * again later.
 */
#include "abilities/window/AbilitiesUpgradingLoop.h"

#include "abilities/SessionAbilitiesController.h"
#include "battle/session/GameSceneWindowsController.h"
#include "battle/time/TimeScaleManager.h"
#include "platform/async/AsyncExceptions.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"

namespace Veltrane::App::Abilities {

void AbilitiesUpgradingLoop::Construct(std::shared_ptr<Scenes::Game::TimeScaleManager> timeScaleManager,
                                       std::shared_ptr<Scenes::Game::GameSceneWindowsController> windowsController,
                                       std::shared_ptr<SessionAbilitiesUpgradingController> sessionAbilitiesUpgradingController,
                                       std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController,
                                       std::shared_ptr<IAbilitiesChoice> choice,
                                       std::optional<std::shared_ptr<Scenes::AnalyticsController>> analyticsController,
                                       std::optional<std::shared_ptr<LevelProgressData>> levelProgressData) {
    _analyticsController = analyticsController.value_or(nullptr);
    _levelProgressData = levelProgressData.value_or(nullptr);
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
    // Paused from the level-up on, also while an earlier sequence still runs.
    _sequences.push_back(Sequence{addedStages, _timeScaleManager->RequestPause()});
    // A running Drain rechecks the queue after each sequence, so it picks the new one up itself.
    if (!_running) {
        _running = true;
        // Set before the start: if Drain ended inside StartTask, setting it afterwards would leave
        // WaitIdle waiting on a loop that is over.
        _idle.emplace();
        _life.StartTask(Drain());
    }
}

// Counts the running sequence too, less the levels already chosen: 2 left there and 1 queued give
// 3.
int32_t AbilitiesUpgradingLoop::Pending() const noexcept {
    int32_t pending = 0;
    for (const Sequence& sequence : _sequences) {
        pending += sequence.stages;
    }
    return pending;
}

Platform::Task<> AbilitiesUpgradingLoop::WaitIdle() {
    if (!_idle) {
        co_return;
    }
    // The task is taken out first because the end of Drain resets _idle before it wakes the
    // waiters.
    const Platform::Task<> idle = _idle->GetTask();
    co_await idle;
}

void AbilitiesUpgradingLoop::Dispose() { _sequences.clear(); }

Platform::Task<> AbilitiesUpgradingLoop::Drain() {
    // Whatever ends the loop (the last choice, nothing to offer, a failure, the battle going)
    // lets it start again and wakes whoever waits for it.
    struct Finish {
        AbilitiesUpgradingLoop* self;
        ~Finish() {
            self->_running = false;
            // Moved out and reset before completion, since a woken waiter may queue a new
            // level-up, whose fresh _idle must not be wiped here.
            if (auto idle = std::move(self->_idle)) {
                self->_idle.reset();
                idle->TrySetResult();
            }
        }
    } finish{this};
    try {
        while (!_sequences.empty()) {
            co_await RunSequence(_sequences.front());
            // Its pause ends with it.
            if (!_sequences.empty()) {
                _sequences.pop_front();
            }
        }
    } catch (const Platform::OperationCanceledException&) {
        // Cancellation passes through unlogged; any other failure ends here and drops the whole
        // queue, pauses included, so the battle is not left paused.
        throw;
    } catch (...) {
        Platform::Log::Error("The level-up choice failed: " + Platform::Describe(std::current_exception()));
        _sequences.clear();
    }
}

// The reference stays valid while new level-ups are queued, because adding at the back of a deque
// does not move its elements.
Platform::Task<> AbilitiesUpgradingLoop::RunSequence(Sequence& sequence) {
    Platform::TaskCompletionSource<> turn;
    if (_windowsController->TryAddToWaitingList(WindowName, turn)) {
        co_await turn.GetTask();
    }
    _choice->ShowBackground();
    if (_analyticsController) {
        _analyticsController->SessionUpgradeScreenOpen();
    }
    // Hides the background on each way out of the sequence, exceptions included.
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
    bool fresh = false;
    // A pick uses up one level and a refresh none. Two levels with one refresh before the first
    // pick open three windows, with refresh counts 0, 1 and 1, as the count runs on through the
    // sequence.
    while (sequence.stages > 0) {
        std::vector<IAbilityController*> current;
        for (const auto& ability : _abilities->Abilities()) {
            current.push_back(ability.get());
        }
        std::map<AbilityActionType, std::vector<SessionSelectedAbilitiesData>> rows;
        std::vector<SessionAbilitiesUpgradingData> offers;
        _upgrading->GenerateData(current, rows, offers);
        if (offers.empty()) {
            // Everything is owned at its last grade: nothing to choose, the battle goes on.
            Platform::Log::Info("No ability to offer for " + std::to_string(Pending()) + " level(s)");
            // Zeroed and not erased, because sequence refers to the front element and Drain still
            // pops each one. Pending is 0 from here on.
            for (Sequence& each : _sequences) {
                each.stages = 0;
            }
            break;
        }
        // The cards a killed game left open come back as they were, once; a refresh deals anew.
        if (!fresh) {
            TakeSavedOffers(offers);
        }
        fresh = true;
        NoteOffers(offers);
        held.shown = true;
        // Copied for analytics before the offers are moved into Choose.
        std::vector<AbilityType> offered;
        for (const auto& offer : offers) {
            offered.push_back(offer.AbilityType);
        }
        const AbilityInGameUpgradingWindowResult result = co_await _choice->Choose(std::move(rows), std::move(offers), refreshCount);
        // Leaves without using up a level; Drain then removes the sequence with the levels it had
        // left, while the noted cards stay in the progress.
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
        --sequence.stages;
        _upgrading->SelectAbility(result.SessionAbilitiesUpgradingData);
        // Comes after the level is used and the pick applied, so listeners are told once Pending
        // is lowered and the open cards are gone.
        NoteOffers({});
    }
}

// Replaces the dealt offers with the saved cards only if each of them still fits; otherwise offers
// is left as dealt.
bool AbilitiesUpgradingLoop::TakeSavedOffers(std::vector<SessionAbilitiesUpgradingData>& offers) {
    if (!_levelProgressData || !_levelProgressData->OfferedAbilities || _levelProgressData->OfferedAbilities->empty()) {
        return false;
    }
    std::vector<SessionAbilitiesUpgradingData> saved;
    for (const auto& [type, grade] : *_levelProgressData->OfferedAbilities) {
        // Still the next grade of what is owned: otherwise the saved cards are stale.
        const IAbilityController* owned = _abilities->TryGetAbility(type);
        const int32_t next = owned != nullptr ? owned->Grade() + 1 : 1;
        // An ability owned at grade 2 accepts a saved 3 and nothing else; one not owned accepts
        // only 1.
        if (grade != next || grade > _upgrading->MaxGrade(type)) {
            return false;
        }
        saved.push_back(_upgrading->GetAbilitiesUpgradingData(type, grade));
    }
    offers = std::move(saved);
    return true;
}

// An empty list clears the saved cards. The change is signalled even when there is no level
// progress to write to.
void AbilitiesUpgradingLoop::NoteOffers(const std::vector<SessionAbilitiesUpgradingData>& offers) {
    if (_levelProgressData) {
        if (offers.empty()) {
            _levelProgressData->OfferedAbilities.reset();
        } else {
            SessionAbilityGrades cards;
            for (const auto& offer : offers) {
                cards[offer.AbilityType] = offer.Grade;
            }
            _levelProgressData->OfferedAbilities.emplace(std::move(cards));
        }
    }
    _progressChanged.OnNext(Platform::Unit{});
}

} // namespace Veltrane::App::Abilities
