#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/audio/SdlMixerBackend.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <string>

using namespace Platform;

namespace {

// Sets an environment variable for the test's lifetime.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _old = old;
            _had = true;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (_had) {
            setenv(_name, _old.c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    const char* _name;
    std::string _old;
    bool _had = false;
};

std::shared_ptr<const AudioClip> Tone(const char* key, double seconds, AudioFormat format = {}) {
    return Synth::Render(SoundDescription::Tone(key, Waveform::Sine, 440.0, seconds), format);
}

// The dummy driver consumes audio without a sound card; some SDL builds leave it out.
std::unique_ptr<SdlMixerBackend> OpenDummy(int channels = 4) {
    AudioDeviceOptions options;
    options.initialChannels = channels;
    return SdlMixerBackend::TryOpen(options);
}

} // namespace

TEST(SdlMixerBackend, PlaysStopsAndPausesVoicesOnChannels) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto backend = OpenDummy(2);
    if (!backend) {
        GTEST_SKIP() << "the dummy SDL audio driver is not available";
    }
    EXPECT_TRUE(backend->IsAudible());
    EXPECT_GT(backend->DeviceFrequency(), 0);
    auto long1 = Tone("One", 5.0);
    auto long2 = Tone("Two", 5.0, {48000, SampleFormat::Float32, 2});
    backend->StartVoice(1, long1, false, 0.5f, false);
    backend->StartVoice(2, long2, true, 1.0f, false);
    int ch1 = backend->ChannelOf(1);
    int ch2 = backend->ChannelOf(2);
    ASSERT_GE(ch1, 0);
    ASSERT_GE(ch2, 0);
    EXPECT_NE(ch1, ch2);
    EXPECT_EQ(Mix_Volume(ch1, -1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(backend->CachedClipCount(), 2u);

    // Every channel busy: more are added.
    backend->StartVoice(3, long1, false, 1.0f, false);
    EXPECT_GE(backend->ChannelOf(3), 0);
    EXPECT_GE(backend->MixingChannels(), 3);
    EXPECT_EQ(backend->CachedClipCount(), 2u); // the clip's converted data is shared

    backend->SetVoiceGain(2, 0.0f);
    EXPECT_EQ(Mix_Volume(ch2, -1), 0);

    backend->SetPaused(true);
    EXPECT_EQ(Mix_Paused(ch1), 1);
    backend->StartVoice(4, long1, false, 1.0f, true);
    ASSERT_GE(backend->ChannelOf(4), 0);
    EXPECT_EQ(Mix_Paused(backend->ChannelOf(4)), 1);
    backend->SetPaused(false);
    EXPECT_EQ(Mix_Paused(ch1), 0);

    backend->StopVoice(1);
    EXPECT_EQ(backend->ChannelOf(1), -1);
    EXPECT_EQ(Mix_Playing(ch1), 0);
    backend->StopVoice(1); // already stopped: nothing happens
    backend->StopVoice(99);
    EXPECT_GE(backend->ChannelOf(2), 0);
}

TEST(SdlMixerBackend, AReusedChannelIsNotStoppedForTheVoiceThatLeftIt) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto backend = OpenDummy(1);
    if (!backend) {
        GTEST_SKIP() << "the dummy SDL audio driver is not available";
    }
    auto clip = Tone("Long", 5.0);
    backend->StartVoice(1, clip, false, 1.0f, false);
    int channel = backend->ChannelOf(1);
    ASSERT_GE(channel, 0);
    // The voice ends on its own (as a clip that played out would), and the channel is taken by another.
    Mix_HaltChannel(channel);
    backend->StartVoice(2, clip, false, 1.0f, false);
    ASSERT_EQ(backend->ChannelOf(2), channel);
    backend->StopVoice(1);
    EXPECT_EQ(backend->ChannelOf(2), channel);
    EXPECT_EQ(Mix_Playing(channel), 1);
}

TEST(SdlMixerBackend, ClipsFreedByTheGameAreDroppedFromTheCache) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto backend = OpenDummy();
    if (!backend) {
        GTEST_SKIP() << "the dummy SDL audio driver is not available";
    }
    {
        auto shortClip = Tone("Short", 0.2);
        backend->StartVoice(1, shortClip, false, 1.0f, false);
        backend->StopVoice(1);
    }
    EXPECT_EQ(backend->CachedClipCount(), 1u);
    backend->StartVoice(2, Tone("Other", 0.2), false, 1.0f, false);
    backend->StopVoice(2);
    EXPECT_EQ(backend->CachedClipCount(), 1u);
}

TEST(SdlMixerBackend, AnAudioSystemDrivesTheDevice) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto device = OpenDummy();
    if (!device) {
        GTEST_SKIP() << "the dummy SDL audio driver is not available";
    }
    AudioSystem audio(std::move(device));
    EXPECT_EQ(audio.Recorder(), nullptr);
    audio.Clips().Register(SoundDescription::Tone("Theme", Waveform::Square, 330.0, 2.0));
    AudioSourceId music = audio.CreateSource("Music");
    audio.SetClip(music, audio.Clips().Get("Theme"));
    audio.SetOutputGroup(music, audio.Mixer().FindGroup("Music"));
    audio.SetLoop(music, true);
    audio.Play(music);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio.Mixer().FindGroup("Music")->SetMuted(true);
    audio.SetPaused(true);
    EXPECT_EQ(Mix_Paused(-1), 1);
    audio.SetPaused(false);
    audio.DestroySource(music);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(OpenAudioBackend, FallsBackToRecordingWhenNoDeviceOpens) {
    {
        ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
        std::string error;
        EXPECT_EQ(SdlMixerBackend::TryOpen({}, &error), nullptr);
        EXPECT_FALSE(error.empty());
        auto backend = OpenAudioBackend(true);
        ASSERT_NE(backend, nullptr);
        EXPECT_EQ(backend->Name(), "recording");
        EXPECT_FALSE(backend->IsAudible());
    }
    // Headless runs never ask for a device.
    auto headless = OpenAudioBackend(false);
    EXPECT_NE(dynamic_cast<RecordingAudioBackend*>(headless.get()), nullptr);
}
