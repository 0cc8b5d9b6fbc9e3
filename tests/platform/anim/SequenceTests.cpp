/*
 * Checks how sequences place tweens, callbacks and gaps on one timeline, and what happens when
 * time moves along it in small steps, in one large step, backwards or in loops. Callbacks append
 * their names to a shared event list, and the tweened value gives the position in time. Most
 * sequences here use linear tweens, so expected values can be read off the clock. Once a tween is
 * placed in a sequence, it is driven and ended by that sequence.
 */
#include "TweenTestSupport.h"

#include "platform/base/Exceptions.h"

namespace Platform {
namespace {

using Testing::TweenTest;
using Sequences = TweenTest;
using Events = std::vector<std::string>;

class SequenceOrder : public TweenTest {
protected:
    // A at 0..1 with c0 at 0.25; c1, B (1..2) and C (1..1.5) at 1; c2 at the end.
    Sequence Build() {
        // The setters do nothing, because this fixture looks at the order of events and not at
        // values.
        auto a = engine.Value(0.0f, 1.0f, 1.0f, [](float) {}).OnStart(Record("A start")).OnComplete(Record("A end"));
        auto b = engine.Value(0.0f, 1.0f, 1.0f, [](float) {}).OnStart(Record("B start")).OnComplete(Record("B end"));
        auto c = engine.Value(0.0f, 1.0f, 0.5f, [](float) {}).OnStart(Record("C start")).OnComplete(Record("C end"));
        auto sequence = engine.CreateSequence();
        // Join puts C at the start of B, not after it. Inserting c0 at 0.25 leaves the end of the
        // timeline alone, so the later c2 lands at 2.
        sequence.Append(a).AppendCallback(Record("c1")).Append(b).Join(c).InsertCallback(0.25f, Record("c0"));
        sequence.AppendCallback(Record("c2")).OnStart(Record("S start")).OnComplete(Record("S end"));
        return sequence;
    }

