/*
 * Runs AudioSource components on game objects inside a real engine and compares what they do with
 * the records of the audio system's recording backend. Calls on a component reach the system at
 * once, while playback moves on only as the engine runs frames, through the hook that ties audio
 * updates to the frame loop. The tests cover playing, destroying, deactivating, late waking and
 * global pause. The last one builds its own engine to let the audio system die before the
 * component.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/base/Exceptions.h"
#include "platform/base/LogService.h"
#include "platform/base/LogSinks.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Platform;

namespace {

// A headless engine (1/60 s a frame) with an audio system updated by the frame loop.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        log.AddSink(sink);
        scene = engine->Scenes().CreateScene("Test");
        audio.Clips().Register(SoundDescription::Tone("ButtonClick", Waveform::Square, 900.0, 0.1));
        audio.Clips().Register(SoundDescription::Tone("Freeze", Waveform::Sine, 300.0, 0.5));
    }
    // The hook goes first, since it ties the engine to the audio system. The engine follows while
    // the audio system and the log are still alive, because both are members declared before it
    // and so destroyed later.
    ~AudioSourceTest() override {
        hook.Dispose();
        engine.reset();
    }

    // Needs the clip to be registered already. The object's name becomes the source name in the
    // records.
    AudioSource& Sound(const char* name, const char* clip, const char* group) {
        GameObject& object = scene.CreateGameObject(name);
        AudioSource& source = object.AddComponent<AudioSource>();
        source.SetClip(audio.Clips().Get(clip));
        source.SetOutputGroup(audio.Mixer().FindGroup(group));
        return source;
    }

    // Flattens each record to "frame kind clip group source", so a whole run can be compared as a
    // list of strings.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (const AudioRecord& r : audio.Recorder()->Records()) {
            lines.push_back(std::to_string(r.frame) + " " + std::string(ToString(r.kind)) + " " + r.clip + " " + r.group + " " + r.source);
        }
        return lines;
    }

    LogService log;
    LogService::Scope logScope{log};
    std::shared_ptr<RecordingLogSink> sink = std::make_shared<RecordingLogSink>();
    AudioSystem audio;
    AudioSystem::Scope audioScope{audio};
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    Engine::Scope engineScope{*engine};
    // Takes both the engine and the audio system, so it has to be declared after them.
    Disposable hook = AttachAudioUpdates(*engine, audio);
    Scene scene;
};

} // namespace

TEST_F(AudioSourceTest, SoundsPlayOnTheirObjectAndEndWithTheFrames) {
    engine->RunFrames(1);
    AudioSource& click = Sound("ButtonClick", "ButtonClick", "UI");
    click.Play();
    EXPECT_TRUE(click.IsPlaying());
    EXPECT_EQ(click.OutputGroup()->Name(), "UI");
    // Five frames make 5/60 = 0.083 s, short of the clip's 0.1 s. The sixth reaches it, so a sound
    // started in frame 1 ends in frame 7.
    engine->RunFrames(5);
    EXPECT_TRUE(click.IsPlaying());
    EXPECT_NEAR(click.Time(), 5.0 / 60.0, 1e-9);
    engine->RunFrames(1);
    EXPECT_FALSE(click.IsPlaying());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"1 Play ButtonClick UI ButtonClick", "7 End ButtonClick UI ButtonClick"}));
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItQuietly) {
    AudioSource& freeze = Sound("Freeze", "Freeze", "AbilitySounds");
    freeze.SetLoop(true);
    freeze.Play();
    engine->RunFrames(3);
    size_t logged = sink->Count();
    freeze.GetGameObject().Destroy();
    // No frame has run since Destroy, so the stop happened inside that call and carries the
    // current frame, 3.
    EXPECT_EQ(Lines().back(), "3 Stop Freeze AbilitySounds Freeze");
    EXPECT_EQ(audio.SourceCount(), 0u);
    EXPECT_TRUE(audio.Recorder()->Voices().empty());
    engine->RunFrames(2);
    EXPECT_EQ(sink->Count(), logged); // nothing reported
    // The two records are the Play and the Stop. The frames after the destruction add nothing.
    EXPECT_EQ(audio.Recorder()->Records().size(), 2u);
}

TEST_F(AudioSourceTest, InactiveSourcesStopAndDoNotStart) {
    AudioSource& music = Sound("Music", "Freeze", "Music");
    music.SetLoop(true);
    music.Play();
    music.GetGameObject().SetActive(false);
    EXPECT_FALSE(music.IsPlaying());
    // The stamp is frame 0 because this test never runs the engine.
    EXPECT_EQ(Lines().back(), "0 Stop Freeze Music Music");
    music.Play();
    // On an inactive object neither call starts a sound. They leave a warning in the log instead
    // of throwing.
    music.PlayOneShot(audio.Clips().Get("ButtonClick"));
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(sink->Contains(LogLevel::Warning, "disabled audio source"));
    music.GetGameObject().SetActive(true);
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    // Disabling the component alone stops the sound too, with the object still active.
    music.SetEnabled(false);
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(AudioSourceTest, SettingsBeforeWakingAreKept) {
    GameObject& object = scene.CreateGameObject("Late");
    // The object is inactive before the component is added, so every setting below is made before
    // the component wakes and must still hold once it does.
    object.SetActive(false);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.SetClip(audio.Clips().Get("ButtonClick"));
    source.SetVolume(0.25f);
    source.SetMute(true);
    source.SetLoop(true);
    object.SetActive(true);
    EXPECT_EQ(audio.Name(source.Id()), "Late");
    // Renaming after waking must carry through: the record at the end shows the new name as its
    // source, not "Late".
    object.SetName("ButtonClick");
    EXPECT_EQ(source.Volume(), 0.25f);
    EXPECT_TRUE(source.Mute());
    EXPECT_TRUE(source.Loop());
    source.Play();
    EXPECT_TRUE(audio.Recorder()->Records().back().muted);
    EXPECT_TRUE(audio.Recorder()->Records().back().loop);
    EXPECT_EQ(audio.Recorder()->Records().back().source, "ButtonClick");
}

TEST_F(AudioSourceTest, GlobalPauseHoldsComponentsToo) {
    AudioSource& click = Sound("ButtonClick", "ButtonClick", "UI");
    click.Play();
    audio.SetPaused(true);
    // 30 frames are 0.5 s, five times the clip's length, yet the sound is held. After the pause it
    // still needs its full 6 frames.
    engine->RunFrames(30);
    EXPECT_TRUE(click.IsPlaying());
    audio.SetPaused(false);
    engine->RunFrames(6);
    EXPECT_FALSE(click.IsPlaying());
}

TEST(AudioSourceLifetime, NeedsASystemAndSurvivesItsEnd) {
    Engine engine;
    Engine::Scope engineScope{engine};
    Scene scene = engine.Scenes().CreateScene("Test");
    GameObject& object = scene.CreateGameObject("Speaker");
    // With no audio system in scope, adding the component throws.
    EXPECT_THROW(object.AddComponent<AudioSource>(), InvalidOperationException);

    auto audio = std::make_unique<AudioSystem>();
    AudioSource* source = nullptr;
    {
        // The scope is needed just while the component is added. Setting the clip and playing
        // happen after it has closed.
        AudioSystem::Scope scope(*audio);
        source = &object.AddComponent<AudioSource>();
    }
    audio->Clips().Register(SoundDescription::Tone("Beep", Waveform::Sine, 500.0, 1.0));
    source->SetClip(audio->Clips().Get("Beep"));
    source->Play();
    // The system goes before its source. The component then reports no system and not playing, but
    // it still has its clip, and both Play and Destroy must cope with the missing system.
    audio.reset();
    EXPECT_EQ(source->System(), nullptr);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Clip()->Key(), "Beep");
    source->Play(); // nothing to play through
    object.Destroy();
    engine.RunFrames(1);
}
