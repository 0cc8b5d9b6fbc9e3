/*
 * Turns removed units and debug requests into experience steps, applies each one to the state at
 * once and hands it to the bar; when the bar reports the step shown, the upgrade loop is told how
 * many levels it gained. The state thus runs ahead of the display, and _stagesInFlight counts the
 * levels gained but not yet shown. _visualizing is the completion WaitSettled awaits, opened by
 * the first step of a burst and resolved after the last. Construct comes first, then Initialize,
 * which prepares the table the steps read.
 */
#include "abilities/experience/InGameExperienceController.h"

#include "abilities/collectors/PassiveCollectors.h"
#include "abilities/window/AbilitiesUpgradingLoop.h"
#include "battle/units/UnitView.h"
#include "gamedata/experience/InGameExperienceConfig.h"
#include "platform/anim/TweenEngine.h"
#include "platform/async/Waits.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "services/connectivity/InternetConnectionServant.h"

#include <algorithm>

namespace Veltrane::App::Abilities {

void InGameExperienceController::Construct(std::shared_ptr<InGameExperienceConfig> inGameExperienceConfig,
                                           std::shared_ptr<IExperienceStepsView> inGameExperienceProgressBar,
                                           std::shared_ptr<AbilitiesUpgradingLoop> abilitiesUpgradingLoop,
                                           std::shared_ptr<SessionAcceleratedExperienceCollector> sessionAcceleratedExperienceCollector,
                                           std::optional<std::shared_ptr<Core::InternetConnectionServant>> internetConnectionServant) {
    // Without the servant the pointer is null, and the offline window is skipped later.
    _internetConnectionServant = internetConnectionServant.value_or(nullptr);
    _inGameExperienceConfig = std::move(inGameExperienceConfig);
    _inGameExperienceProgressBar = std::move(inGameExperienceProgressBar);
    _abilitiesUpgradingLoop = std::move(abilitiesUpgradingLoop);
    _sessionAcceleratedExperienceCollector = std::move(sessionAcceleratedExperienceCollector);
}

void InGameExperienceController::Initialize(const std::vector<LevelExperienceData>& levelsExperienceData, int32_t totalEnemies,
                                            std::optional<InGameExperienceState> state) {
    InGameExperienceState start = state.value_or(InGameExperienceState{});
    const int32_t pending = std::max(0, start.PendingLevelUps);
    // The saved level-ups go to the loop below and do not stay in the state, as CurrentState works
    // the number out anew. A negative saved number counts as 0.
    start.PendingLevelUps = 0;
    _inGameExperienceConfig->Initialize(levelsExperienceData, totalEnemies);
    AddStep(InitializeExperienceStep::CreateStep(start));
    // The cards of a level-up the last run left open.
    _abilitiesUpgradingLoop->ShowAbilitiesUpgradingWindow(pending);
}

// The caller owns the returned subscription and _life does not cover it. Its callback holds a bare
// this, so it must be disposed before the controller goes.
Platform::Disposable InGameExperienceController::OnUnitRemove(Platform::Observable<Scenes::Game::UnitView*> removed) {
    Platform::Disposable subscription = removed.Subscribe([this](Scenes::Game::UnitView* view) {
        if (view != nullptr) {
            AddSoul(*view);
        }
    });
    return subscription;
}

void InGameExperienceController::AddSoul(const Scenes::Game::UnitView& view) {
    // Copies what the soul needs and keeps no reference to the view, so the step can be shown
    // after the unit is gone.
    AddSoul(SoulInfo{view.CurrentUnitState.UnitType, view.CurrentUnitState.SkinType, view.GetGameObject().GetTransform().Position()});
}

void InGameExperienceController::AddSoul(const SoulInfo& soul) {
    int32_t value = 0;
    // A unit whose experience cannot be worked out loses only its own gain; the exception does not
    // escape into the removal event.
    try {
        value = _sessionAcceleratedExperienceCollector->GetMultipliedExperience(_inGameExperienceConfig->CalcXpPerEnemy(soul.UnitType));
    } catch (...) {
        Platform::Log::Error("No experience for a removed unit: " + Platform::Describe(std::current_exception()));
        return;
    }
    auto step = AddExperienceStep::CreateStep(_currentState, soul, *_inGameExperienceConfig, value);
    // With the cap on, a kill is refused only at the last threshold or with an empty table.
    if (!step->IsSoulAdded) {
        return;
    }
    AddStep(step);
}

void InGameExperienceController::ForceAddExpPoints() {
    const int32_t value =
        _sessionAcceleratedExperienceCollector->GetMultipliedExperience(_inGameExperienceConfig->CalcXpPerEnemy(UnitType::Default));
    AddStep(ForceAddExpPointsStep::CreateStep(_currentState, *_inGameExperienceConfig, value));
}

void InGameExperienceController::ForceComplete() { AddStep(ForceAddExpStep::CreateStep(_currentState, *_inGameExperienceConfig)); }

InGameExperienceState InGameExperienceController::CurrentState() const {
    InGameExperienceState state = _currentState;
    // Adds the levels still on their way to the bar to those the loop has yet to handle: 1 in
    // flight and 2 pending are saved as 3, which Initialize hands to the loop on a restore.
    state.PendingLevelUps = _stagesInFlight + _abilitiesUpgradingLoop->Pending();
    return state;
}

void InGameExperienceController::AddStep(const std::shared_ptr<ExperienceStep>& step) {
    if (!step->IsValid()) {
        return;
    }
    // Applied before it is shown, so the next kill builds on the new count: from 10, two kills of
    // 5 in one frame give 15 and then 20, not 15 twice.
    TryApplyStep(*step);
    _steps.push_back(step);
    VisualizeSteps();
}

void InGameExperienceController::TryApplyStep(const ExperienceStep& step) {
    _currentState = step.FinalState;
    // OnVisualizingFinished subtracts the same clamped number; if the two differed, the saved
    // level-ups would drift.
    _stagesInFlight += std::max(0, step.AddedStages());
}

void InGameExperienceController::VisualizeSteps() {
    // Does not wait for the bar, so several steps can be in progress together.
    while (!_steps.empty()) {
        // Steps that arrive while a completion is open join it, so one wait covers the whole
        // burst.
        if (!_visualizing) {
            _visualizing.emplace();
        }
        // Counted before the bar gets the step, so a result set inside VisualizeStep brings the
        // counter back to 0 and not below.
        ++_stepsInProgress;
        std::shared_ptr<ExperienceStep> step = std::move(_steps.front());
        _steps.pop_front();
        _currentStep = step;
        // Keeps the step alive until its result comes. The callback holds only the address,
        // because a shared pointer stored in the step's own subscription could keep the step alive
        // through itself.
        _showing.push_back(step);
        ExperienceStep* raw = step.get();
        // Skip(1) passes over the value the property already holds, and First lets a step finish
        // only once. The subscription must precede VisualizeStep, or a result set there would be
        // the value skipped.
        step->StepResult.Skip(1).First().Subscribe(_life, [this, raw](const Scenes::Game::StepResult&) {
            const auto found = std::find_if(_showing.begin(), _showing.end(), [raw](const auto& held) { return held.get() == raw; });
            if (found != _showing.end()) {
                // A copy, since erasing the entry drops the list's hold on the step while it is
                // still needed below.
                const std::shared_ptr<ExperienceStep> shown = *found;
                _showing.erase(found);
                OnVisualizingFinished(shown);
            }
        });
        _inGameExperienceProgressBar->VisualizeStep(step);
    }
}

void InGameExperienceController::OnVisualizingFinished(const std::shared_ptr<ExperienceStep>& step) {
    const int32_t added = std::max(0, step->AddedStages());
    // Taken off before the loop receives the levels, so CurrentState does not count them in both
    // places.
    _stagesInFlight -= added;
    if (added > 0 && _internetConnectionServant) {
        // Offline, the no-internet window comes first (the refresh by ad needs the network); the
        // cards do not wait for it.
        _life.StartTask(_internetConnectionServant->TryShowNoInternetPanel(_life.Token()));
    }
    _abilitiesUpgradingLoop->ShowAbilitiesUpgradingWindow(added);
    --_stepsInProgress;
    // Only the last step of a burst starts the finish.
    if (_stepsInProgress <= 0) {
        _life.StartTask(FinishVisualizing());
    }
}

Platform::Task<> InGameExperienceController::FinishVisualizing() {
    // The pause lets a step added in the meantime keep the same completion open.
    co_await Platform::NextFrame();
    co_await Platform::WaitUntil([this] { return !_inGameExperienceProgressBar->HasPendingUpdate(); });
    // Checked again after the waits: new steps may be in progress, whose own finish will close the
    // completion, or another finish may have closed it already.
    if (_stepsInProgress <= 0 && _visualizing) {
        // Moved out and cleared before it is resolved, so a waiter resumed inside TrySetResult
        // finds no open completion and does not wait on a finished one.
        auto visualizing = std::move(*_visualizing);
        _visualizing.reset();
        visualizing.TrySetResult();
    }
}

Platform::Task<> InGameExperienceController::WaitSettled() {
    // Both sides are checked again after each wait, because new steps may start while cards are
    // open and shown steps may open cards.
    while (_visualizing || _abilitiesUpgradingLoop->IsRunning()) {
        if (_visualizing) {
            // The task is held in a local because FinishVisualizing clears the optional before it
            // resolves the completion.
            const Platform::Task<> shown = _visualizing->GetTask();
            co_await shown;
        } else {
            co_await _abilitiesUpgradingLoop->WaitIdle();
        }
    }
}

void InGameExperienceController::Dispose() { _life.End(); }

} // namespace Veltrane::App::Abilities
