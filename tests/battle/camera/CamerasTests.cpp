/*
 * Checks how a screen point becomes a direction on the ground, how the field of view is fitted to
 * the screen, and how the quality level follows the target frame rate. CameraRun sets up a real
 * camera whose pitch decides whether its centre ray reaches the ground. The fitting and level
 * tests are plain calls with no scene, while the upscaler test advances battle time step by step.
 */
#include "battle/camera/CamerasController.h"
#include "battle/camera/QualityManager.h"

#include "../support/BattleObjectsRun.h"

#include "platform/base/LogSinks.h"

#include <glm/gtc/quaternion.hpp>

#include <gtest/gtest.h>

using namespace Veltrane::App::Scenes::Game;

namespace {

struct CameraRun : BattleTest::BattleObjectsRun {
    CamerasController* cameras = nullptr;
    Platform::Camera* game = nullptr;

    // A camera 20 up and 20 back, looking down +z at 45 degrees: its centre ray meets the ground
    // at the origin.
    explicit CameraRun(float pitchDegrees = 45.0f) {
        Platform::GameObject& object = scene.CreateGameObject("Cameras");
        cameras = &object.AddComponent<CamerasController>();
        Platform::GameObject& gameObject = scene.CreateGameObject("Camera");
        game = &gameObject.AddComponent<Platform::Camera>();
        game->SetAspect(0.5f);
        // A positive pitch about x tips the view down: at 45 degrees it drops 20 while going 20
        // forward. A negative one tips it up, so the ray never comes down to the ground.
        gameObject.GetTransform().SetPositionAndRotation({0.0f, 20.0f, -20.0f},
                                                         glm::angleAxis(glm::radians(pitchDegrees), glm::vec3(1.0f, 0.0f, 0.0f)));
        game->SetFieldOfView(60.0f);
        cameras->_gameCamera = Platform::Ref<Platform::Camera>(*game);
        cameras->_cameraSettings.push_back({CameraType::Start, Platform::Ref<Platform::Camera>(*game)});
    }
    glm::vec3 Centre() const {
        return {static_cast<float>(game->PixelWidth()) / 2.0f, static_cast<float>(game->PixelHeight()) / 2.0f, 0.0f};
    }
};

TEST(Cameras, ScreenDirectionFollowsTheRayToTheGroundAtTheStartsHeight) {
    CameraRun run;
    // The centre ray meets the ground at (0, 0, 0): from (0, 0, -10) that is straight +z.
    glm::vec3 centre = run.Centre();
    glm::vec3 d = run.cameras->GetScreenDirection(centre, {0.0f, 0.0f, -10.0f});
    EXPECT_NEAR(d.x, 0.0f, 1e-4f);
    EXPECT_NEAR(d.z, 1.0f, 1e-4f);
    // From a point to the right of the hit, the direction points back left.
    d = run.cameras->GetScreenDirection(centre, {5.0f, 0.0f, 0.0f});
    EXPECT_NEAR(d.x, -1.0f, 1e-4f);
    // A touch that lands on the start itself gives no direction.
    EXPECT_EQ(run.cameras->GetScreenDirection(centre, {0.0f, 0.0f, 0.0f}), glm::vec3(0.0f));
    // Where it lands agrees with the projection of that point.
    const glm::vec3 onScreen = run.cameras->WorldToScreenPoint({3.0f, 0.0f, 4.0f});
    // The way from the origin to (3, 0, 4) is 5 long, hence 0.6 and 0.8. The tolerance is wider
    // here because the point goes to the screen and back.
    d = run.cameras->GetScreenDirection(onScreen, {0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(d.x, 0.6f, 1e-3f);
    EXPECT_NEAR(d.z, 0.8f, 1e-3f);
}

TEST(Cameras, ARayAboveTheHorizonAimsForwardAndSaysSo) {
    CameraRun run(-10.0f); // looking up
    const glm::vec3 d = run.cameras->GetScreenDirection(run.Centre(), {0.0f, 0.0f, 0.0f});
    // Compared exactly: the fallback is a fixed vector, not a computed one.
    EXPECT_EQ(d, glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(run.run.LogRecord()->Contains(CamerasController::RayMissed));
}

TEST(Cameras, TheFieldOfViewFitsTheBorderToTheScreen) {
    // The numbers agree with the larger of half the depth, 60 / 2 = 30, and half the width times
    // height over width, 20 * 2340 / 1080 = 43.333. On the wide screen the second is only about
    // 9.2, so 30 wins, and an extra 4 makes it 64 / 2 = 32.
    EXPECT_NEAR(CameraSizeFitter::FitFieldOfView({40.0f, 1.0f, 60.0f}, 0.0f, 1080, 2340), 43.333f, 1e-2f);
    EXPECT_NEAR(CameraSizeFitter::FitFieldOfView({40.0f, 1.0f, 60.0f}, 0.0f, 2340, 1080), 30.0f, 1e-4f);
    EXPECT_NEAR(CameraSizeFitter::FitFieldOfView({40.0f, 1.0f, 60.0f}, 4.0f, 2340, 1080), 32.0f, 1e-4f);
}

TEST(Quality, TheLevelFollowsTheTargetFrameRate) {
    struct Case {
        int rate;
        int level;
    };
    // The pairs 55 and 54, 40 and 39 sit on both sides of the two thresholds; a lower rate gives a
    // higher level number.
    for (const Case& c : {Case{60, 2}, Case{55, 2}, Case{54, 4}, Case{45, 4}, Case{40, 4}, Case{39, 5}, Case{30, 5}}) {
        EXPECT_EQ(QualityManager::QualityLevelFor(c.rate), c.level) << c.rate;
    }
}

TEST(Quality, TheUpscalerIsSetFiveSecondsIntoTheBattleAndFollowsLaterChanges) {
    BattleTest::BattleObjectsRun run;
    auto& upscaler = run.scene.CreateGameObject("Upscaler").AddComponent<Platform::UpscalerSettings>();
    run.run.GetEngine().SetTargetFrameRate(45);
    // Declared after the run, so it is destroyed before the engine and the upscaler it was given.
    QualityManager quality;
    quality.Construct(run.run.GetEngine(), Platform::Ref<Platform::UpscalerSettings>(upscaler));
    run.Seconds(4.9f);
    EXPECT_EQ(upscaler.QualityLevel(), 0);
    run.Seconds(0.2f);
    EXPECT_EQ(upscaler.QualityLevel(), 4);
    run.run.GetEngine().SetTargetFrameRate(30);
    // The new rate is not picked up at once: level 4 still holds at 64.1 s and 5 is there by 65.2
    // s, which fits a check 60 s after the first one at 5 s.
    run.Seconds(59.0f);
    EXPECT_EQ(upscaler.QualityLevel(), 4);
    run.Seconds(1.1f);
    EXPECT_EQ(upscaler.QualityLevel(), 5);
}

} // namespace
