/*
 * Checks the camera's conversions between world, viewport, screen and ray against values worked
 * out by hand or by plain trigonometry. The screen is 540 by 960, so its centre is (270, 480) and
 * its aspect 0.5625, and many expected numbers rest on that. In projected points z carries the
 * depth in front of the camera, which the way back to world space needs. The remaining tests cover
 * the pixel rectangle, render targets, camera stacks, finding cameras in a scene and setting a
 * field by name.
 */
#include "RenderTestSupport.h"

#include "platform/render/Screen.h"

#include <cmath>

namespace Platform::RenderTests {
namespace {

class CameraTest : public RenderFixture {};

TEST_F(CameraTest, ScreenIsTheVirtualScreenOfTheRun) {
    EXPECT_EQ(Screen::Size(), glm::ivec2(540, 960));
    Camera& cam = MakeCamera("Cam");
    EXPECT_EQ(cam.PixelWidth(), 540);
    EXPECT_EQ(cam.PixelHeight(), 960);
    EXPECT_FLOAT_EQ(cam.Aspect(), 540.0f / 960.0f);
}

TEST_F(CameraTest, PointOnTheAxisProjectsToTheCentreWithItsDepth) {
    Camera& cam = MakeCamera("Cam", {1.0f, 2.0f, -10.0f});
    // The point shares x and y with the camera, so it lands on the screen centre. Its depth is 5 -
    // (-10) = 15 and passes unchanged into viewport space, where only x and y are scaled.
    glm::vec3 s = cam.WorldToScreenPoint({1.0f, 2.0f, 5.0f});
    EXPECT_TRUE(Near(s, {270.0f, 480.0f, 15.0f}));
    EXPECT_TRUE(Near(cam.ScreenToViewportPoint(s), {0.5f, 0.5f, 15.0f}));
}

// Where the edge of the view lands for a few fields of view and aspects: a point at the top edge
// of the frustum maps to the top of the screen, one at the right edge to the right.
struct FovCase {
    // Full vertical angle in degrees; the test halves it before taking the tangent.
    float fov;
    // Width divided by height. It is set on the camera directly, so a case need not match the
    // shape of the screen.
    float aspect;
    // Distance along the camera's forward axis, not along the slanted edge of the frustum.
    float depth;
};

// Joins the render fixture with gtest's parameter interface, so each lens gets its own scene setup
// and its own test result.
class FovAspectTest : public CameraTest, public ::testing::WithParamInterface<FovCase> {};

TEST_P(FovAspectTest, FrustumEdgesMapToScreenEdges) {
    const FovCase c = GetParam();
    Camera& cam = MakeCamera("Cam", {0.0f, 0.0f, 0.0f});
    cam.SetFieldOfView(c.fov);
    cam.SetAspect(c.aspect);
    // Half the visible height at this depth, with the half angle converted to radians. For 90
    // degrees at depth 2.5 the tangent is 1, so halfH is 2.5, and an aspect of 1 makes halfW 2.5
    // too.
    float halfH = c.depth * std::tan(c.fov * 0.5f * 3.14159265f / 180.0f);
    float halfW = halfH * c.aspect;
    EXPECT_TRUE(Near(cam.WorldToViewportPoint({0.0f, halfH, c.depth}), {0.5f, 1.0f, c.depth}));
    EXPECT_TRUE(Near(cam.WorldToViewportPoint({halfW, 0.0f, c.depth}), {1.0f, 0.5f, c.depth}));
    EXPECT_TRUE(Near(cam.WorldToViewportPoint({-halfW, -halfH, c.depth}), {0.0f, 0.0f, c.depth}));
    // Pixels per unit is the screen height over the full visible height. In the 90 degree case
    // that is 960 / 5 = 192.
    EXPECT_NEAR(cam.PixelsPerUnitAt(c.depth), 960.0f / (2.0f * halfH), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Lenses, FovAspectTest,
                         ::testing::Values(FovCase{60.0f, 0.5625f, 10.0f}, FovCase{30.0f, 0.5625f, 4.0f}, FovCase{90.0f, 1.0f, 2.5f},
                                           FovCase{45.0f, 2.0f, 100.0f}),
                         [](const ::testing::TestParamInfo<FovCase>& info) {
                             // Gtest needs unique names made of letters, digits and underscores,
                             // so both numbers are cut to integers: 90 degrees at depth 2.5
                             // becomes Fov90At2. A new case must differ from the others in the
                             // whole part of its angle or depth.
                             return "Fov" + std::to_string(static_cast<int>(info.param.fov)) + "At" +
                                    std::to_string(static_cast<int>(info.param.depth));
                         });

TEST_F(CameraTest, WorldScreenWorldRoundTripsForATurnedCamera) {
    Camera& cam = MakeCamera("Cam", {3.0f, 12.0f, -8.0f}, {40.0f, 15.0f, 0.0f});
    const glm::vec3 points[] = {{0.0f, 0.0f, 0.0f}, {2.5f, -1.0f, 4.0f}, {-3.0f, 0.5f, 10.0f}, {5.0f, 2.0f, 1.0f}};
    for (glm::vec3 p : points) {
        glm::vec3 s = cam.WorldToScreenPoint(p);
        // Stops here if a point is not in front of the camera, since the conversion back relies on
        // the depth in s.z to pick one point on the line of sight.
        ASSERT_GT(s.z, 0.0f);
        EXPECT_TRUE(Near(cam.ScreenToWorldPoint(s), p, 1e-3f));
    }
}

TEST_F(CameraTest, RayThroughAProjectedPointPassesThroughIt) {
    Camera& cam = MakeCamera("Cam", {0.0f, 10.0f, -10.0f}, {45.0f, 0.0f, 0.0f});
    const glm::vec3 points[] = {{0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 2.0f}, {-2.0f, 1.0f, 5.0f}};
    for (glm::vec3 p : points) {
        glm::vec3 s = cam.WorldToScreenPoint(p);
        // Just x and y go in, so the depth is lost and the result is a whole line of sight instead
        // of a point.
        Ray ray = cam.ScreenPointToRay({s.x, s.y});
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The ray starts on the near plane...
        EXPECT_NEAR(cam.WorldToViewportPoint(ray.origin).z, cam.NearClipPlane(), 1e-4f);
        // ...and reaches the point.
        float along = glm::dot(p - ray.origin, ray.direction);
        EXPECT_TRUE(Near(ray.GetPoint(along), p, 2e-3f));
    }
}

TEST_F(CameraTest, ScreenCentreRayLooksAlongForward) {
    Camera& cam = MakeCamera("Cam", {0.0f, 5.0f, 0.0f}, {30.0f, 60.0f, 0.0f});
    Ray ray = cam.ScreenPointToRay({270.0f, 480.0f});
    EXPECT_TRUE(Near(ray.direction, cam.GetTransform().Forward(), 1e-5f));
}

TEST_F(CameraTest, OrthographicProjectsWithoutPerspective) {
    Camera& cam = MakeCamera("Cam", {0.0f, 0.0f, -10.0f});
    cam.SetOrthographic(true);
    // The size is half the visible height. The half width follows from the aspect: 4 * 0.5625 =
    // 2.25.
    cam.SetOrthographicSize(4.0f);
    // Half the height is 4 units at any depth.
    EXPECT_TRUE(Near(cam.WorldToViewportPoint({0.0f, 4.0f, 0.0f}), {0.5f, 1.0f, 10.0f}));
    // The same height at ten times the depth still maps to the top edge; with perspective it would
    // move towards the centre.
    EXPECT_TRUE(Near(cam.WorldToViewportPoint({0.0f, 4.0f, 90.0f}), {0.5f, 1.0f, 100.0f}));
    Ray ray = cam.ScreenPointToRay({540.0f, 960.0f});
    EXPECT_TRUE(Near(ray.direction, {0.0f, 0.0f, 1.0f}));
    // The pixel (540, 960) is the top right corner, so the ray starts 2.25 right and 4 up, on the
    // near plane. Rays of this projection differ in origin and not in direction.
    EXPECT_TRUE(Near(ray.origin, {4.0f * 0.5625f, 4.0f, -10.0f + cam.NearClipPlane()}));
}

TEST_F(CameraTest, PointBehindTheCameraHasNegativeDepth) {
    Camera& cam = MakeCamera("Cam", {0.0f, 0.0f, 0.0f});
    EXPECT_LT(cam.WorldToScreenPoint({0.0f, 0.0f, -5.0f}).z, 0.0f);
}

TEST_F(CameraTest, ViewportAndScreenConvertThroughThePixelRect) {
    Camera& cam = MakeCamera("Cam");
    // The rectangle is given as x, y, width and height in fractions of the screen, here the right
    // half of the lower half.
    cam.SetViewportRect(Rect(0.5f, 0.0f, 0.5f, 0.5f));
    EXPECT_EQ(cam.PixelRect(), Rect(270.0f, 0.0f, 270.0f, 480.0f));
    // Viewport coordinates are relative to the camera's own rectangle: x is 270 + 0.5 * 270 = 405
    // and y is 0 + 0.5 * 480 = 240.
    EXPECT_TRUE(Near(cam.ViewportToScreenPoint({0.5f, 0.5f, 3.0f}), {405.0f, 240.0f, 3.0f}));
    EXPECT_TRUE(Near(cam.ScreenToViewportPoint({405.0f, 240.0f, 3.0f}), {0.5f, 0.5f, 3.0f}));
}

TEST_F(CameraTest, TargetTextureSetsThePixelSize) {
    Camera& cam = MakeCamera("Cam");
    cam.SetTargetTexture(Texture::CreateRenderTarget(256, 512));
    EXPECT_EQ(cam.TargetSize(), glm::ivec2(256, 512));
    // The aspect now follows the texture, 256 / 512, instead of the screen.
    EXPECT_FLOAT_EQ(cam.Aspect(), 0.5f);
}

TEST_F(CameraTest, StackKeepsAppendOrderAndRefusesDuplicatesAndItself) {
    Camera& base = MakeCamera("Base");
    Camera& a = MakeCamera("A");
    Camera& b = MakeCamera("B");
    a.SetRenderType(CameraRenderType::Overlay);
    b.SetRenderType(CameraRenderType::Overlay);
    // B goes in first, so the expected order shows that the stack follows the calls and not the
    // creation of the cameras. The second append of b and the append of base to itself change
    // nothing.
    base.StackAppend(b);
    base.StackAppend(a);
    base.StackAppend(b);
    base.StackAppend(base);
    EXPECT_EQ(base.Stack(), (std::vector<Camera*>{&b, &a}));
    EXPECT_TRUE(base.StackRemove(b));
    EXPECT_FALSE(base.StackRemove(b));
    EXPECT_EQ(base.Stack(), (std::vector<Camera*>{&a}));
    // The stack holds plain pointers, so a destroyed camera has to drop out of it or base would
    // keep a dangling one.
    a.GetGameObject().Destroy();
    EXPECT_TRUE(base.Stack().empty());
}

TEST_F(CameraTest, CamerasOfASceneIncludeInactiveOnlyWhenAsked) {
    Camera& first = MakeCamera("First");
    Camera& hidden = MakeCamera("Hidden");
    Camera& disabled = MakeCamera("Disabled");
    GameObject& parent = scene.CreateGameObject("Rig");
    Camera& child = parent.CreateChild("Child").AddComponent<Camera>();
    // Two ways to be left out: this camera's object is inactive, while the next one has an active
    // object and a disabled component.
    hidden.GetGameObject().SetActive(false);
    disabled.SetEnabled(false);
    EXPECT_EQ(Camera::CamerasOf(scene, true), (std::vector<Camera*>{&first, &hidden, &disabled, &child}));
    EXPECT_EQ(Camera::CamerasOf(scene, false), (std::vector<Camera*>{&first, &child}));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    MakeCamera("Other");
    Camera& main = MakeCamera("Main");
    // Without a tagged camera the result is null; there is no fallback to some other enabled one.
    EXPECT_EQ(Camera::Main(*engine), nullptr);
    main.GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(*engine), &main);
}

TEST_F(CameraTest, ClearDepthFieldIsReachableByName) {
    Camera& cam = MakeCamera("Cam");
    EXPECT_FALSE(cam.ClearDepth());
    EXPECT_TRUE(cam.Data().TrySetBoolField("m_ClearDepth", true));
    EXPECT_TRUE(cam.ClearDepth());
    // An unknown name is reported by the return value, and the field set before keeps its value.
    EXPECT_FALSE(cam.Data().TrySetBoolField("m_Nope", false));
    EXPECT_TRUE(cam.ClearDepth());
}

} // namespace
} // namespace Platform::RenderTests
