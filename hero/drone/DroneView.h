/*
 * Declares the component that receives drone steps and holds the authored references and rest pose
 * needed to play them.
 */
#pragma once

#include "battle/steps/InteractableElementView.h"
#include "battle/time/TimeScaleManager.h"
#include "hero/drone/DroneAnimationController.h"
#include "hero/drone/DroneSteps.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <memory>

namespace Veltrane::App::Scenes::Game {

// The hero's drone: shows each booster shot, and is where booster effects start.
class DroneView final : public BoardObjectView<DroneStep, DroneState> {
    MG_CLASS(DroneView, "Veltrane.App.Scenes.Game");
    using InjectBase = BoardObjectView<DroneStep, DroneState>;

    // Needed before the initialize step arrives, since VisualizeStep passes this clock on to the
    // animation controller.
    void Construct(std::shared_ptr<TimeScaleManager> timeScaleManager) { _timeScaleManager = std::move(timeScaleManager); }

    void VisualizeStep(const std::shared_ptr<DroneStep>& step) override;

    Platform::Transform* AttackPoint() const { return _attackPoint.Get(); }
    DroneAnimationController* AnimationController() const { return _droneAnimationController.Get(); }

    // Authored.
    Platform::Ref<DroneAnimationController> _droneAnimationController;
    Platform::Ref<Platform::Transform> _attackPoint;
    // In degrees. Both the check for whether a turn is needed and the turn itself use this value,
    // so they agree on what rest means.
    glm::vec3 BaseEulerAngles{0.0f, -180.0f, 0.0f};

private:
    // The step is taken by value so that the coroutine frame keeps it alive until its result is
    // set.
    Platform::Task<> IdleVisualization(std::shared_ptr<DroneIdleStep> step);
    Platform::Task<> ShotVisualization(std::shared_ptr<DroneStep> step, glm::vec3 position, bool useAim);

    std::shared_ptr<TimeScaleManager> _timeScaleManager;
};

} // namespace Veltrane::App::Scenes::Game