    // At time 1 three things meet: A ends, then c1 runs, then B starts, in the order they were
    // appended. C is shorter and ends before B.
    const Events expected{"S start", "A start", "c0", "A end", "c1", "B start", "C start", "C end", "B end", "c2", "S end"};
};

TEST_F(SequenceOrder, SmallStepsRunCallbacksInTimelineOrder) {
    auto sequence = Build();
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.0f);
    Frames(8, 0.25f);
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceOrder, OneLongStepKeepsTheSameOrder) {
    Build();
    // The step passes the whole 2 s at once. Events must still come by their place on the
    // timeline, not tween by tween.
    Frame(5.0f);
    EXPECT_EQ(events, expected);
}

TEST_F(SequenceOrder, CompleteRunsWhatIsLeftInOrder) {
    auto sequence = Build();
    Frame(0.5f);
    // Drops what ran during the first half second; the list below is just what Complete has to
    // catch up on.
    events.clear();
    sequence.Complete();
    EXPECT_EQ(events, (Events{"A end", "c1", "B start", "C start", "C end", "B end", "c2", "S end"}));
}

TEST_F(Sequences, StartValuesAreReadWhenTheTimelineReachesEachTween) {
    // Fade-and-move out, hold, and back: the second move starts where the first ended.
    auto sequence = engine.CreateSequence();
    // When the second tween is created the value is still 0. It must read its start at 2 s, when
    // the value is 10; half a second later it is at 5.
    sequence.Append(FloatTo(10.0f, 1.0f).SetEase(Ease::Linear)).AppendInterval(1.0f).Append(FloatTo(0.0f, 1.0f).SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(sequence.Duration(), 3.0f);
    Frames(2, 0.5f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    Frames(3, 0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST_F(Sequences, DelaysOfNestedTweensBecomeTimelineGaps) {
    auto sequence = engine.CreateSequence();
    sequence.Append(FloatTo(4.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f));
    // The delay counts as part of the timeline: 0.5 + 1 = 1.5. At 1 s the tween is halfway, at 2
    // of 4.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 2.0f);
}

TEST_F(Sequences, InsertJoinAndPrependInterval) {
    float a = 0.0f;
    float b = 0.0f;
    auto sequence = engine.CreateSequence();
    // Both tweens start at 1, and the joined one ends at 3. The prepended gap moves everything by
    // 0.5, giving 3.5. At 2 s both have run for 0.5 s: a is 1 * 0.5 and b is 2 * 0.25.
    sequence.Insert(1.0f, engine.Value(0.0f, 1.0f, 1.0f, [&](float v) { a = v; }).SetEase(Ease::Linear))
        .Join(engine.Value(0.0f, 2.0f, 2.0f, [&](float v) { b = v; }).SetEase(Ease::Linear))
        .PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(sequence.Duration(), 3.5f);
    Frame(2.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(Sequences, EndlessRestartLoopsStartEachRoundFromTheStart) {
    // The tutorial hand: to the end point and back, for ever, each round from the start point.
    int rounds = 0;
    auto sequence = engine.CreateSequence();
    sequence.Append(FloatTo(10.0f, 1.0f).SetEase(Ease::Linear))
        .Append(FloatTo(0.0f, 1.0f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++rounds; })
        .SetLoops(-1, LoopType::Restart);
    Frames(9, 0.25f); // 2.25 s
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_EQ(rounds, 1);
    // One step crosses the ends of rounds two and three, and the callback runs for both. The value
    // is again that of 0.25 s into a round.
    Frame(4.0f); // 6.25 s
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_EQ(rounds, 3);
    EXPECT_TRUE(sequence.IsActive());
}

TEST_F(Sequences, RestartLoopsRunTheCallbackAtTimeZeroEveryRound) {
    int starts = 0;
    auto sequence = engine.CreateSequence();
    sequence.AppendCallback([&] { ++starts; }).AppendInterval(1.0f).SetLoops(3);
    Frames(12, 0.25f);
    // Three rounds give three calls. The end of the last round does not run the callback at time
    // zero once more.
    EXPECT_EQ(starts, 3);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(Sequences, YoyoLoopsPlayTheTimelineBackwards) {
    auto sequence = engine.CreateSequence();
    sequence.Append(FloatTo(10.0f, 1.0f).SetEase(Ease::Linear)).AppendInterval(1.0f).SetLoops(2, LoopType::Yoyo);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    Frame(2.0f); // 2.5 s: 0.5 s into the way back, still in the interval
    EXPECT_FLOAT_EQ(value, 10.0f);
    // On the way back the interval comes first. 3.5 s is 1.5 s into the return, which is timeline
    // time 0.5 and so a value of 5.
    Frame(1.0f); // 3.5 s
    EXPECT_FLOAT_EQ(value, 5.0f);
    Frame(1.0f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(Sequences, NestedSequences) {
    auto inner = engine.CreateSequence();
    inner.Append(FloatTo(4.0f, 1.0f).SetEase(Ease::Linear)).AppendCallback(Record("inner end"));
    auto outer = engine.CreateSequence();
    outer.AppendInterval(1.0f).Append(inner).AppendCallback(Record("outer end"));
    Frame(1.5f);
    EXPECT_FLOAT_EQ(value, 2.0f);
    // Goes from 1.5 to 2.5 s, past the end of both at 2. The callback of the inner sequence runs
    // before the outer one.
    Frame(1.0f);
    EXPECT_EQ(events, (Events{"inner end", "outer end"}));
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(Sequences, AppendingToARunningSequenceExtendsIt) {
    auto sequence = engine.CreateSequence();
    sequence.Append(FloatTo(1.0f, 0.5f)).AppendInterval(1.0f).OnComplete(Record("end"));
    Frame(1.0f);
    ASSERT_TRUE(sequence.IsPlaying());
    // Added at 1 s, before the old end at 1.5. The sequence now ends at 1.5 + 2 = 3.5, and
    // OnComplete waits for that.
    sequence.AppendInterval(2.0f);
    EXPECT_FLOAT_EQ(sequence.Duration(), 3.5f);
    Frame(1.0f);
    EXPECT_TRUE(events.empty());
    Frame(1.5f);
    EXPECT_EQ(events, Events{"end"});
}

TEST_F(Sequences, OnlyCallbacksCompleteInTheFirstTweenPhase) {
    auto sequence = engine.CreateSequence();
    sequence.AppendCallback(Record("first")).AppendCallback(Record("second")).OnComplete(Record("end"));
    // A timeline without length is finished by a tick of zero time, callbacks first and the end
    // last.
    engine.Tick(0.0f, 0.0f);
    EXPECT_EQ(events, (Events{"first", "second", "end"}));
}

TEST_F(Sequences, NestedTweensFollowTheirSequence) {
    auto part = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).OnKill(Record("part killed"));
    auto sequence = engine.CreateSequence();
    sequence.Append(part);
    EXPECT_TRUE(part.IsNested());
    // These three calls are refused with a warning while the tween is part of a sequence. The
    // value of 5 after half a second proves that it was neither killed, paused nor delayed.
    part.Kill();
    part.Pause();
    part.SetDelay(5.0f);
    EXPECT_TRUE(logSink->Contains(LogLevel::Warning, "inside a sequence"));
    Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_TRUE(part.IsPlaying());
    sequence.Pause();
    // The state of the part is that of its sequence. Killing the sequence runs the part's own kill
    // callback too.
    EXPECT_FALSE(part.IsPlaying());
    sequence.Kill();
    EXPECT_FALSE(part.IsActive());
    EXPECT_EQ(events, Events{"part killed"});
    EXPECT_EQ(engine.ActiveCount(), 0);
}

TEST_F(Sequences, RejectsTweensThatCannotJoin) {
    auto started = FloatTo(1.0f, 1.0f);
    Frame();
    auto sequence = engine.CreateSequence(); // an empty sequence would end in its first frame
    // A tween that has already run a frame cannot be placed on a timeline, nor can a sequence be
    // placed in itself.
    EXPECT_THROW(sequence.Append(started), InvalidOperationException);
    EXPECT_THROW(sequence.Append(sequence), InvalidOperationException);
    auto member = FloatTo(1.0f, 1.0f);
    sequence.Append(member);
    auto other = engine.CreateSequence();
    EXPECT_THROW(other.Append(member), InvalidOperationException);
    other.Append(sequence);
    // other already holds sequence, so this would make a circle.
    EXPECT_THROW(sequence.Append(other), InvalidOperationException);
    // A default-made handle refers to no sequence; appending to it logs a warning and does not
    // throw.
    Sequence inactive;
    inactive.Append(FloatTo(1.0f, 1.0f));
    EXPECT_TRUE(logSink->Contains(LogLevel::Warning, "inactive sequence"));
}

TEST_F(Sequences, PlayBackwardsRewindsTheChildren) {
    auto sequence = engine.CreateSequence();
    sequence.Append(FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).OnRewind(Record("child rewind")))
        .Append(FloatTo(20.0f, 1.0f).SetEase(Ease::Linear))
        .OnRewind(Record("rewind"))
        .SetAutoKill(false);
    Frame(1.5f);
    EXPECT_FLOAT_EQ(value, 15.0f);
    // Works from the middle of the second tween. One second back is time 0.5, inside the first
    // tween, so the step crosses from one child to the other.
    sequence.PlayBackwards();
    Frame(1.0f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    Frame(1.0f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    // The child reports its rewind before the sequence does.
    EXPECT_EQ(events, (Events{"child rewind", "rewind"}));
    // Possible because auto-kill is off, so the sequence is still there after the rewind.
    sequence.Restart();
    Frame(2.0f);
    EXPECT_FLOAT_EQ(value, 20.0f);
    EXPECT_TRUE(sequence.IsComplete());
}

} // namespace
} // namespace Platform
