/*
 * Tests the mixer's group tree and the audio system's playback, using a recording backend in place
 * of real sound output. Sources are made in the audio system by id, given a clip and a mixer
 * group, and played. Each frame first advances the scheduler, which supplies the frame and time
 * stamps, and then updates the audio system by the same step. Results are read in three ways: from
 * the system's own state, from the live voices the backend holds, and from its list of records.
 */
#include "platform/async/Scheduler.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/base/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform;

namespace {

// At this step "Click" lasts 6 frames, "Shot" 15 and "Theme" 60. The frame counts in the tests
// below follow from these.
constexpr double Step = 1.0 / 60.0;

// A run with a scheduler (for the frame stamps of records), a recording backend and three clips:
// "Click" (0.1 s), "Shot" (0.25 s) and "Theme" (1 s).
class AudioSystemTest : public ::testing::Test {
protected:
    AudioSystemTest() : schedulerScope(scheduler) {
        auto backend = std::make_unique<RecordingAudioBackend>();
        // The raw pointer is taken before the backend is moved into the audio system, which owns
        // it from then on. It is valid only as long as audio lives.
        recorder = backend.get();
        audio = std::make_unique<AudioSystem>(std::move(backend));
        audio->Clips().Register(SoundDescription::Tone("Click", Waveform::Square, 1000.0, 0.1));
        audio->Clips().Register(SoundDescription::NoiseBurst("Shot", 0.25));
        audio->Clips().Register(SoundDescription::Tone("Theme", Waveform::Triangle, 220.0, 1.0));
        click = audio->Clips().Get("Click");
        shot = audio->Clips().Get("Shot");
        theme = audio->Clips().Get("Theme");
    }
    ~AudioSystemTest() override { scheduler.Shutdown(); }

    // One frame: the scheduler's clocks move on, then the audio system plays the frame.
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // BeginFrame comes before the audio update, so a sound that ends in this frame is
            // stamped with this frame's number and not the last one's.
            scheduler.BeginFrame(Step);
            audio->Update(Step);
        }
    }

    // A null group leaves the source outside the mixer. A null clip is fine for a source that
    // plays just one-shots.
    AudioSourceId Source(const std::string& name, std::shared_ptr<const AudioClip> clip, const char* group) {
        AudioSourceId id = audio->CreateSource(name);
        audio->SetClip(id, std::move(clip));
        audio->SetOutputGroup(id, group ? audio->Mixer().FindGroup(group) : nullptr);
        return id;
    }

    // The gain the backend was last given for the only voice of `clip`.
    float GainOf(const std::shared_ptr<const AudioClip>& clip) const {
        // No real gain is negative, so -1 shows that no voice matched. Clips are matched by
        // pointer, and the count check fails if the clip has no voice or several, where a single
        // gain would mean nothing. It is an EXPECT because gtest's ASSERT macros cannot be used in
        // a function that returns a value.
        float gain = -1.0f;
        int found = 0;
        for (const auto& [id, voice] : recorder->Voices()) {
            if (voice.clip == clip) {
                gain = voice.gain;
                ++found;
            }
        }
        EXPECT_EQ(found, 1) << clip->Key();
        return gain;
    }

    std::vector<AudioEventKind> Kinds() const {
        std::vector<AudioEventKind> kinds;
        for (const AudioRecord& r : recorder->Records()) {
            kinds.push_back(r.kind);
        }
        return kinds;
    }

    // The scheduler comes before the scope built from it, and the audio system after both, so the
    // audio system is destroyed while the scheduler still exists.
    Scheduler scheduler;
    Scheduler::Scope schedulerScope;
    RecordingAudioBackend* recorder = nullptr;
    std::unique_ptr<AudioSystem> audio;
    std::shared_ptr<const AudioClip> click;
    std::shared_ptr<const AudioClip> shot;
    std::shared_ptr<const AudioClip> theme;
};

} // namespace

