// The board's kill feedback: a jolt of the battle camera that never overlaps itself and runs on
// engine time.
#include "tests/battle/support/BattleObjectsRun.h"

#include "battle/units/GameFeedbacksManager.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

using namespace BattleTest;
using Veltrane::App::Scenes::Game::GameFeedbacksManager;

namespace {

struct FeedbackBoard : BattleObjectsRun {
    Platform::Transform& camera = scene.CreateGameObject("Camera").GetTransform();
    GameFeedbacksManager& feedbacks = scene.CreateGameObject("Feedbacks").AddComponent<GameFeedbacksManager>();
    const glm::vec3 rest{0.0f, 16.0f, 4.0f};

    FeedbackBoard() {
        camera.SetLocalPosition(rest);
        feedbacks.Construct(run.GetEngine());
        feedbacks._shakeTarget = Platform::Ref<Platform::Transform>(camera);
    }
    int FramesOfFeedback() const { return static_cast<int>(feedbacks.TotalDuration() * 60.0f) + 2; }
};

TEST(KillFeedback, KillsDuringOneJoltPlayItOnceAndTheCameraComesBackToRest) {
    FeedbackBoard board;
    board.feedbacks.OnDestroyEnemy();
    board.Frames(2);
    EXPECT_TRUE(board.feedbacks.IsDestroyEnemyFeedbackPlaying());
    EXPECT_NE(board.camera.LocalPosition(), board.rest);
    // Two more kills while it plays: nothing new starts.
    board.feedbacks.OnDestroyEnemy();
    board.Frames(1);
    board.feedbacks.OnDestroyEnemy();
    EXPECT_EQ(board.feedbacks.PlayedCount(), 1);

    board.Frames(board.FramesOfFeedback());
    EXPECT_FALSE(board.feedbacks.IsDestroyEnemyFeedbackPlaying());
    EXPECT_EQ(board.camera.LocalPosition(), board.rest);

    // The next kill after it ended jolts again, from the same rest.
    board.feedbacks.OnDestroyEnemy();
    EXPECT_EQ(board.feedbacks.PlayedCount(), 2);
    board.Frames(board.FramesOfFeedback());
    EXPECT_EQ(board.camera.LocalPosition(), board.rest);
}

TEST(KillFeedback, APausedBattleStillEndsTheJolt) {
    FeedbackBoard board;
    board.clock->Pause(true);
    board.Frames(1);
    board.feedbacks.OnDestroyEnemy();
    board.Frames(board.FramesOfFeedback());
    EXPECT_FALSE(board.feedbacks.IsDestroyEnemyFeedbackPlaying());
    EXPECT_EQ(board.camera.LocalPosition(), board.rest);
}

} // namespace
