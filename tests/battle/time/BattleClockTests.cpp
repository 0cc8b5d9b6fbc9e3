/*
 * Checks the battle clock and the helpers that depend on it, on a real runtime advanced by whole
 * frames of 1/60 s. The clock counts pause requests, remembers the speed to resume at, and
 * publishes a frame time already scaled by it. Waits and animator moves take that frame time,
 * while tweens follow the clock only when they carry its timers id. The last test is apart from
 * the clock: it checks the ray and sphere queries against colliders placed in a scene.
 */
#include "battle/time/GameUtils.h"
#include "battle/time/TimeScaleManager.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/TweenEngine.h"
#include "platform/base/LogSinks.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Veltrane::App::Scenes::Game;

namespace {

Platform::RuntimeOptions QuietRun() {
    Platform::RuntimeOptions options;
    options.temporaryDataDir = true;
    options.logToStdout = false;
    options.recordLog = true;
    return options;
}

// The runtime is declared before the clock that is constructed on it, so it also outlives the
// clock.
struct ClockRun {
    Platform::Runtime run{QuietRun()};
    TimeScaleManager clock;

    ClockRun() { clock.Construct(run.GetEngine(), run.Tweens()); }

    void Frames(int count) { run.GetEngine().RunFrames(count); }
    // Frames run until the task completes (at most `limit`).
    int FramesUntilDone(const Platform::Task<>& task, int limit = 2000) {
        // A result equal to the limit may mean that the task never completed; callers compare it
        // with an expected count, which shows that.
        int frames = 0;
        while (!task.IsCompleted() && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
};

// ResetCached changes the speed remembered for the resume, not the one in force.
enum class Op { Request, Release, Double, ResetCached };

struct PauseCase {
    std::string name;
    std::vector<Op> ops;
    bool paused;
    float scale;
    int count;
};

} // namespace

TEST(BattleClock, CountedPauseOnlyFirstRequestAndLastReleaseChangeTheClock) {
    // In the speed-up case the scale goes 1, 2, then 0 at the request with 2 remembered; the reset
    // makes the remembered value 1, and the release brings back 1. The stray release must leave
    // the count at 0, since at -1 the request after it would not pause.
    const std::vector<PauseCase> cases = {
        {"two requests and one release stay paused", {Op::Request, Op::Request, Op::Release}, true, 0.0f, 1},
        {"the second release resumes", {Op::Request, Op::Request, Op::Release, Op::Release}, false, 1.0f, 0},
        {"a release without a request changes nothing", {Op::Release}, false, 1.0f, 0},
        {"a stray release does not eat a later request", {Op::Release, Op::Request}, true, 0.0f, 1},
        {"a pause at double speed resumes at double speed", {Op::Double, Op::Request, Op::Release}, false, 2.0f, 0},
        {"the speed-up ended during the pause resumes at 1", {Op::Double, Op::Request, Op::ResetCached, Op::Release}, false, 1.0f, 0},
        {"double speed twice paused", {Op::Double, Op::Request, Op::Request, Op::Release, Op::Release}, false, 2.0f, 0},
    };
    for (const PauseCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClockRun run;
        for (Op op : c.ops) {
            switch (op) {
            case Op::Request: run.clock.Pause(true); break;
            case Op::Release: run.clock.Pause(false); break;
            case Op::Double: run.clock.TimeScale.Value(2.0f); break;
            case Op::ResetCached: run.clock.ResetCachedTimeScale(); break;
            }
        }
        EXPECT_EQ(run.clock.IsPause.Value(), c.paused);
        EXPECT_FLOAT_EQ(run.clock.TimeScale.Value(), c.scale);
        EXPECT_EQ(run.clock.PauseCount(std::string(TimeScaleManager::TotalGroupsID)), c.count);
        run.Frames(1);
        // The published frame time carries the scale: 2/60 s at double speed, 0 while paused.
        EXPECT_FLOAT_EQ(run.clock.DeltaTime.Value(), c.scale / 60.0f);
    }
}

TEST(BattleClock, PauseHandlesReleaseOnceWhenTheyEnd) {
    ClockRun run;
    {
        PauseHandle first = run.clock.RequestPause();
        PauseHandle second = run.clock.RequestPause();
        // The move hands the request over without adding one, so two requests stay counted, held
        // by first and moved.
        PauseHandle moved = std::move(second);
        second.Release(); // moved from: releases nothing
        EXPECT_EQ(run.clock.PauseCount(std::string(TimeScaleManager::TotalGroupsID)), 2);
        first.Release();
        // The second call on the same handle must not take away the request that moved still
        // holds; the clock is still paused after it.
        first.Release();
        EXPECT_TRUE(run.clock.IsPause.Value());
    }
    // Leaving the block destroyed moved, and that gave back the last request.
    EXPECT_FALSE(run.clock.IsPause.Value());
    EXPECT_EQ(run.clock.PauseCount(std::string(TimeScaleManager::TotalGroupsID)), 0);
}

TEST(BattleClock, WaitFollowsPausesAndSpeed) {
    {
        SCOPED_TRACE("5 s with a 0.5 s pause in the middle");
        ClockRun run;
        // One frame first, so the clock has published a frame time before the wait begins.
        run.Frames(1);
        auto wait = GameUtils::Wait(5.0f, run.clock.DeltaTime);
        run.Frames(120);
        run.clock.Pause(true);
        run.Frames(30);
        EXPECT_FALSE(wait.IsCompleted());
        run.clock.Pause(false);
        // 120 frames before the pause and 30 in it have already run. The first 120 covered 2 s of
        // the wait, the remaining 3 s take 180 more, and 150 + 180 = 330.
        const int frames = 150 + run.FramesUntilDone(wait);
        EXPECT_NEAR(frames, 330, 2); // 5.5 s at 60 frames a second
    }
    {
        SCOPED_TRACE("5 s at double speed");
        ClockRun run;
        run.clock.TimeScale.Value(2.0f);
        run.Frames(1);
        auto wait = GameUtils::Wait(5.0f, run.clock.DeltaTime);
        // Each frame is worth 2/60 s, so 5 s need 150 frames.
        EXPECT_NEAR(run.FramesUntilDone(wait), 150, 2);
    }
    {
        SCOPED_TRACE("0 s and less complete without a frame");
        ClockRun run;
        EXPECT_TRUE(GameUtils::Wait(0.0f, run.clock.DeltaTime).IsCompleted());
        EXPECT_TRUE(GameUtils::Wait(-1.0f, run.clock.DeltaTime).IsCompleted());
    }
    {
        SCOPED_TRACE("a cancelled token ends the wait");
        ClockRun run;
        Platform::CancellationTokenSource source;
        auto wait = GameUtils::Wait(5.0f, run.clock.DeltaTime, source.Token());
        run.Frames(2);
        source.Cancel();
        // Checked without running another frame: the cancel itself ends the wait.
        EXPECT_TRUE(wait.IsCanceled());
    }
}

TEST(BattleClock, TimersTweensStopWithThePauseAndRunAtTheBattleSpeed) {
    ClockRun run;
    float atDoubleSpeed = 0.0f;
    float madeInPause = 0.0f;
    float untagged = 0.0f;
    run.clock.TimeScale.Value(2.0f);
    // Linear from 0 to 10 in 10 s, so the value equals the battle seconds passed. The id is what
    // ties the tween to the clock.
    run.run.Tweens()
        .Value(0.0f, 10.0f, 10.0f, [&](float v) { atDoubleSpeed = v; })
        .SetEase(Platform::Ease::Linear)
        .SetId(std::string(TimeScaleManager::TimersID));
    run.Frames(60);
    // 60 frames at double speed are 2 s, so the value is 2.
    EXPECT_NEAR(atDoubleSpeed, 2.0f, 0.1f);

    run.clock.Pause(true);
    // Made while the group is already stopped: it must wait like the older tween, and not start on
    // its own.
    run.run.Tweens()
        .Value(0.0f, 10.0f, 10.0f, [&](float v) { madeInPause = v; })
        .SetEase(Platform::Ease::Linear)
        .SetId(std::string(TimeScaleManager::TimersID));
    run.run.Tweens().Value(0.0f, 10.0f, 10.0f, [&](float v) { untagged = v; }).SetEase(Platform::Ease::Linear);
    const float heldAt = atDoubleSpeed;
    run.Frames(60);
    EXPECT_FLOAT_EQ(atDoubleSpeed, heldAt);
    EXPECT_FLOAT_EQ(madeInPause, 0.0f);
    // One real second gives 1: it follows neither the pause nor the double speed.
    EXPECT_NEAR(untagged, 1.0f, 0.1f); // tweens outside the battle clock go on

    run.clock.Pause(false);
    run.Frames(60);
    // The resume is at the earlier double speed, so both tagged tweens gain 2 in 60 frames.
    EXPECT_NEAR(atDoubleSpeed, heldAt + 2.0f, 0.1f);
    EXPECT_NEAR(madeInPause, 2.0f, 0.1f);
}

TEST(BattleClock, DisposedWhilePausedLeavesNoTweenGroupStopped) {
    // The runtime outlives the clock on purpose: its tween engine is where a stopped or sped-up
    // group would remain after the clock is gone.
    Platform::Runtime runtime{QuietRun()};
    {
        TimeScaleManager clock;
        clock.Construct(runtime.GetEngine(), runtime.Tweens());
        clock.TimeScale.Value(2.0f);
        clock.Pause(true);
        clock.Dispose();
    }
    float value = 0.0f;
    runtime.Tweens()
        .Value(0.0f, 10.0f, 10.0f, [&](float v) { value = v; })
        .SetEase(Platform::Ease::Linear)
        .SetId(std::string(TimeScaleManager::TimersID));
    runtime.GetEngine().RunFrames(60);
    // 1 after one second means normal speed; 0 would mean the group is still stopped, and 2 that
    // the double speed stayed.
    EXPECT_NEAR(value, 1.0f, 0.1f);
}

TEST(BattleClock, AnimateFloatAndEasings) {
    ClockRun run;
    // Without an animator: the error line, and done.
    auto none = GameUtils::AnimateFloatAsync({}, "Aim", 1.0f, 1.0f, nullptr, run.clock.DeltaTime);
    EXPECT_TRUE(none.IsCompleted());
    bool logged = false;
    // Works because QuietRun asks for the log to be recorded.
    for (const auto& text : run.run.LogRecord()->Texts()) {
        logged = logged || text.find("Animator не назначен!") != std::string::npos;
    }
    EXPECT_TRUE(logged);

    Platform::Scene scene = run.run.GetEngine().Scenes().CreateScene("Clock");
    auto& animator = scene.CreateGameObject("Hero").AddComponent<Platform::Animator>();
    animator.SetController(Platform::AnimatorController::FromJson(nlohmann::json::parse(
        R"({"parameters":[{"name":"Aim","type":"Float","default":0}],"layers":[{"name":"L","states":[{"name":"A"}]}]})")));
    // With a duration of 0 the value is set within the call, and no frame is needed.
    auto instant = GameUtils::AnimateFloatAsync(animator, "Aim", 3.0f, 0.0f, nullptr, run.clock.DeltaTime);
    EXPECT_TRUE(instant.IsCompleted());
    EXPECT_FLOAT_EQ(animator.GetFloat("Aim"), 3.0f);

    run.Frames(1);
    auto moving = GameUtils::AnimateFloatAsync(animator, "Aim", 5.0f, 1.0f, nullptr, run.clock.DeltaTime);
    // From 3 to 5 in 1 s, one frame of 1/60 s adds 2/60, about 0.033. The call applies it before
    // any further frame runs.
    EXPECT_NEAR(animator.GetFloat("Aim"), 3.0f + 2.0f / 60.0f, 1e-4f); // the first step at once
    run.Frames(29);
    run.clock.Pause(true);
    run.Frames(2); // the frame time of the frame that paused still counts
    // Read two frames into the pause, once the last counted frame time has been used up; read
    // earlier, it could still change.
    const float held = animator.GetFloat("Aim");
    run.Frames(30);
    EXPECT_FLOAT_EQ(animator.GetFloat("Aim"), held);
    run.clock.Pause(false);
    run.FramesUntilDone(moving);
    // The move must end on the target exactly, not merely near it.
    EXPECT_FLOAT_EQ(animator.GetFloat("Aim"), 5.0f);

    const Platform::AnimationCurve inSine = EasingCurves::InSine();
    EXPECT_FLOAT_EQ(inSine.Evaluate(0.0f), 0.0f);
    // 1 - cos(45 degrees) = 1 - 0.7071 = 0.2929.
    EXPECT_NEAR(inSine.Evaluate(0.5f), 0.2929f, 1e-4f);
    EXPECT_FLOAT_EQ(inSine.Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(EasingCurves::OutExpo(1.0f), 1.0f);
    // Input above 1 is held at the end value.
    EXPECT_FLOAT_EQ(EasingCurves::OutExpo(2.0f), 1.0f);
    // 1 - 2^(-10 * 0.1) = 1 - 0.5 = 0.5.
    EXPECT_NEAR(EasingCurves::OutExpo(0.1f), 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(EasingCurves::OutExpo(0.0f), 0.0f);
}

namespace {
// Has no data; it only marks the objects that the queries should return.
struct Target final : Platform::Component {};
} // namespace

TEST(BattleClock, RayAndSphereQueriesGiveTheHitObjectsComponentsInHitOrder) {
    Platform::Runtime runtime{QuietRun()};
    Platform::Scene scene = runtime.GetEngine().Scenes().CreateScene("Queries");
    // Returns null for an object without a Target, which is there to be hit and left out of the
    // result.
    auto place = [&](const char* name, glm::vec3 position, int layer, bool target) -> Target* {
        auto& object = scene.CreateGameObject(name);
        object.GetTransform().SetPosition(position);
        object.SetLayer(layer);
        object.AddComponent<Platform::SphereCollider>().SetRadius(0.5f);
        return target ? &object.AddComponent<Target>() : nullptr;
    };
    // Gives layer 9 a name and leaves layer 20 without one, which is the difference the sphere
    // query is tested on.
    runtime.Physics().Layers().SetName(9, "Units");
    Target* nearUnit = place("Near", {0, 0, 3}, 9, true);
    place("Plain", {0, 0, 5}, 0, false);
    Target* farUnit = place("Far", {0, 0, 7}, 0, true);
    Target* unnamedLayer = place("Hidden", {0, 0, 9}, 20, true);
    runtime.GetEngine().RunFrames(1);

    std::vector<Target*> found;
    // The ray along z meets the spheres of radius 0.5 at 2.5, 4.5, 6.5 and 8.5. The second has no
    // Target and is skipped without ending the search.
    EXPECT_TRUE(GameUtils::TryGetObjects(runtime.Physics(), {0, 0, 0}, {0, 0, 1}, 100.0f, found));
    EXPECT_EQ(found, (std::vector<Target*>{nearUnit, farUnit, unnamedLayer})); // default layers
    // The same vector is passed again: each query replaces what the one before it found.
    EXPECT_TRUE(GameUtils::TryGetObjectsSphere(runtime.Physics(), {0, 0, 0}, {0, 0, 1}, 0.2f, 100.0f, found));
    EXPECT_EQ(found, (std::vector<Target*>{nearUnit, farUnit})); // only layers with a name
    // A distance of 0 is an overlap test.
    EXPECT_TRUE(GameUtils::TryGetObjectsSphere(runtime.Physics(), {0, 0, 3}, {0, 0, 1}, 0.1f, 0.0f, found));
    // The test sphere sits at the centre of the near unit; the next collider is 2 away, well
    // beyond the two radii.
    EXPECT_EQ(found, (std::vector<Target*>{nearUnit}));
    EXPECT_FALSE(GameUtils::TryGetObjects(runtime.Physics(), {0, 0, 0}, {0, 1, 0}, 100.0f, found));
    // A query that hits nothing also empties the list, so no results of the previous one remain.
    EXPECT_TRUE(found.empty());
}