// ---- mixer ----

TEST(AudioMixer, DefaultGroupsHangUnderMaster) {
    auto mixer = AudioMixer::CreateDefault();
    std::vector<std::string> names;
    for (AudioMixerGroup* g : mixer->Groups()) {
        names.push_back(g->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Master", "Music", "Sounds", "UI", "AbilitySounds", "GunSounds", "ZombieSounds",
                                               "DamageSounds", "BarkingSounds", "WinSounds"}));
    AudioMixerGroup* ui = mixer->FindGroup("UI");
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->Parent(), &mixer->Root());
    EXPECT_EQ(ui->Path(), "Master/UI");
    // A group is found by its bare name or by its full path from the root. Case matters, and an
    // empty name or a path under another root gives null.
    EXPECT_EQ(mixer->FindGroup("Master/UI"), ui);
    EXPECT_EQ(mixer->FindGroup("Ui"), nullptr);
    EXPECT_EQ(mixer->FindGroup(""), nullptr);
    EXPECT_EQ(mixer->FindGroup("Other/UI"), nullptr);
}

TEST(AudioMixer, GroupsNestAndCombine) {
    AudioMixer mixer;
    AudioMixerGroup& sounds = mixer.AddGroup("Sounds");
    AudioMixerGroup& guns = mixer.AddGroup("GunSounds", &sounds);
    EXPECT_EQ(guns.Path(), "Master/Sounds/GunSounds");
    EXPECT_TRUE(guns.IsUnder(mixer.Root()));
    EXPECT_FALSE(sounds.IsUnder(guns));

    mixer.Root().SetVolume(0.5f);
    sounds.SetVolume(0.5f);
    guns.SetVolume(2.0f); // clamped
    EXPECT_EQ(guns.Volume(), 1.0f);
    // Volumes multiply up the tree: 1 (clamped from 2) * 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(guns.EffectiveVolume(), 0.25f);
    // Muting a parent silences the child without touching the child's own flag, so IsMuted stays
    // false while the effective volume drops to 0.
    sounds.SetMuted(true);
    EXPECT_TRUE(guns.IsEffectivelyMuted());
    EXPECT_FALSE(guns.IsMuted());
    EXPECT_EQ(guns.EffectiveVolume(), 0.0f);
    // NaN compares false with both ends of a range, so an ordinary clamp would let it through. It
    // must become 0 here.
    guns.SetVolume(NAN);
    EXPECT_EQ(guns.Volume(), 0.0f);

    // A group name must be new and not empty, and it may not hold a slash, which separates the
    // parts of a path. The parent must belong to the same mixer.
    EXPECT_THROW(mixer.AddGroup("Sounds"), ArgumentException);
    EXPECT_THROW(mixer.AddGroup(""), ArgumentException);
    EXPECT_THROW(mixer.AddGroup("A/B"), ArgumentException);
    AudioMixer other;
    EXPECT_THROW(mixer.AddGroup("Stray", &other.Root()), ArgumentException);
}

// ---- gains ----

