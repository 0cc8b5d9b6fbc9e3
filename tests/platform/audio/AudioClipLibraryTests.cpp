/*
 * Checks how the clip library registers sound descriptions, hands out rendered clips and loads
 * them asynchronously. Loads finish as frames pass, so the fixture keeps a scheduler in scope and
 * Frame() runs its phases by hand in order. Each test gets a new library holding the same two
 * sounds.
 */
#include "platform/async/AsyncExceptions.h"
#include "platform/async/Scheduler.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/base/Exceptions.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

class AudioClipLibraryTest : public ::testing::Test {
protected:
    AudioClipLibraryTest() : scope(scheduler) {
        library.Register(SoundDescription::Tone("ButtonClick", Waveform::Square, 880.0, 0.05));
        library.Register(SoundDescription::NoiseBurst("WallExplosion01", 0.6, 0.8, 1200.0));
    }
    // The body runs before the members are destroyed, so the scheduler shuts down while the
    // library and the scope still exist.
    ~AudioClipLibraryTest() override { scheduler.Shutdown(); }

    void Frame() {
        scheduler.BeginFrame(1.0 / 60.0);
        scheduler.RunUpdate();
        scheduler.RunContinuations();
        scheduler.RunLateUpdate();
        scheduler.RunEndOfFrame();
    }

    // The scope is built from the scheduler, so the scheduler must be declared before it.
    // Destruction then runs the other way round.
    Scheduler scheduler;
    Scheduler::Scope scope;
    AudioClipLibrary library{AudioFormat{48000, SampleFormat::Int16, 1}};
};

} // namespace

TEST_F(AudioClipLibraryTest, ClipsAreRenderedOnceAndShared) {
    EXPECT_TRUE(library.Contains("ButtonClick"));
    EXPECT_FALSE(library.Contains("Nothing"));
    EXPECT_EQ(library.Keys(), (std::vector<std::string>{"ButtonClick", "WallExplosion01"}));
    auto first = library.Get("WallExplosion01");
    // Compares pointers, not contents: Find must return the very clip that Get returned.
    EXPECT_EQ(first, library.Find("WallExplosion01"));
    EXPECT_DOUBLE_EQ(first->LengthSeconds(), 0.6);
    EXPECT_EQ(first->Format().sampleRate, 48000);
    EXPECT_EQ(library.Find("Nothing"), nullptr);
    EXPECT_THROW(library.Get("Nothing"), KeyNotFoundException);

    // Registering again replaces the description and the rendered clip.
    library.Register(SoundDescription::Tone("WallExplosion01", Waveform::Sine, 100.0, 0.25));
    EXPECT_DOUBLE_EQ(library.Get("WallExplosion01")->LengthSeconds(), 0.25);
    EXPECT_THROW(library.Register(SoundDescription{}), ArgumentException);
}

TEST_F(AudioClipLibraryTest, LoadsCompleteAfterTheirLatency) {
    Task<std::shared_ptr<const AudioClip>> load = library.LoadAsync("ButtonClick");
    EXPECT_FALSE(load.IsCompleted());
    Frame();
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_EQ(load.Result()->Key(), "ButtonClick");

    // With a latency of 3 the load is still pending after two frames and completes in the third.
    // The load above used the default, which took one.
    library.SetLoadLatencyFrames(3);
    auto slow = library.LoadAsync("ButtonClick");
    Frame();
    Frame();
    EXPECT_FALSE(slow.IsCompleted());
    Frame();
    EXPECT_TRUE(slow.IsCompletedSuccessfully());

    library.SetLoadLatencyFrames(0);
    // Zero latency completes inside the call, with no frame run.
    auto now = library.LoadAsync("WallExplosion01");
    EXPECT_TRUE(now.IsCompletedSuccessfully());
}

TEST_F(AudioClipLibraryTest, LoadsEndWithCancellationOrAMissingKey) {
    CancellationTokenSource cancelled;
    cancelled.Cancel();
    EXPECT_TRUE(library.LoadAsync("ButtonClick", cancelled.Token()).IsCanceled());

    CancellationTokenSource later;
    auto pending = library.LoadAsync("ButtonClick", later.Token());
    later.Cancel();
    EXPECT_TRUE(pending.IsCanceled());
    // One frame is the time a load took at the default latency, so this shows that the cancelled
    // load does not complete later after all.
    Frame();
    EXPECT_TRUE(pending.IsCanceled());

    // An unknown key does not throw from the call. It comes back as a faulted task carrying the
    // same exception type that Get throws.
    auto missing = library.LoadAsync("Nothing");
    ASSERT_TRUE(missing.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(missing.Exception()), KeyNotFoundException);
}
