/*
 * Exercises control over running tweens: killing, pausing and retiming them through a handle, a
 * target or an id, and what callbacks may do to the engine that is calling them. Tweens mostly
 * drive the fixture's value, while Record collects callback names in events, so a test can check
 * both where a tween stopped and in which order its callbacks ran. Handles are expected to go
 * inactive without harm once their tween, slot or engine is gone. Failures inside callbacks are
 * checked through the recording log, since they must not escape from the tick.
 */
#include "TweenTestSupport.h"

#include "platform/base/Exceptions.h"

#include <memory>
#include <stdexcept>

namespace Platform {
namespace {

using Testing::TweenTest;
using TweenControl = TweenTest;
using Events = std::vector<std::string>;

TEST_F(TweenControl, KillWithoutCompletingLeavesTheValue) {
    auto tween = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Record("complete")).OnKill(Record("kill"));
    // One 0.25 s frame of a linear 0 to 10 tween gives 2.5, which must survive both the kill and
    // the later frame.
    Frame();
    tween.Kill();
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_EQ(events, Events{"kill"});
    EXPECT_FALSE(tween.IsActive());
    Frame();
    EXPECT_FLOAT_EQ(value, 2.5f);
    tween.Kill();
    EXPECT_EQ(events.size(), 1u) << "a second kill does nothing";
}

TEST_F(TweenControl, KillCompletingJumpsToTheEndFirst) {
    auto tween = FloatTo(10.0f, 1.0f).OnComplete(Record("complete")).OnKill(Record("kill"));
    // No frame has been played yet, so the end value and the completion callback both come from
    // the kill itself.
    tween.Kill(true);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(events, (Events{"complete", "kill"}));
}

TEST_F(TweenControl, KillByTarget) {
    int a = 0;
    int b = 0;
    FloatTo(1.0f, 1.0f).SetTarget(&a);
    FloatTo(1.0f, 1.0f).SetTarget(&a);
    auto other = FloatTo(1.0f, 1.0f).SetTarget(&b);
    auto sequence = engine.CreateSequence();
    // This third tween on a is nested, so the target queries below neither count nor kill it.
    sequence.Append(FloatTo(1.0f, 1.0f).SetTarget(&a));
    EXPECT_TRUE(engine.IsTweeningTarget(&a));
    EXPECT_EQ(engine.TweensOfTarget(&a).size(), 2u);
    EXPECT_EQ(engine.KillTarget(&a), 2);
    EXPECT_FALSE(engine.IsTweeningTarget(&a));
    EXPECT_TRUE(other.IsActive());
    EXPECT_TRUE(sequence.IsActive()) << "a tween inside a sequence belongs to its sequence";
    // A null target matches nothing, even though the sequence is still active and was given no
    // target.
    EXPECT_EQ(engine.KillTarget(nullptr), 0);
}

TEST_F(TweenControl, KillAndCompleteById) {
    FloatTo(1.0f, 1.0f).SetId("TimersID").OnKill(Record("text"));
    // The number 7 and the text "7" are different ids: killing by number must leave the next tween
    // alone, so that completing by text still finds it.
    FloatTo(1.0f, 1.0f).SetId(7).OnKill(Record("seven"));
    FloatTo(1.0f, 1.0f).SetId("7").OnComplete(Record("text seven"));
    EXPECT_EQ(engine.Kill(TweenId("TimersID")), 1);
    EXPECT_EQ(engine.Kill(TweenId(7)), 1);
    EXPECT_EQ(events, (Events{"text", "seven"}));
    EXPECT_EQ(engine.Complete(TweenId("7")), 1);
    EXPECT_EQ(events.back(), "text seven");
    EXPECT_EQ(engine.ActiveCount(), 0);
}

TEST_F(TweenControl, PauseResumeAndRetimeById) {
    float a = 0.0f;
    float b = 0.0f;
    engine.Value(0.0f, 4.0f, 4.0f, [&](float v) { a = v; }).SetEase(Ease::Linear).SetId("TimersID");
    engine.Value(0.0f, 4.0f, 4.0f, [&](float v) { b = v; }).SetEase(Ease::Linear);
    // With 4 units over 4 s, value equals elapsed seconds. After this frame both are at 1; the
    // pause holds a there while b reaches 2. The last 0.5 s at double speed then adds 1 to a,
    // giving 2.
    Frame(1.0f);
    EXPECT_EQ(engine.Pause("TimersID"), 1);
    EXPECT_TRUE(engine.IsPaused("TimersID"));
    Frame(1.0f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 2.0f);
    engine.Resume("TimersID");
    engine.SetTimeScale("TimersID", 2.0f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(a, 2.0f);
    EXPECT_FLOAT_EQ(engine.TimeScale("TimersID"), 2.0f);
    // An id that was never given a time scale reports the neutral 1.
    EXPECT_FLOAT_EQ(engine.TimeScale("other"), 1.0f);
}

TEST_F(TweenControl, ANewTweenTakesItsIdsPauseAndTimeScale) {
    // No tween has this id yet, so the engine must remember the pause and the scale and apply them
    // when SetId runs. After the resume, 1 s at scale 2 moves the 4 s tween to 2.
    engine.Pause("TimersID");
    engine.SetTimeScale("TimersID", 2.0f);
    auto tween = FloatTo(4.0f, 4.0f).SetEase(Ease::Linear).SetId("TimersID");
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_FLOAT_EQ(tween.TimeScale(), 2.0f);
    Frame(1.0f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    engine.Resume("TimersID");
    Frame(1.0f);
    EXPECT_FLOAT_EQ(value, 2.0f);
    EXPECT_TRUE(engine.IsTweening("TimersID"));
}

TEST_F(TweenControl, LinkedTweenDiesWithItsTarget) {
    auto alive = std::make_shared<bool>(true);
    // The predicate holds its own shared pointer, so it can still be called after the flag turns
    // false. The tick has to ask it even for paused tweens, or this one would never be removed.
    auto tween = FloatTo(10.0f, 1.0f).SetLink([alive] { return *alive; }).OnKill(Record("kill"));
    tween.Pause();
    Frame();
    EXPECT_TRUE(tween.IsActive());
    *alive = false;
    Frame();
    EXPECT_FALSE(tween.IsActive()) << "paused tweens of a destroyed target die too";
    EXPECT_EQ(events, Events{"kill"});
    EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST_F(TweenControl, StaleHandleOfAReusedSlotIsInactive) {
    auto first = FloatTo(1.0f, 1.0f);
    // The old handle is kept on purpose: once second exists, killing through first must not reach
    // it, even if both refer to the same slot.
    first.Kill();
    Frame(); // the slot is released
    auto second = FloatTo(1.0f, 1.0f);
    EXPECT_FALSE(first.IsActive());
    first.Kill();
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(first == second);
    EXPECT_FALSE(Tween().IsActive());
    Tween().Kill(); // a default handle ignores everything
}

TEST_F(TweenControl, CallbacksMayKillOrRestartTheirOwnTween) {
    Tween self = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear);
    // The value reaches 5 in the second frame, where the tween kills itself during its own update.
    // The two frames after that must not move it.
    self.OnUpdate([&] {
        if (value >= 5.0f) {
            self.Kill();
        }
    });
    Frames(4);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_FALSE(self.IsActive());

    int completions = 0;
    // Auto-kill is off so that the tween outlives its completions. A run takes two frames, so ten
    // frames leave room for more than three completions; the counter is what stops the restarts.
    Tween looping = FloatTo(1.0f, 0.5f).SetAutoKill(false);
    looping.OnComplete([&] {
        if (++completions < 3) {
            looping.Restart();
        }
    });
    Frames(10);
    EXPECT_EQ(completions, 3);
    EXPECT_TRUE(looping.IsActive());
}

TEST_F(TweenControl, ACallbackMayReplaceItselfWhileRunning) {
    Tween tween = FloatTo(1.0f, 1.0f);
    // The assignment replaces the closure that is executing at that moment, so the engine must
    // keep the running one alive until it returns. The replacement is first heard in the second
    // frame, not in the same one.
    tween.OnUpdate([&] {
        events.push_back("first");
        tween.OnUpdate(Record("second"));
    });
    Frames(2);
    EXPECT_EQ(events, (Events{"first", "second"}));
}

TEST_F(TweenControl, TweensCreatedDuringTheTweenPhasePlayNextFrame) {
    // A chain of zero-length tweens advances a link per frame instead of recursing.
    int links = 0;
    // The function refers to itself and to the counter by reference, so both must stay in scope
    // until the last link has run. The fifth call creates no further tween.
    std::function<void()> next = [&] {
        ++links;
        if (links < 5) {
            engine.Value(0.0f, 1.0f, 0.0f, [](float) {}).OnComplete(next);
        }
    };
    engine.Value(0.0f, 1.0f, 0.0f, [](float) {}).OnComplete(next);
    Frame();
    EXPECT_EQ(links, 1);
    Frames(10);
    EXPECT_EQ(links, 5);
}

TEST_F(TweenControl, TickInsideACallbackIsRefusedAndLogged) {
    // The zero-length tween completes in the first frame, which puts the inner tick inside the
    // outer one.
    FloatTo(1.0f, 0.0f).OnComplete([&] { engine.Tick(0.1f, 0.1f); });
    Frame();
    EXPECT_TRUE(logSink->Contains(LogLevel::Error, "called again from inside a tween callback"));
}

TEST_F(TweenControl, FailuresAreLoggedAndContained) {
    int updates = 0;
    FloatTo(1.0f, 1.0f).OnUpdate([&] {
        ++updates;
        throw std::runtime_error("boom");
    });
    // The getter works here, so the failure comes from writing the value. The kill callback must
    // still run for a tween that the engine gives up on.
    auto broken = engine.To<float>([] { return 0.0f; }, [](float) { throw std::runtime_error("no target"); }, 1.0f, 1.0f)
                      .OnKill(Record("broken killed"));
    // The return type has to be spelled out, because a lambda that only throws would be deduced to
    // return void.
    auto unreadable = engine.To<float>([]() -> float { throw std::runtime_error("no getter"); }, [](float) {}, 1.0f, 1.0f);
    Frames(2);
    EXPECT_EQ(updates, 2) << "a throwing callback keeps its tween";
    EXPECT_TRUE(logSink->Contains(LogLevel::Error, "boom"));
    EXPECT_FALSE(broken.IsActive()) << "a throwing setter would throw every frame";
    EXPECT_TRUE(logSink->Contains(LogLevel::Error, "no target"));
    EXPECT_FALSE(unreadable.IsActive());
    EXPECT_TRUE(logSink->Contains(LogLevel::Error, "no getter"));
    EXPECT_EQ(events, Events{"broken killed"});
}

TEST_F(TweenControl, DeepSynchronousChainsAreCutOff) {
    // Each completion completes the next tween inside its own callback.
    std::vector<Tween> chain;
    for (int i = 0; i < 100; ++i) {
        chain.push_back(FloatTo(1.0f, 1.0f));
    }
    // The last tween gets no callback as it has no successor. Completing the first would recurse
    // through all 100, so the last one staying active shows that the depth limit stopped the chain
    // before its end.
    for (int i = 0; i + 1 < 100; ++i) {
        chain[i].OnComplete([&chain, i] { chain[i + 1].Complete(); });
    }
    chain[0].Complete();
    EXPECT_TRUE(logSink->Contains(LogLevel::Error, "nested deeper than"));
    EXPECT_TRUE(chain.back().IsActive());
}

TEST_F(TweenControl, EndListenersHearCompletionOrKill) {
    std::vector<bool> ends;
    auto completing = FloatTo(1.0f, 0.25f);
    completing.AddEndListener([&](bool completed) { ends.push_back(completed); });
    auto killed = FloatTo(1.0f, 1.0f);
    killed.AddEndListener([&](bool completed) { ends.push_back(completed); });
    auto selfKilling = FloatTo(1.0f, 0.25f).SetAutoKill(false);
    // Killing from inside the completion callback must not turn the ending into a kill: the
    // listener hears true, and hears it once.
    selfKilling.OnComplete([selfKilling]() mutable { selfKilling.Kill(); });
    selfKilling.AddEndListener([&](bool completed) { ends.push_back(completed); });
    Frame();
    killed.Kill();
    // The two trues come from the frame, for the completing and the self-killing tween; the false
    // comes from the explicit kill after it.
    EXPECT_EQ(ends, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(Tween().AddEndListener([](bool) {}));
}

TEST_F(TweenControl, DestroyingTheEngineKillsEverything) {
    // Lives outside the block because the listener writes to it while the engine is being
    // destroyed.
    std::vector<bool> ends;
    {
        TweenEngine local;
        auto tween = local.Value(0.0f, 1.0f, 1.0f, [](float) {}).OnKill(Record("kill"));
        tween.AddEndListener([&](bool completed) { ends.push_back(completed); });
        auto handle = tween;
        // The nested tween's kill callback has to run too, although its sequence is the one the
        // engine plays directly.
        local.CreateSequence().Append(local.Value(0.0f, 1.0f, 1.0f, [](float) {}).OnKill(Record("nested kill")));
    }
    EXPECT_EQ(events, (Events{"kill", "nested kill"}));
    EXPECT_EQ(ends, std::vector<bool>{false});
}

TEST_F(TweenControl, HandlesOutliveTheirEngine) {
    Tween tween;
    {
        TweenEngine local;
        tween = local.Value(0.0f, 1.0f, 1.0f, [](float) {});
    }
    EXPECT_FALSE(tween.IsActive());
    // With the engine destroyed, these calls must be ignored without touching it.
    tween.Kill();
    tween.SetEase(Ease::Linear);
}

TEST_F(TweenControl, CountsAndCurrentEngine) {
    EXPECT_EQ(&TweenEngine::Current(), &engine);
    auto a = FloatTo(1.0f, 1.0f);
    auto b = FloatTo(1.0f, 1.0f);
    // A paused tween still counts as active, and KillAll includes it, but it does not count as
    // playing.
    b.Pause();
    EXPECT_EQ(engine.ActiveCount(), 2);
    EXPECT_EQ(engine.PlayingCount(), 1);
    EXPECT_EQ(engine.KillAll(), 2);
    EXPECT_EQ(engine.ActiveCount(), 0);
}

// Uses plain TEST because the fixture installs its own engine. It also relies on the scopes of
// earlier tests having removed theirs.
TEST(TweenEngineCurrent, ThrowsWhenNoneIsInstalled) {
    EXPECT_EQ(TweenEngine::TryCurrent(), nullptr);
    EXPECT_THROW(TweenEngine::Current(), InvalidOperationException);
}

} // namespace
} // namespace Platform
