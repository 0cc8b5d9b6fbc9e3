// The drone shows each booster shot: it turns for the aimed balls, plays its attack for the
// clip's length of battle time, turns back to rest, and holds other boosters while it shoots.
#include "tests/battle/boosters/BoostersFixture.h"

#include "hero/HeroTemplates.h"
#include "hero/drone/DroneController.h"
#include "hero/drone/DroneView.h"
#include "platform/di/Lazy.h"

#include <gtest/gtest.h>

using namespace BattleTest;

namespace {

float Off(const DroneView& view) {
    return DroneIdleStep::Angle(view.GetTransform().Rotation(), glm::quat(glm::radians(view.BaseEulerAngles)));
}

struct DroneRun {
    std::shared_ptr<DroneController> controller = std::make_shared<DroneController>();
    DroneView* view = nullptr;
    Platform::CancellationTokenSource scene;
    BoostersRun battle{[this](BoostersRun& run) {
        Platform::GameObject& hero = run.scene.CreateGameObject("Hero");
        run.board->PlayerView = Platform::Ref<Platform::Transform>(hero.GetTransform());
        view = &HeroTemplates::BuildDrone(*run.board, nullptr);
        view->InjectBase::Construct(scene.Token());
        view->Construct(run.clock);
        controller->Construct(Platform::Ref<BoardController>(*run.board), Platform::Lazy<BoostersController>(run.container));
        return controller;
    }};

    DroneRun() { controller->Initialize(); }
    ~DroneRun() {
        scene.Cancel();
        controller->Dispose();
    }
    DroneAnimationController& Animation() { return *view->AnimationController(); }
};

TEST(Drone, AtRestFromTheStartAndAShotThatDoesNotTurnItLeavesNoIdleStep) {
    DroneRun drone;
    // The initialize step completed at once; a drone at rest gets no idle step.
    EXPECT_EQ(drone.controller->VisualizingStepsCount(), 0u);
    EXPECT_FALSE(drone.controller->Visualizing.Value().has_value());
    EXPECT_FLOAT_EQ(drone.Animation().AttackAnimationTime(), 0.4f);

    drone.controller->FireBallStep({5.0f, 0.0f, -10.0f});
    EXPECT_TRUE(drone.controller->IsAnyBoosterVisualizing());
    EXPECT_TRUE(drone.Animation().PlayerAnimatorController()->IsInState("idle"));
    drone.battle.Frames(2);
    EXPECT_TRUE(drone.Animation().PlayerAnimatorController()->IsInState("attack"));
    drone.battle.Seconds(0.45f);
    EXPECT_FALSE(drone.controller->IsAnyBoosterVisualizing());
    EXPECT_EQ(drone.controller->VisualizingStepsCount(), 0u);
    EXPECT_LT(Off(*drone.view), 1.0f);
    // A type the drone has no step for.
    drone.controller->OnBoosterUsed({static_cast<App::AbilityType>(104), {}});
    EXPECT_FALSE(drone.controller->IsAnyBoosterVisualizing());
}

TEST(Drone, AnIceBallTurnsItToTheTargetAndTheIdleStepTurnsItBackOnBattleTime) {
    for (const float speed : {1.0f, 2.0f}) {
        SCOPED_TRACE(speed);
        DroneRun drone;
        drone.battle.clock->TimeScale.Value(speed);
        drone.battle.Frames(1);
        drone.controller->IceBallStep(drone.view->GetTransform().Position() + glm::vec3(6.0f, -2.0f, -8.0f));
        drone.battle.Frames(6);
        EXPECT_GT(Off(*drone.view), 20.0f); // turned within the aim duration (0.05 s)
        // The shot lasts the clip (0.4 s of battle time), then the turn back takes the aim duration.
        int frames = 0;
        while (drone.controller->VisualizingStepsCount() > 0 && frames < 600) {
            drone.battle.Frames(1);
            ++frames;
        }
        EXPECT_NEAR(frames, static_cast<int>(std::lround((0.4f + 0.05f) * 60.0f / speed)) - 6, 2);
        EXPECT_LT(Off(*drone.view), 1.0f);
        EXPECT_FALSE(drone.controller->Visualizing.Value().has_value());
    }
}

TEST(Drone, APauseHoldsTheShotAndANewShotCancelsTheTurnBack) {
    DroneRun drone;
    drone.controller->ToxicBallStep(drone.view->GetTransform().Position() + glm::vec3(-6.0f, 0.0f, -4.0f));
    {
        PauseHandle pause = drone.battle.clock->RequestPause();
        drone.battle.Seconds(2.0f);
        EXPECT_TRUE(drone.controller->IsAnyBoosterVisualizing());
    }
    drone.battle.Seconds(0.42f);
    // The shot is over: only the idle step is turning the drone back.
    EXPECT_FALSE(drone.controller->IsAnyBoosterVisualizing());
    ASSERT_EQ(drone.controller->VisualizingStepsCount(), 1u);
    drone.controller->AdditionalLightStep({});
    drone.battle.Frames(1);
    // The turn back was cancelled and left the set; the lightning's shot stands alone.
    EXPECT_EQ(drone.controller->VisualizingStepsCount(), 1u);
    EXPECT_TRUE(drone.controller->IsAnyBoosterVisualizing());
    drone.battle.Seconds(0.6f);
    EXPECT_EQ(drone.controller->VisualizingStepsCount(), 0u);
    EXPECT_LT(Off(*drone.view), 1.0f);
}

TEST(Drone, TheLightningFiresOnceThenWaitsForTheDroneAndItsReload) {
    DroneRun drone;
    drone.battle.abilities.Take(App::AbilityType::Lightning);
    auto& unit = drone.battle.Unit(2, 5.0f);
    drone.battle.entering.OnNext(&unit);
    drone.battle.Frames(1);
    ASSERT_EQ(drone.battle.used.size(), 1u);
    // The use is shown in the frame it is made: the booster reloads before it is published.
    EXPECT_TRUE(drone.controller->IsAnyBoosterVisualizing());
    drone.battle.Seconds(4.2f);
    EXPECT_EQ(drone.battle.used.size(), 2u);
}

} // namespace
