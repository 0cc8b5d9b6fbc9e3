/*
 * Builds a step object for what the attack controllers, the units registry and the magazine
 * report, and tracks it until its result comes back. The handlers all go through AddStep, which
 * records the step, registers it in _visualizingSteps and hands it to the view. The result returns
 * through OnVisualizingComplete, which ends the entry and passes the step to StepsPostProcessor.
 * Dispose ends _life first, so no source can add a step while the entries are torn down.
 */
#include "hero/PlayerController.h"

#include "battle/units/UnitsController.h"
#include "hero/PlayerAutoAttackController.h"
#include "hero/PlayerHoldingAttackController.h"
#include "hero/PlayerView.h"
#include "hero/bullets/CartridgesController.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace Veltrane::App::Scenes::Game {

void PlayerController::Construct(std::shared_ptr<CartridgesController> cartridgesController, Platform::Ref<BoardController> boardController,
                                 std::shared_ptr<PlayerAutoAttackController> playerAutoAttackController,
                                 std::shared_ptr<PlayerHoldingAttackController> playerHoldingAttackController,
                                 std::shared_ptr<UnitsController> unitsController) {
    _cartridgesController = std::move(cartridgesController);
    _boardController = std::move(boardController);
    _playerAutoAttackController = std::move(playerAutoAttackController);
    _playerHoldingAttackController = std::move(playerHoldingAttackController);
    _unitsController = std::move(unitsController);
}

void PlayerController::Initialize() {
    // Each source is tested on its own, so a missing one costs only its own events.
    if (_playerAutoAttackController) {
        _playerAutoAttackController->OnAttack().Subscribe(_life, [this](glm::vec3 p) { UnitDamageStep(p); });
    }
    if (_playerHoldingAttackController) {
        _playerHoldingAttackController->OnAttack().Subscribe(_life, [this](glm::vec3 p) { UnitDamageStep(p); });
        _playerHoldingAttackController->OnRotate().Subscribe(_life, [this](glm::vec3 p) { UnitRotateStep(p); });
    }
    if (_playerAutoAttackController) {
        _playerAutoAttackController->OnRotate().Subscribe(_life, [this](glm::vec3 p) { UnitRotateStep(p); });
    }
    if (_unitsController) {
        _unitsController->UnitsAttackAreaClear().Subscribe(_life, [this](Platform::Unit) { UnitIdleStep(); });
    }
    if (_cartridgesController) {
        _cartridgesController->StartReloading().Subscribe(_life, [this](float t) { ReloadStep(t); });
    }
    // Comes after the subscriptions, so the sources are already wired when the first step is
    // added.
    UnitInitializeStep();
}

void PlayerController::Dispose() {
    _life.End();
    for (auto& entry : _visualizingSteps) {
        entry.second.Dispose();
    }
    _visualizingSteps.clear();
}

// Looked up afresh on each call. It is null when the board or its hero transform is missing, so
// callers must test it.
PlayerView* PlayerController::View() const {
    const BoardController* board = _boardController.Get();
    Platform::Transform* hero = board != nullptr ? board->PlayerView.Get() : nullptr;
    return hero != nullptr ? hero->GetGameObject().GetComponent<PlayerView>() : nullptr;
}

// Every step starts from a default PlayerState, not from _currentState, so no step builds on the
// one before.
void PlayerController::UnitDamageStep(glm::vec3 position) { AddStep(PlayerAttackStep::CreateStep(PlayerState{}, position)); }
void PlayerController::UnitRotateStep(glm::vec3 position) { AddStep(PlayerRotateStep::CreateStep(PlayerState{}, position)); }
void PlayerController::UnitIdleStep() { AddStep(PlayerIdleStep::CreateStep(PlayerState{})); }
void PlayerController::ReloadStep(float reloadingTime) { AddStep(PlayerReloadingStep::CreateStep(PlayerState{}, reloadingTime)); }
void PlayerController::UnitInitializeStep() { AddStep(PlayerInitializeStep::CreateStep(PlayerState{})); }

void PlayerController::AddStep(const std::shared_ptr<PlayerStep>& step) {
    // An invalid step is dropped before the current state, the current step or Visualizing
    // changes.
    if (!step->IsValid()) {
        return;
    }
    _currentState = step->FinalState;
    _currentStep = step;
    // Registered before the view receives it, so a result raised already inside VisualizeStep
    // finds its entry.
    BeginVisualizedStep(_visualizingSteps, Visualizing, step, [this](const StepResult& result) { OnVisualizingComplete(result); });
    if (PlayerView* view = View()) {
        view->VisualizeStep(step);
    }
}

void PlayerController::OnVisualizingComplete(const StepResult& result) {
    EndVisualizedStep(_visualizingSteps, Visualizing, result,
                      [this](const std::shared_ptr<PlayerStep>& step) { StepsPostProcessor(step); });
}

void PlayerController::StepsPostProcessor(const std::shared_ptr<PlayerStep>& step) {
    if (std::dynamic_pointer_cast<PlayerInitializeStep>(step)) {
        // The flag is set before the event, so a subscriber that asks IsInitialized already gets
        // true.
        _isInitialized = true;
        _initilized.OnNext();
    }
}

} // namespace Veltrane::App::Scenes::Game