TEST_F(AudioSystemTest, GainsCombineSourceOneShotAndGroups) {
    struct Case {
        const char* name;
        float master, group, source, scale;
        bool masterMuted, groupMuted, sourceMuted;
        float expected;
    };
    // The expected gain is master * group * source * scale, for example 0.5 * 0.8 * 0.5 * 1 = 0.2.
    // A mute at any level makes it 0.
    const Case cases[] = {
        {"all full", 1, 1, 1, 1, false, false, false, 1.0f},
        {"volumes multiply", 0.5f, 0.8f, 0.5f, 1, false, false, false, 0.2f},
        {"one-shot scale", 1, 1, 0.5f, 0.5f, false, false, false, 0.25f},
        {"group muted", 1, 1, 1, 1, false, true, false, 0.0f},
        {"master muted", 1, 1, 1, 1, true, false, false, 0.0f},
        {"source muted", 1, 1, 1, 1, false, false, true, 0.0f},
    };
    AudioMixerGroup& master = audio->Mixer().Root();
    AudioMixerGroup& ui = *audio->Mixer().FindGroup("UI");
    for (const Case& c : cases) {
        // The mixer is shared by all cases, so each one sets every volume and mute again.
        // Otherwise a mute would leak into the next case.
        master.SetVolume(c.master);
        master.SetMuted(c.masterMuted);
        ui.SetVolume(c.group);
        ui.SetMuted(c.groupMuted);
        AudioSourceId id = Source("Button", nullptr, "UI");
        audio->SetVolume(id, c.source);
        audio->SetMute(id, c.sourceMuted);
        // The source has no clip of its own; the one-shot brings one along.
        audio->PlayOneShot(id, click, c.scale);
        EXPECT_FLOAT_EQ(GainOf(click), c.expected) << c.name;
        EXPECT_FLOAT_EQ(recorder->Records().back().volume, c.expected) << c.name;
        EXPECT_EQ(recorder->Records().back().muted, c.masterMuted || c.groupMuted || c.sourceMuted) << c.name;
        // Ends the click's voice, so that GainOf finds exactly one in the next round.
        audio->DestroySource(id);
    }
}

TEST_F(AudioSystemTest, GroupAndSourceChangesReachPlayingSounds) {
    AudioSourceId music = Source("Music", theme, "Music");
    AudioSourceId button = Source("Button", click, "UI");
    // Has no group, so it serves as the control that mixer changes must not reach.
    AudioSourceId direct = Source("Direct", shot, nullptr);
    audio->SetLoop(music, true);
    audio->SetLoop(button, true);
    audio->Play(music);
    audio->Play(button);
    audio->Play(direct);

    audio->Mixer().FindGroup("Music")->SetMuted(true);
    EXPECT_EQ(GainOf(theme), 0.0f);
    EXPECT_EQ(GainOf(click), 1.0f);
    EXPECT_TRUE(audio->IsPlaying(music)); // muted, not stopped

    audio->Mixer().FindGroup("Music")->SetMuted(false);
    audio->Mixer().Root().SetVolume(0.5f);
    // The gains are read with no frame run in between, so mixer changes must reach the playing
    // voices at once.
    EXPECT_EQ(GainOf(theme), 0.5f);
    EXPECT_EQ(GainOf(click), 0.5f);
    EXPECT_EQ(GainOf(shot), 1.0f); // not routed through the mixer

    audio->SetVolume(button, 0.5f);
    // Source volume 0.5 times master 0.5 gives 0.25. The same value has to return after the mute
    // below, as muting does not alter the stored volume.
    EXPECT_EQ(GainOf(click), 0.25f);
    audio->SetMute(button, true);
    EXPECT_EQ(GainOf(click), 0.0f);
    audio->SetOutputGroup(button, audio->Mixer().FindGroup("UI"));
    audio->SetMute(button, false);
    EXPECT_EQ(GainOf(click), 0.25f);

    AudioMixer stranger;
    // Groups of another mixer are refused, even its root.
    EXPECT_THROW(audio->SetOutputGroup(button, &stranger.Root()), ArgumentException);
}

// ---- playing ----

