/*
 * Turns booster uses into steps the drone plays and tracks them until their results arrive. A use
 * goes through OnBoosterUsed and ShowWhenReloading to AddBoosterStep, which picks the step type,
 * and AddStep then applies the step, registers it and hands it to the view. The result comes back
 * through OnVisualizingComplete, and StepsPostProcessor asks for a turn to rest once
 * _visualizingSteps is empty. That collection is the shared state behind the busy check, the
 * cancelling of idle turns and the return to rest.
 */
#include "hero/drone/DroneController.h"

#include "hero/boosters/BoostersController.h"
#include "hero/drone/DroneView.h"
#include "platform/async/Waits.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <typeinfo>

namespace Veltrane::App::Scenes::Game {

void DroneController::Construct(Platform::Ref<BoardController> boardController, Platform::Lazy<BoostersController> boostersController) {
    _boardController = std::move(boardController);
    _boostersController = std::move(boostersController);
}

void DroneController::Initialize() {
    // The lazy controller is first used here, since Construct only stores it. The handler captures
    // this, so it is tied to _life, which Dispose ends.
    _boostersController->AbilityUsed().Subscribe(_life, [this](std::pair<App::AbilityType, glm::vec3> use) { OnBoosterUsed(use); });
    // This is not an idle step, so its end also leads to UnitIdleStep, which turns a drone that
    // starts off its rest pose.
    UnitInitializeStep();
}

void DroneController::Dispose() {
    // The result handlers capture this, so they are released before the steps themselves are
    // dropped.
    for (auto& entry : _visualizingSteps) {
        entry.second.Dispose();
    }
    _visualizingSteps.clear();
    _life.End();
}

// Null when the board, its drone transform or the view component is absent, so callers check the
// result.
DroneView* DroneController::View() const {
    const BoardController* board = _boardController.Get();
    Platform::Transform* drone = board != nullptr ? board->DroneView.Get() : nullptr;
    return drone != nullptr ? drone->GetGameObject().GetComponent<DroneView>() : nullptr;
}

bool DroneController::IsAnyBoosterVisualizing() const {
    // Tests for the marker interface rather than a list of classes: a freeze step counts as busy,
    // while a lone initialize or idle step does not.
    return std::any_of(_visualizingSteps.begin(), _visualizingSteps.end(),
                       [](const auto& entry) { return dynamic_cast<const IDroneBoosterStep*>(entry.first.get()) != nullptr; });
}

namespace {
// The boosters the drone has a shot step for.
bool HasShot(App::AbilityType type) {
    switch (type) {
    case App::AbilityType::BlastWave:
    case App::AbilityType::Freeze:
    case App::AbilityType::HyperAttack:
    case App::AbilityType::Lightning:
    case App::AbilityType::FireBall:
    case App::AbilityType::IceBall:
    case App::AbilityType::ToxicBall:
    case App::AbilityType::Saw: return true;
    default: return false;
    }
}
} // namespace

void DroneController::OnBoosterUsed(std::pair<App::AbilityType, glm::vec3> useData) {
    // Another type has no booster to wait for and no step.
    if (HasShot(useData.first)) {
        _life.StartTask(ShowWhenReloading(useData.first, useData.second));
    }
}

// The controller starts the reload before it publishes the use, so this normally adds the step
// at once; otherwise in the first frame the booster reports reloading.
Platform::Task<> DroneController::ShowWhenReloading(App::AbilityType type, glm::vec3 target) {
    while (!_boostersController->GetBoosterController(type).IsReloading()) {
        co_await Platform::NextFrame();
    }
    AddBoosterStep(type, target);
}

void DroneController::AddBoosterStep(App::AbilityType type, glm::vec3 target) {
    // Keep these cases in step with HasShot. A type accepted there but absent here would wait for
    // its reload and then add nothing.
    switch (type) {
    case App::AbilityType::BlastWave: BlastWaveBoosterStep(target); break;
    case App::AbilityType::Freeze: FreezeBoosterStep(target); break;
    case App::AbilityType::HyperAttack: HyperAttackBoosterStep(target); break;
    case App::AbilityType::Lightning: AdditionalLightStep(target); break;
    case App::AbilityType::FireBall: FireBallStep(target); break;
    case App::AbilityType::IceBall: IceBallStep(target); break;
    case App::AbilityType::ToxicBall: ToxicBallStep(target); break;
    case App::AbilityType::Saw: SawStep(target); break;
    default: break;
    }
}

void DroneController::FreezeBoosterStep(glm::vec3) { AddStep(DroneFreezeStep::CreateStep(DroneState{})); }
void DroneController::HyperAttackBoosterStep(glm::vec3) { AddStep(DroneHyperAttackStep::CreateStep(DroneState{})); }
void DroneController::BlastWaveBoosterStep(glm::vec3) { AddStep(DroneBlastWaveStep::CreateStep(DroneState{})); }
// The three ball steps keep the target for the view; the other shots drop it because they show
// where the drone stands.
void DroneController::FireBallStep(glm::vec3 target) { AddStep(DroneFireBallStep::CreateStep(DroneState{}, target)); }
void DroneController::IceBallStep(glm::vec3 target) { AddStep(DroneIceBallStep::CreateStep(DroneState{}, target)); }
void DroneController::ToxicBallStep(glm::vec3 target) { AddStep(DroneToxicBallStep::CreateStep(DroneState{}, target)); }
void DroneController::SawStep(glm::vec3) { AddStep(DroneSawStep::CreateStep(DroneState{})); }
void DroneController::AdditionalLightStep(glm::vec3) { AddStep(DroneAdditionalLightStep::CreateStep(DroneState{})); }
void DroneController::UnitInitializeStep() { AddStep(DroneInitializeStep::CreateStep(DroneState{})); }

void DroneController::UnitIdleStep() {
    DroneView* view = View();
    if (view == nullptr) {
        return;
    }
    // The rotation is read at this moment to decide whether a turn is needed. At a yaw of 178
    // degrees against a rest of -180 the gap is 2 degrees, so the step is valid; at 179.5 it is
    // not, and AddStep drops it.
    AddStep(DroneIdleStep::CreateStep(DroneState{}, view->GetTransform().Rotation(), view->BaseEulerAngles));
}

bool DroneController::TryApplyStep(const DroneStep& step) {
    if (!step.IsValid()) {
        return false;
    }
    _currentState = step.FinalState;
    return true;
}

void DroneController::StepsPreProcessor(const std::shared_ptr<DroneStep>& step) {
    // A shot takes over from a running turn to rest. An idle step leaves other steps alone.
    if (!std::dynamic_pointer_cast<DroneIdleStep>(step)) {
        TryCancelConcreteSteps({typeid(DroneIdleStep)});
    }
}

void DroneController::TryCancelConcreteSteps(const std::vector<std::type_index>& unitSteps) {
    for (auto& entry : _visualizingSteps) {
        // Dereferencing gives the step's runtime class, and the match is exact: a class derived
        // from a listed one would not be found.
        const std::type_index type(typeid(*entry.first));
        if (std::find(unitSteps.begin(), unitSteps.end(), type) != unitSteps.end()) {
            entry.first->StepCancellationTokenSource.Cancel();
        }
    }
}

void DroneController::AddStep(const std::shared_ptr<DroneStep>& step) {
    if (!TryApplyStep(*step)) {
        return;
    }
    StepsPreProcessor(step);
    _currentStep = step;
    // Registration comes before the view sees the step, because the view completes an initialize
    // step inside VisualizeStep and that result needs its handler in place.
    BeginVisualizedStep(_visualizingSteps, Visualizing, step, [this](const StepResult& result) { OnVisualizingComplete(result); });
    if (DroneView* view = View()) {
        view->VisualizeStep(step);
    }
}

void DroneController::OnVisualizingComplete(const StepResult& result) {
    EndVisualizedStep(_visualizingSteps, Visualizing, result, [this](const std::shared_ptr<DroneStep>& step) { StepsPostProcessor(step); });
}

void DroneController::StepsPostProcessor(const std::shared_ptr<DroneStep>& step) {
    // With two shots running, the end of the first leaves the collection non-empty, so the drone
    // turns back only after the second. The end of an idle step asks for no other, or a turn
    // cancelled halfway could start itself again.
    if (_visualizingSteps.empty() && !std::dynamic_pointer_cast<DroneIdleStep>(step)) {
        UnitIdleStep();
    }
}

} // namespace Veltrane::App::Scenes::Game
