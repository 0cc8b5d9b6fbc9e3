/*
 * Plays a step on the animation controller and reports its result back through the step.
 * VisualizeStep chooses by runtime type: the initialize step finishes at once, while idle turns
 * and shots run as tasks that set the result when the animation ends.
 */
#include "hero/drone/DroneView.h"

namespace Veltrane::App::Scenes::Game {

void DroneView::VisualizeStep(const std::shared_ptr<DroneStep>& step) {
    DroneAnimationController* animation = _droneAnimationController.Get();
    if (animation == nullptr) {
        return;
    }
    if (std::dynamic_pointer_cast<DroneInitializeStep>(step)) {
        // This measures the attack clip, so it has to come before the first shot.
        animation->Initialize(_timeScaleManager);
        step->SetResult(Result::Completed);
    } else if (auto idle = std::dynamic_pointer_cast<DroneIdleStep>(step)) {
        StartTask(IdleVisualization(std::move(idle)));
    } else if (std::dynamic_pointer_cast<DroneHyperAttackStep>(step) || std::dynamic_pointer_cast<DroneBlastWaveStep>(step) ||
               std::dynamic_pointer_cast<DroneFreezeStep>(step) || std::dynamic_pointer_cast<DroneSawStep>(step) ||
               std::dynamic_pointer_cast<DroneAdditionalLightStep>(step)) {
        // Without aiming the position turns nothing, so the drone's own place serves as a filler.
        StartTask(ShotVisualization(step, GetTransform().Position(), false));
    } else if (auto fire = std::dynamic_pointer_cast<DroneFireBallStep>(step)) {
        // The drone does not turn for a fire ball.
        StartTask(ShotVisualization(step, fire->TargetPosition, false));
    } else if (auto ice = std::dynamic_pointer_cast<DroneIceBallStep>(step)) {
        StartTask(ShotVisualization(step, ice->TargetPosition, true));
    } else if (auto toxic = std::dynamic_pointer_cast<DroneToxicBallStep>(step)) {
        StartTask(ShotVisualization(step, toxic->TargetPosition, true));
    }
}

Platform::Task<> DroneView::IdleVisualization(std::shared_ptr<DroneIdleStep> step) {
    co_await _droneAnimationController->SetIdle(BaseEulerAngles, step->StepCancellationTokenSource.Token());
    // A cancelled turn also ends the wait normally, so it still reports completion; only the end
    // of the scene leaves the result unset.
    if (!SceneCancellationToken.IsCancellationRequested()) {
        step->SetResult(Result::Completed);
    }
}

Platform::Task<> DroneView::ShotVisualization(std::shared_ptr<DroneStep> step, glm::vec3 position, bool useAim) {
    // Either the end of the scene or a cancel of this step stops the shot. The step owns the
    // linked source behind the token.
    const auto token = step->OwnLinked({SceneCancellationToken, step->StepCancellationTokenSource.Token()}).Token();
    co_await _droneAnimationController->DefaultAttack(position, token, useAim);
    step->SetResult(Result::Completed);
}

} // namespace Veltrane::App::Scenes::Game