TEST_F(AudioSystemTest, SoundsEndAfterTheirClipAndLoopsGoOn) {
    AudioSourceId once = Source("Shot", shot, "GunSounds");
    AudioSourceId loop = Source("Theme", theme, "Music");
    audio->SetLoop(loop, true);
    audio->Play(once);
    audio->Play(loop);
    EXPECT_TRUE(audio->IsPlaying(once));

    // 14 frames fall just short of the 0.25 s clip and the 15th reaches it. That is why the End
    // record carries frame 15.
    Frames(14); // 0.233 s
    EXPECT_TRUE(audio->IsPlaying(once));
    EXPECT_NEAR(audio->PlaybackTime(once), 14 * Step, 1e-9);
    Frames(1); // 0.25 s
    EXPECT_FALSE(audio->IsPlaying(once));
    EXPECT_EQ(audio->PlaybackTime(once), 0.0);
    EXPECT_EQ(recorder->Records().back().kind, AudioEventKind::End);
    EXPECT_EQ(recorder->Records().back().clip, "Shot");
    EXPECT_EQ(recorder->Records().back().frame, 15);

    // With the 15 frames before, the loop has run 90 frames or 1.5 s. The theme lasts 1 s, so its
    // position has wrapped round to 0.5.
    Frames(60 + 15); // past the theme's length
    EXPECT_TRUE(audio->IsPlaying(loop));
    EXPECT_NEAR(audio->PlaybackTime(loop), 0.5, 1e-6);
    EXPECT_EQ(recorder->Voices().size(), 1u);

    // Play restarts from the beginning; a loop switched off ends at the next play's end.
    audio->SetLoop(loop, false);
    EXPECT_TRUE(audio->IsPlaying(loop));
    audio->Play(loop);
    EXPECT_EQ(audio->PlaybackTime(loop), 0.0);
    Frames(60);
    EXPECT_FALSE(audio->IsPlaying(loop));
    EXPECT_TRUE(recorder->Voices().empty());

    // A sound started during a frame starts counting in the next one.
    scheduler.BeginFrame(Step);
    // Frames() would start the sound before BeginFrame. Here the steps are written out so that
    // Play falls between the start of the frame and the audio update, and that update must not
    // count towards the sound.
    audio->Play(once);
    audio->Update(Step);
    EXPECT_EQ(audio->PlaybackTime(once), 0.0);
    Frames(1);
    EXPECT_NEAR(audio->PlaybackTime(once), Step, 1e-12);

    // Nothing to play.
    AudioSourceId empty = audio->CreateSource("Empty");
    // A source without a clip ignores Play and does not throw.
    audio->Play(empty);
    EXPECT_FALSE(audio->IsPlaying(empty));
}

TEST_F(AudioSystemTest, OneShotsPlayOnTopAndEndOnTheirOwn) {
    AudioSourceId gun = Source("Gun", theme, "GunSounds");
    audio->SetLoop(gun, true);
    audio->Play(gun);
    // The shot starts at frame 0 and ends at frame 15, while the click starts at frame 6 and ends
    // at frame 12. With the looping theme, the voice count goes from 3 to 2 to 1.
    audio->PlayOneShot(gun, shot, 0.5f);
    Frames(6); // 0.1 s
    audio->PlayOneShot(gun, click);
    EXPECT_EQ(recorder->Voices().size(), 3u);
    EXPECT_EQ(audio->PlayingVoiceCount(), 3u);
    EXPECT_EQ(audio->Clip(gun), theme); // one-shots leave the clip alone

    Frames(6); // the click ends at 0.2 s
    EXPECT_EQ(audio->PlayingVoiceCount(), 2u);
    Frames(3); // the shot ends at 0.25 s
    EXPECT_EQ(audio->PlayingVoiceCount(), 1u);
    EXPECT_TRUE(audio->IsPlaying(gun));

    // A source with only one-shots plays until the last ends.
    AudioSourceId hits = audio->CreateSource("Hits");
    audio->PlayOneShot(hits, click);
    // A null clip is ignored and adds no voice, so the source falls silent when the click ends.
    audio->PlayOneShot(hits, nullptr);
    EXPECT_TRUE(audio->IsPlaying(hits));
    Frames(6);
    EXPECT_FALSE(audio->IsPlaying(hits));

    // Stop ends the clip and the one-shots together.
    audio->PlayOneShot(gun, shot);
    audio->Stop(gun);
    EXPECT_FALSE(audio->IsPlaying(gun));
    EXPECT_TRUE(recorder->Voices().empty());
    size_t records = recorder->Records().size();
    audio->Stop(gun); // nothing playing: nothing recorded
    EXPECT_EQ(recorder->Records().size(), records);
}

