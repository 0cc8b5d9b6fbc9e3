/*
 * Checks the angle and timing formulas of PlayerAnimationController against tables of points and
 * turns, without a scene or a clock.
 */
#include "hero/PlayerAnimationController.h"

#include <gtest/gtest.h>

using Veltrane::App::Scenes::Game::PlayerAnimationController;

namespace {

// Zero points along -z; angles towards +x and upwards are negative. The horizontal angle stays
// within -90 to 90 and the vertical one within -90 to 0. A point at (10, 1, 5) lies about 117
// degrees round and yields -90, while 10 up and 10 ahead yields -45.
TEST(AimFormulas, AnglesFoldOntoTheNegativeZAxisAndAreClamped) {
    struct Case {
        const char* name;
        glm::vec3 point;
        float horizontal;
        float vertical;
    };
    const glm::vec3 origin{0.0f, 1.0f, 0.0f};
    const Case cases[] = {
        {"straight ahead", {0.0f, 1.0f, -10.0f}, 0.0f, 0.0f},
        {"to the +x side", {10.0f, 1.0f, -10.0f}, -45.0f, 0.0f},
        {"to the -x side", {-10.0f, 1.0f, -10.0f}, 45.0f, 0.0f},
        {"beside, beyond 90 on +x", {10.0f, 1.0f, 5.0f}, -90.0f, 0.0f},
        {"behind on -x", {-10.0f, 1.0f, 5.0f}, 90.0f, 0.0f},
        {"up ahead", {0.0f, 11.0f, -10.0f}, 0.0f, -45.0f},
        {"below ahead clamps to level", {0.0f, -9.0f, -10.0f}, 0.0f, 0.0f},
        {"straight behind, up", {0.0f, 11.0f, 10.0f}, 90.0f, -90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(PlayerAnimationController::GetYRotation(origin, c.point), c.horizontal, 1e-3f);
        EXPECT_NEAR(PlayerAnimationController::GetXRotation(origin, c.point), c.vertical, 1e-3f);
    }
}

// Both axes turn together, so the larger turn decides: 45 and 90 degrees at the default speed of
// 180 degrees per second take 90 / 180 = 0.5 s.
TEST(AimFormulas, DurationIsTheLargerTurnOverTheAimSpeed) {
    PlayerAnimationController aim;
    struct Case {
        float fromX, fromY, toX, toY, seconds;
    };
    for (const Case& c :
         {Case{0, 0, 90, 0, 0.5f}, Case{0, 0, 45, -90, 0.5f}, Case{-45, -10, 45, -10, 0.5f}, Case{30, -20, 30, -20, 0.0f}}) {
        EXPECT_FLOAT_EQ(aim.GetDuration(c.fromX, c.fromY, c.toX, c.toY), c.seconds);
    }
    aim._aimSpeed = 90.0f;
    EXPECT_FLOAT_EQ(aim.GetDuration(0, 0, 90, 0), 1.0f);
}

} // namespace
