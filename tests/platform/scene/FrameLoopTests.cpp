/*
 * Checks the order of work within a frame, the engine's clocks and the way a run ends. Hooks,
 * component callbacks, coroutines and streams write into one shared events list, so its contents
 * show how they interleave. Frames advance only when a test calls RunFrames or Run, and each steps
 * the virtual clock by a fixed 1/60 second, which makes the expected values exact. The handles
 * returned by AddHook are kept in locals for as long as a test needs the hooks.
 */
#include "SceneTestSupport.h"

#include "platform/async/Task.h"
#include "platform/async/Waits.h"
#include "platform/reactive/FrameStreams.h"

namespace Platform::SceneTests {
namespace {

using FrameLoopTest = SceneFixture;

// Notes its Update and LateUpdate in the shared list.
class PhaseProbe : public Component {
public:
    explicit PhaseProbe(Events& e) : _e(e) {}

protected:
    void Update() override { _e.push_back("Update"); }
    void LateUpdate() override { _e.push_back("LateUpdate"); }

private:
    Events& _e;
};

// Called between frames, it runs up to the first wait. The next frame resumes it in its
// continuations phase, and the second wait ends later in that same frame.
Task<> WaitAFrame(Events& e) {
    co_await NextFrame();
    e.push_back("continuation");
    co_await WaitForEndOfFrame();
    e.push_back("end-of-frame wait");
}

TEST_F(FrameLoopTest, PhasesRunInTheEngineOrder) {
    std::vector<Disposable> hooks;
    // The phases are registered out of order on purpose, so the result can come only from the
    // phase and not from the order of registration.
    for (auto [phase, name] : {std::pair{FramePhase::EndOfFrame, "end-of-frame hook"}, std::pair{FramePhase::Physics, "physics hook"},
                               std::pair{FramePhase::Animation, "animation hook"}, std::pair{FramePhase::LateUpdate, "late hook"},
                               std::pair{FramePhase::Continuations, "continuations hook"}, std::pair{FramePhase::Update, "update hook"},
                               std::pair{FramePhase::Input, "input hook"}}) {
        // The name is copied into a string owned by the hook, since the loop variable is gone when
        // the hook runs.
        hooks.push_back(engine->AddHook(phase, [this, name = std::string(name)] { events.push_back(name); }));
    }
    hooks.push_back(engine->AddHook(FramePhase::Render, [this] { events.push_back("render"); }));
    scene.CreateGameObject("P").AddComponent<PhaseProbe>(events);
    // A first frame gets start-up out of the way, and its events are dropped so that exactly one
    // steady frame is compared.
    engine->RunFrames(1);
    events.clear();
    Task<> wait = WaitAFrame(events);
    engine->RunFrames(1);
    // Headless: no render hook.
    EXPECT_EQ(events, (Events{"input hook", "Update", "update hook", "continuation", "continuations hook", "LateUpdate", "late hook",
                              "animation hook", "physics hook", "end-of-frame wait", "end-of-frame hook"}));
}

TEST_F(FrameLoopTest, HooksRunByOrderAndMayBeRemovedOrAddedWhileRunning) {
    // Both handles are declared ahead of the first hook, whose lambda captures them by reference.
    Disposable second;
    Disposable added;
    Disposable first = engine->AddHook(
        FramePhase::Update,
        [&] {
            events.push_back("first");
            second.Dispose();
            // Lets the hook add only one other, although it runs in both frames.
            if (added.IsEmpty()) {
                added = engine->AddHook(
                    FramePhase::Update, [this] { events.push_back("added"); }, -10);
            }
        },
        -5);
    second = engine->AddHook(FramePhase::Update, [this] { events.push_back("second"); });
    Disposable early = engine->AddHook(
        FramePhase::Update, [this] { events.push_back("early"); }, -7);
    engine->RunFrames(2);
    // Lower order runs first. In frame one, early (-7) and first (-5) run; first removes second
    // before its turn and adds a hook at -10, whose place has already passed. In frame two that
    // hook leads: added, early, first.
    EXPECT_EQ(events, (Events{"early", "first", "added", "early", "first"}));
}

TEST_F(FrameLoopTest, HeadlessClocksStepVirtuallyAndStopWhileSuspended) {
    const FrameTime& time = engine->Time();
    EXPECT_EQ(time.FrameCount(), 0);
    engine->RunFrames(60);
    EXPECT_EQ(time.FrameCount(), 60);
    EXPECT_DOUBLE_EQ(time.DeltaTime(), 1.0 / 60.0);
    EXPECT_NEAR(time.Time(), 1.0, 1e-9);
    EXPECT_NEAR(time.UnscaledTime(), 1.0, 1e-9);
    EXPECT_NEAR(time.RealtimeSinceStartup(), 1.0, 1e-9);
    EXPECT_EQ(time.TimeScale(), 1.0);
    EXPECT_EQ(engine->GetScheduler().FrameCount(), 60);

    engine->SetSuspended(true);
    // No frame runs while suspended, and the return value is the number of frames run.
    EXPECT_EQ(engine->RunFrames(10), 0);
    // Only the realtime clock moves: 1 + 30 = 31 seconds, while Time stays at 1.
    engine->AdvanceSuspended(30.0);
    EXPECT_NEAR(time.RealtimeSinceStartup(), 31.0, 1e-9);
    EXPECT_NEAR(time.Time(), 1.0, 1e-9);
    engine->SetSuspended(false);
    // The first frame after resuming adds a plain 1/60 second; the 30 suspended seconds do not
    // leak into scaled or unscaled time.
    engine->RunFrames(1);
    EXPECT_EQ(time.FrameCount(), 61);
    EXPECT_NEAR(time.Time(), 1.0 + 1.0 / 60.0, 1e-9);
    EXPECT_NEAR(time.UnscaledTime(), 1.0 + 1.0 / 60.0, 1e-9);
    EXPECT_NEAR(time.RealtimeSinceStartup(), 31.0 + 1.0 / 60.0, 1e-9);
    EXPECT_NEAR(engine->GetScheduler().RealtimeSinceStartup(), 31.0 + 1.0 / 60.0, 1e-9);
}

TEST_F(FrameLoopTest, TargetFrameRateIsRecordedHeadless) {
    EXPECT_EQ(engine->TargetFrameRate(), -1);
    // The value also reaches the scheduler. Before it is set, the rate reads -1.
    engine->SetTargetFrameRate(45);
    EXPECT_EQ(engine->TargetFrameRate(), 45);
    EXPECT_EQ(engine->GetScheduler().TargetFrameRate(), 45);
}

// The 100 seconds are never reached, as the engine quits in frame two; "never" in the list would
// mean a shutdown resumed the coroutine.
Task<> WaitLong(Events& e) {
    co_await Delay(100.0);
    e.push_back("never");
}

// Quit only makes a request: the calling hook continues and logs "quit requested" before the quit
// hook runs. The scheduler is already down when the shutdown hook is called, and the scene's
// objects are torn down last.
TEST_F(FrameLoopTest, QuitNotifiesThenShutsDownThenTearsTheScenesDown) {
    scene.CreateGameObject("A").AddComponent<QuietProbe>(events, "a");
    Disposable quitHook = engine->AddQuitHook([this] { events.push_back("quit"); });
    Disposable shutdownHook = engine->AddShutdownHook(
        [this] { events.push_back(std::string("shutdown, scheduler down: ") + (engine->GetScheduler().IsShutDown() ? "yes" : "no")); });
    Task<> wait = WaitLong(events);
    Disposable inFrame = engine->AddHook(FramePhase::Update, [this] {
        if (engine->Time().FrameCount() == 2) {
            engine->Quit();
            events.push_back("quit requested");
        }
    });
    events.clear();
    // Ten frames are asked for, but the frame that calls Quit is the last, so two are reported.
    EXPECT_EQ(engine->RunFrames(10), 2);
    EXPECT_EQ(events, (Events{"a.Start", "quit requested", "quit", "shutdown, scheduler down: yes", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_TRUE(engine->HasQuit());
    engine->Run(); // returns at once
}

// Run has no frame limit, so this hook is what ends the loop; without it the test would hang.
TEST_F(FrameLoopTest, RunUntilQuit) {
    Disposable hook = engine->AddHook(FramePhase::LateUpdate, [this] {
        if (engine->Time().FrameCount() == 5) {
            engine->Quit();
        }
    });
    engine->Run();
    EXPECT_EQ(engine->Time().FrameCount(), 5);
}

TEST_F(FrameLoopTest, RunningFramesFromInsideAFrameIsRefused) {
    bool threw = false;
    Disposable hook = engine->AddHook(FramePhase::Update, [&] {
        // The exception is caught inside the hook, so the outer frame can finish normally.
        try {
            engine->RunFrames(1);
        } catch (const InvalidOperationException&) {
            threw = true;
        }
    });
    engine->RunFrames(1);
    EXPECT_TRUE(threw);
}

TEST_F(FrameLoopTest, EveryUpdateStreamTicksInTheUpdatePhase) {
    scene.CreateGameObject("P").AddComponent<PhaseProbe>(events);
    // The stream passes the frame count, starting at 1, and ticks after the components' Update but
    // before LateUpdate.
    Disposable sub = EveryUpdate().Subscribe([this](int64_t frame) { events.push_back("tick " + std::to_string(frame)); });
    engine->RunFrames(2);
    EXPECT_EQ(events, (Events{"Update", "tick 1", "LateUpdate", "Update", "tick 2", "LateUpdate"}));
}

TEST_F(FrameLoopTest, ActivationAndDestroyedSignals) {
    GameObject& parent = scene.CreateGameObject("P");
    GameObject& child = parent.CreateChild("C");
    auto& probe = child.AddComponent<QuietProbe>(events, "c");
    Events signals;
    Disposable a = child.OnActiveChanged().Subscribe([&](bool v) { signals.push_back(std::string("child ") + (v ? "on" : "off")); });
    Disposable b = probe.OnEnabledChanged().Subscribe([&](bool v) { signals.push_back(std::string("probe ") + (v ? "on" : "off")); });
    Disposable c = child.OnDestroyed().Subscribe([&](Unit) { signals.push_back("child destroyed"); });
    Disposable d = probe.OnDestroyed().Subscribe([&](Unit) { signals.push_back("probe destroyed"); });
    // The child itself is not switched; its signals come from the parent's change.
    parent.SetActive(false);
    parent.SetActive(true);
    // With the probe already off, the destroy below sends no second "probe off", only "child off"
    // and the two destroyed signals. A component's signal comes before its object's throughout.
    probe.SetEnabled(false);
    parent.Destroy();
    EXPECT_EQ(signals,
              (Events{"probe off", "child off", "probe on", "child on", "probe off", "child off", "probe destroyed", "child destroyed"}));
}

} // namespace
} // namespace Platform::SceneTests