TEST_F(AudioSystemTest, GlobalPauseHoldsEverySoundAndNewOnes) {
    AudioSourceId a = Source("A", shot, "Sounds");
    AudioSourceId music = Source("Music", theme, "Music");
    audio->SetLoop(music, true);
    audio->Play(a);
    audio->Play(music);
    Frames(6);

    audio->SetPaused(true);
    EXPECT_TRUE(audio->IsPaused());
    EXPECT_TRUE(recorder->IsPaused());
    audio->SetPaused(true); // no second record
    // Two seconds pass while paused, and the shot stays at the 0.1 s it had reached before.
    Frames(120);
    EXPECT_TRUE(audio->IsPlaying(a));
    EXPECT_NEAR(audio->PlaybackTime(a), 0.1, 1e-9);
    AudioSourceId b = Source("B", click, "UI");
    // A sound started during the pause counts as playing, but its voice must begin held. The 10
    // frames that follow would outlast the 6-frame click if it were running.
    audio->Play(b);
    bool startedPaused = false;
    for (const auto& [id, voice] : recorder->Voices()) {
        if (voice.clip == click) {
            startedPaused = voice.startedPaused;
        }
    }
    EXPECT_TRUE(startedPaused);
    Frames(10);
    EXPECT_TRUE(audio->IsPlaying(b));

    audio->SetPaused(false);
    EXPECT_FALSE(recorder->IsPaused());
    // Both sounds go on from where they stood. The click needs its whole 6 frames; the shot is
    // then at 12 of its 15 and ends 3 frames later.
    Frames(6);
    EXPECT_FALSE(audio->IsPlaying(b));
    EXPECT_TRUE(audio->IsPlaying(a));
    Frames(3);
    EXPECT_FALSE(audio->IsPlaying(a));
    EXPECT_TRUE(audio->IsPlaying(music));

    std::vector<AudioEventKind> pauses;
    for (AudioEventKind k : Kinds()) {
        if (k == AudioEventKind::Pause || k == AudioEventKind::Resume) {
            pauses.push_back(k);
        }
    }
    // One pair only: the repeated SetPaused(true) changed nothing and so left no record.
    EXPECT_EQ(pauses, (std::vector<AudioEventKind>{AudioEventKind::Pause, AudioEventKind::Resume}));
}

// ---- destruction ----

TEST_F(AudioSystemTest, DestroyingASourceStopsItQuietly) {
    AudioSourceId loop = Source("Freeze", theme, "AbilitySounds");
    audio->SetLoop(loop, true);
    audio->Play(loop);
    audio->PlayOneShot(loop, click);
    Frames(2);
    EXPECT_TRUE(audio->DestroySource(loop));
    EXPECT_TRUE(recorder->Voices().empty());
    EXPECT_EQ(recorder->Records().back().kind, AudioEventKind::Stop);
    // Both the loop and the one-shot are cut off, and the last record names the source's own clip.
    EXPECT_EQ(recorder->Records().back().clip, "Theme");
    EXPECT_EQ(audio->SourceCount(), 0u);
    // Destroying a source twice just returns false, while other calls with the old id throw.
    EXPECT_FALSE(audio->DestroySource(loop));
    EXPECT_THROW(audio->IsPlaying(loop), KeyNotFoundException);
    EXPECT_THROW(audio->Play(loop), KeyNotFoundException);

    // A silent source leaves no record; its slot is reused under a new id.
    size_t records = recorder->Records().size();
    AudioSourceId quiet = audio->CreateSource("Quiet");
    // The slot index comes back but the id as a whole differs, so an id kept from the destroyed
    // source does not match the new one.
    EXPECT_EQ(quiet.index, loop.index);
    EXPECT_NE(quiet, loop);
    audio->DestroySource(quiet);
    EXPECT_EQ(recorder->Records().size(), records);
}

