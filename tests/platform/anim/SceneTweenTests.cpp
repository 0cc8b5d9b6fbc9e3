/*
 * Runs tweens of transforms and components through the engine's own frame loop, at 60 frames per
 * second, and reads the objects afterwards. A tween carries its target, and that link is what lets
 * it be killed by target or end with its object. Further tests cover the short way of rotations,
 * even speed along paths, and the path driver on its own without an engine. The last test has its
 * own fixture name and checks the order of events when the engine quits.
 */
#include "AnimSceneSupport.h"

#include "platform/anim/SceneTweens.h"
#include "platform/anim/TweenPath.h"
#include "platform/base/Maths.h"

#include <cmath>

namespace Platform {
namespace {

using Testing::AnimSceneTest;
using Testing::ExpectNear;
using SceneTweens = AnimSceneTest;

TEST_F(SceneTweens, TheFrameLoopPlaysTweensOnTheFrameClock) {
    GameObject& object = scene.CreateGameObject("Mover");
    // Linear, so that time and distance agree: 30 of 60 frames is half of 6.
    auto tween = TweenPosition(object.GetTransform(), glm::vec3(6, 0, 0), 1.0f).SetEase(Ease::Linear);
    EXPECT_EQ(tween.Target(), &object.GetTransform());
    Frames(30);
    ExpectNear(object.GetTransform().Position(), glm::vec3(3, 0, 0));
    Frames(30);
    ExpectNear(object.GetTransform().Position(), glm::vec3(6, 0, 0));
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(SceneTweens, LocalAndSingleAxisMoves) {
    GameObject& parent = scene.CreateGameObject("Parent");
    parent.GetTransform().SetPosition(glm::vec3(10, 0, 0));
    GameObject& child = parent.CreateChild("Child");
    TweenLocalPosition(child.GetTransform(), glm::vec3(0, 0, 2), 0.5f);
    // This moves the world height alone. If it also wrote x, the child would be held at world x 10
    // while its parent moves to 12, and its local x would end at -2 instead of 0.
    TweenPositionY(child.GetTransform(), 4.0f, 0.5f);
    TweenPositionAxis(parent.GetTransform(), Axis::X, 12.0f, 0.5f);
    Frames(30);
    ExpectNear(child.GetTransform().LocalPosition(), glm::vec3(0, 4, 2));
    ExpectNear(parent.GetTransform().Position(), glm::vec3(12, 0, 0));
}

TEST_F(SceneTweens, ATweenDiesWithItsObject) {
    GameObject& object = scene.CreateGameObject("Doomed");
    auto tween = TweenScale(object.GetTransform(), 3.0f, 1.0f).OnKill(Record("kill"));
    Frames(10);
    // The tween has most of its second left. One frame after the object goes, the tween is gone
    // too and its kill callback has run.
    object.Destroy();
    Frames(1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(events, std::vector<std::string>{"kill"});
}

TEST_F(SceneTweens, KillTweensOfATransform) {
    GameObject& a = scene.CreateGameObject("A");
    GameObject& b = scene.CreateGameObject("B");
    TweenScale(a.GetTransform(), 2.0f, 1.0f);
    TweenPosition(a.GetTransform(), glm::vec3(1), 1.0f);
    auto other = TweenScale(b.GetTransform(), 2.0f, 1.0f);
    // The transform is the key: its scale and position tweens both go, and the one on b stays. No
    // frame has run yet, so the scale of a is still 1 afterwards.
    EXPECT_EQ(KillTweens(&a.GetTransform()), 2);
    EXPECT_TRUE(other.IsActive());
    Frames(60);
    ExpectNear(a.GetTransform().LocalScale(), glm::vec3(1));
}

TEST_F(SceneTweens, ScalePulseGoesThereAndBack) {
    GameObject& button = scene.CreateGameObject("Button");
    // One loop is 0.1 s, or 6 frames. The second loop plays backwards to the start scale, and the
    // tween ends there.
    auto pulse = TweenScale(button.GetTransform(), glm::vec3(0.9f, 0.9f, 1.0f), 0.1f).SetLoops(2, LoopType::Yoyo);
    Frames(6);
    ExpectNear(button.GetTransform().LocalScale(), glm::vec3(0.9f, 0.9f, 1.0f));
    Frames(6);
    ExpectNear(button.GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_FALSE(pulse.IsActive());
}

TEST_F(SceneTweens, RotationToEulerAnglesTakesTheShortWay) {
    GameObject& gun = scene.CreateGameObject("Gun");
    // Turning to 270 degrees the short way means going 90 degrees backwards, so halfway is at -45
    // and not at 135.
    TweenRotation(gun.GetTransform(), glm::vec3(0, 270, 0), 1.0f).SetEase(Ease::Linear);
    Frames(30);
    // Measures the angle between the two rotations, because 270 and -90 are different numbers for
    // the same rotation.
    EXPECT_NEAR(Maths::Angle(gun.GetTransform().Rotation(), Maths::Euler(glm::vec3(0, -45, 0))), 0.0f, 0.05f);
    Frames(30);
    EXPECT_NEAR(Maths::Angle(gun.GetTransform().Rotation(), Maths::Euler(glm::vec3(0, 270, 0))), 0.0f, 0.05f);
}

TEST_F(SceneTweens, LookAtTurnsTowardsThePoint) {
    GameObject& drone = scene.CreateGameObject("Drone");
    drone.GetTransform().SetPosition(glm::vec3(0, 0, 0));
    TweenLookAt(drone.GetTransform(), glm::vec3(5, 0, 0), 0.25f);
    Frames(15);
    ExpectNear(drone.GetTransform().Forward(), glm::vec3(1, 0, 0), 1e-4f);

    GameObject& still = scene.CreateGameObject("Still");
    still.GetTransform().SetRotation(Maths::Euler(glm::vec3(0, 30, 0)));
    // A point at the object's own position gives no direction to turn to. The rotation has to stay
    // as it was, without becoming invalid.
    TweenLookAt(still.GetTransform(), still.GetTransform().Position(), 0.25f);
    Frames(15);
    EXPECT_NEAR(Maths::Angle(still.GetTransform().Rotation(), Maths::Euler(glm::vec3(0, 30, 0))), 0.0f, 0.05f);
}

TEST_F(SceneTweens, PathsMoveAtAnEvenSpeed) {
    GameObject& aim = scene.CreateGameObject("Aim");
    // The start position counts as the first point, so the path is 10 + 10 long and takes 2 s.
    // Half a second in, the object is 5 along the first leg.
    TweenPath(aim.GetTransform(), {glm::vec3(10, 0, 0), glm::vec3(10, 10, 0)}, 2.0f, PathType::Linear).SetEase(Ease::Linear);
    Frames(30);
    ExpectNear(aim.GetTransform().Position(), glm::vec3(5, 0, 0), 1e-3f);
    Frames(30);
    ExpectNear(aim.GetTransform().Position(), glm::vec3(10, 0, 0), 1e-3f);
    Frames(60);
    ExpectNear(aim.GetTransform().Position(), glm::vec3(10, 10, 0));
}

TEST(PathDriver, CurvedPathsPassThroughTheirWaypoints) {
    glm::vec3 position(0.0f);
    // The driver reaches the position through these two functions, so a plain local variable is
    // enough to test it.
    PathDriver path([&] { return position; }, [&](glm::vec3 p) { position = p; },
                    {glm::vec3(4, 4, 0), glm::vec3(8, 0, 0), glm::vec3(12, 4, 0)}, PathType::CatmullRom, 10);
    // Startup comes before the reads below. Three segments of 10 samples and the start point make
    // 31, and the waypoints lie at samples 10, 20 and 30.
    path.Startup();
    ASSERT_EQ(path.Samples().size(), 31u) << "10 samples per segment after the start";
    for (size_t waypoint = 1; waypoint <= 3; ++waypoint) {
        ExpectNear(path.Samples()[waypoint * 10], waypoint == 1   ? glm::vec3(4, 4, 0)
                                                  : waypoint == 2 ? glm::vec3(8, 0, 0)
                                                                  : glm::vec3(12, 4, 0));
    }
    // Neighbouring points are (4, 4) apart, a chord of sqrt(32), and there are three chords.
    EXPECT_GT(path.Length(), 3.0f * std::sqrt(32.0f)) << "a curve is longer than its chords";
    path.Apply(1.0f);
    ExpectNear(position, glm::vec3(12, 4, 0));
    path.Apply(0.0f);
    ExpectNear(position, glm::vec3(0, 0, 0));
    ExpectNear(path.PointAt(2.0f), glm::vec3(12, 4, 0)); // overshoot is clamped to the ends
}

TEST_F(SceneTweens, GenericPropertyTweenOfAComponent) {
    struct Dial : Component {
        float level = 0.0f;
    };
    GameObject& object = scene.CreateGameObject("Dial");
    Dial& dial = object.AddComponent<Dial>();
    // The getter, the setter and the component are all that is needed to tween a plain field. The
    // component itself is the target, not its object.
    auto tween = TweenOf<float, Dial>(
        dial, [](Dial& d) { return d.level; }, [](Dial& d, float v) { d.level = v; }, 1.0f, 0.5f);
    EXPECT_EQ(tween.Target(), &dial);
    Frames(30);
    EXPECT_FLOAT_EQ(dial.level, 1.0f);
    auto second = TweenOf<float, Dial>(
        dial, [](Dial& d) { return d.level; }, [](Dial& d, float v) { d.level = v; }, 0.0f, 0.5f);
    // Destroys the component and leaves the object alive; that is enough to end the tween.
    dial.Destroy();
    Frames(1);
    EXPECT_FALSE(second.IsActive());
}

} // namespace
} // namespace Platform

namespace Platform {
namespace {

using SceneTweensAtQuit = Testing::AnimSceneTest;

TEST_F(SceneTweensAtQuit, TweensDieBeforeTheScenesAreTornDown) {
    // Writes down whether its tween is killed before or after its own teardown. The callback holds
    // this, so it may run only while the component still exists.
    struct Owner : Component {
        std::vector<std::string>* log = nullptr;
        Tween tween;
        void Start() override {
            tween = TweenScale(GetTransform(), 2.0f, 10.0f).OnKill([this] {
                log->push_back(IsDestroyed() ? "killed after teardown" : "killed while alive");
            });
        }
        void OnDestroy() override { log->push_back("destroyed"); }
    };
    auto& owner = scene.CreateGameObject("Owner").AddComponent<Owner>();
    // Set before the first frame, because both callbacks write through this pointer.
    owner.log = &events;
    Frames(1);
    // The tween lasts 10 s and is still running, so quitting has to kill it, and must do so before
    // the component's OnDestroy.
    engine->Quit();
    EXPECT_EQ(events, (std::vector<std::string>{"killed while alive", "destroyed"}));
}

} // namespace
} // namespace Platform