// ---- records ----

TEST_F(AudioSystemTest, EveryEventIsRecordedInOrderWithFrameTimeClipAndGroup) {
    Frames(2);
    AudioSourceId button = Source("ButtonClick", click, "UI");
    AudioSourceId music = Source("MenuTheme", theme, "Music");
    audio->SetLoop(music, true);
    audio->Play(music);
    audio->Play(button);
    // The click started in frame 2 and lasts 6 frames, so it ends in frame 8, before any of the
    // mutes below.
    Frames(6); // frame 8: the click has ended
    audio->SetMute(music, true);
    audio->Mixer().FindGroup("UI")->SetMuted(true);
    audio->PlayOneShot(button, shot, 0.5f);
    audio->SetPaused(true);
    Frames(1);
    audio->SetPaused(false);
    audio->Stop(music);
    audio->DestroySource(button);

    // Times are frame / 60, so frame 8 gives 0.133. Volume and loop are filled in for starts: the
    // theme's Mute and Stop lines say loop=0 although it is looping. Pause and Resume concern the
    // whole system and name no clip, group or source, and GroupMute names just the group. The last
    // Stop names Shot and not the button's own clip, because the one-shot was what was still
    // playing.
    const std::string expected = "2 0.033 Play clip=Theme group=Music source=MenuTheme volume=1.000 loop=1 muted=0\n"
                                 "2 0.033 Play clip=Click group=UI source=ButtonClick volume=1.000 loop=0 muted=0\n"
                                 "8 0.133 End clip=Click group=UI source=ButtonClick volume=0.000 loop=0 muted=0\n"
                                 "8 0.133 Mute clip=Theme group=Music source=MenuTheme volume=0.000 loop=0 muted=1\n"
                                 "8 0.133 GroupMute clip= group=UI source= volume=0.000 loop=0 muted=1\n"
                                 "8 0.133 PlayOneShot clip=Shot group=UI source=ButtonClick volume=0.000 loop=0 muted=1\n"
                                 "8 0.133 Pause clip= group= source= volume=0.000 loop=0 muted=0\n"
                                 "9 0.150 Resume clip= group= source= volume=0.000 loop=0 muted=0\n"
                                 "9 0.150 Stop clip=Theme group=Music source=MenuTheme volume=0.000 loop=0 muted=1\n"
                                 "9 0.150 Stop clip=Shot group=UI source=ButtonClick volume=0.000 loop=0 muted=1\n";
    EXPECT_EQ(recorder->Dump(), expected);
}

// No scheduler is in scope, so there is no frame or clock to read and the stamps must fall back to
// 0. A system built without a backend still offers a recorder.
TEST(AudioSystemWithoutScheduler, RecordsAtFrameZero) {
    AudioSystem audio;
    ASSERT_NE(audio.Recorder(), nullptr);
    audio.Clips().Register(SoundDescription::Tone("Beep", Waveform::Sine, 600.0, 0.1));
    AudioSourceId id = audio.CreateSource("Beep");
    audio.SetClip(id, audio.Clips().Get("Beep"));
    audio.Play(id);
    ASSERT_EQ(audio.Recorder()->Records().size(), 1u);
    EXPECT_EQ(audio.Recorder()->Records()[0].frame, 0);
    EXPECT_EQ(audio.Recorder()->Records()[0].time, 0.0);
    // Building a system does not make it the current one. A Scope does, and once it closes Require
    // throws again.
    EXPECT_EQ(AudioSystem::Current(), nullptr);
    {
        AudioSystem::Scope scope(audio);
        EXPECT_EQ(&AudioSystem::Require(), &audio);
    }
    EXPECT_THROW(AudioSystem::Require(), InvalidOperationException);
}
