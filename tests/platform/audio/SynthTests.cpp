#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Synth.h"
#include "platform/base/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Platform;

namespace {

// Sign changes between consecutive samples in [from, to).
int ZeroCrossings(const AudioClip& clip, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) {
        if ((clip.SampleAt(i - 1) < 0) != (clip.SampleAt(i) < 0)) {
            ++n;
        }
    }
    return n;
}

float Peak(const AudioClip& clip) {
    float peak = 0;
    for (size_t i = 0; i < clip.FrameCount(); ++i) {
        peak = std::max(peak, std::fabs(clip.SampleAt(i)));
    }
    return peak;
}

// Mean absolute step between samples: high for bright sounds, low for dark ones.
double Roughness(const AudioClip& clip) {
    double sum = 0;
    for (size_t i = 1; i < clip.FrameCount(); ++i) {
        sum += std::fabs(clip.SampleAt(i) - clip.SampleAt(i - 1));
    }
    return sum / static_cast<double>(clip.FrameCount());
}

const AudioFormat Formats[] = {
    {44100, SampleFormat::Int16, 1},
    {48000, SampleFormat::Int16, 2},
    {44100, SampleFormat::Float32, 2},
    {48000, SampleFormat::Float32, 1},
};

} // namespace

TEST(Synth, TonesHaveTheirPitchAndLengthInEveryFormat) {
    for (const AudioFormat& format : Formats) {
        auto clip = Synth::Render(SoundDescription::Tone("A", Waveform::Sine, 440.0, 0.5, 0.8), format);
        SCOPED_TRACE(format.sampleRate);
        EXPECT_EQ(clip->Key(), "A");
        EXPECT_EQ(clip->Format(), format);
        EXPECT_EQ(clip->FrameCount(), static_cast<size_t>(format.sampleRate / 2));
        EXPECT_DOUBLE_EQ(clip->LengthSeconds(), 0.5);
        EXPECT_EQ(clip->Bytes().size(), clip->FrameCount() * static_cast<size_t>(format.channels) * format.BytesPerSample());
        // 440 cycles a second cross zero about 880 times a second.
        EXPECT_NEAR(ZeroCrossings(*clip, 0, clip->FrameCount()), 440, 2);
        EXPECT_NEAR(Peak(*clip), 0.8f, 0.01f);
        if (format.channels == 2) {
            EXPECT_EQ(clip->SampleAt(1000, 0), clip->SampleAt(1000, 1));
        }
    }
}

TEST(Synth, IntegerAndFloatRenderingsAgree) {
    auto description = SoundDescription::Chirp("Sweep", Waveform::Triangle, 200.0, 1200.0, 0.3, 0.6);
    auto pcm = Synth::Render(description, {48000, SampleFormat::Int16, 1});
    auto flt = Synth::Render(description, {48000, SampleFormat::Float32, 1});
    ASSERT_EQ(pcm->FrameCount(), flt->FrameCount());
    for (size_t i = 0; i < pcm->FrameCount(); i += 97) {
        EXPECT_NEAR(pcm->SampleAt(i), flt->SampleAt(i), 1.0f / 32767.0f) << i;
    }
}

TEST(Synth, ChirpsSlideFromTheirStartToTheirEndPitch) {
    auto up = Synth::Render(SoundDescription::Chirp("Up", Waveform::Sine, 200.0, 1600.0, 1.0, 0.5), {44100, SampleFormat::Float32, 1});
    size_t quarter = up->FrameCount() / 4;
    int first = ZeroCrossings(*up, 0, quarter);
    int last = ZeroCrossings(*up, 3 * quarter, up->FrameCount());
    // An exponential slide from 200 to 1600 Hz averages about 262 Hz over the first quarter and
    // 1248 Hz over the last.
    EXPECT_NEAR(first / 0.25 / 2, 262, 10);
    EXPECT_NEAR(last / 0.25 / 2, 1248, 20);
}

TEST(Synth, EnvelopesShapeTheGain) {
    const Envelope adsr{0.1, 0.1, 0.5, 0.2};
    const struct {
        double t;
        double gain;
    } points[] = {{0.0, 0.0}, {0.05, 0.5}, {0.1, 1.0}, {0.15, 0.75}, {0.2, 0.5}, {0.5, 0.5}, {0.7, 0.25}, {0.8, 0.0}};
    for (const auto& p : points) {
        EXPECT_NEAR(adsr.GainAt(p.t, 0.8), p.gain, 1e-9) << p.t;
    }
    EXPECT_EQ(adsr.GainAt(-0.1, 0.8), 0.0);
    EXPECT_EQ(adsr.GainAt(0.9, 0.8), 0.0);
    // Too long for the segment: every stage shrinks in proportion (0.1 + 0.1 + 0.2 into 0.2).
    EXPECT_NEAR(adsr.GainAt(0.05, 0.2), 1.0, 1e-9);
    EXPECT_NEAR(adsr.GainAt(0.1, 0.2), 0.5, 1e-9);
    EXPECT_NEAR(adsr.GainAt(0.15, 0.2), 0.25, 1e-9);
}

TEST(Synth, NoiseIsRepeatableAndTheLowPassDarkensIt) {
    const AudioFormat format{44100, SampleFormat::Float32, 1};
    auto a = Synth::Render(SoundDescription::NoiseBurst("Hit", 0.2, 0.7, 0.0, {}, 7), format);
    auto b = Synth::Render(SoundDescription::NoiseBurst("Hit", 0.2, 0.7, 0.0, {}, 7), format);
    auto other = Synth::Render(SoundDescription::NoiseBurst("Hit", 0.2, 0.7, 0.0, {}, 8), format);
    auto dark = Synth::Render(SoundDescription::NoiseBurst("Hit", 0.2, 0.7, 800.0, {}, 7), format);
    ASSERT_EQ(a->FrameCount(), b->FrameCount());
    EXPECT_TRUE(std::equal(a->Bytes().begin(), a->Bytes().end(), b->Bytes().begin()));
    EXPECT_FALSE(std::equal(a->Bytes().begin(), a->Bytes().end(), other->Bytes().begin()));
    EXPECT_LT(Roughness(*dark), Roughness(*a) * 0.3);
    EXPECT_GT(Peak(*a), 0.3f);
}

TEST(Synth, ThemesLastExactlyTheirTwoPartsAndEndQuietly) {
    const std::vector<Note> melodyA = {{72, 1}, {74, 1}, {76, 2}};
    const std::vector<Note> bassA = {{48, 2}, {43, 2}};
    const std::vector<Note> melodyB = {{-1, 1}, {79, 1}, {77, 1}, {76, 1}, {74, 2}};
    const std::vector<Note> bassB = {{41, 4}, {43, 2}};
    auto description = SoundDescription::Theme("MenuTheme", 120.0, melodyA, bassA, melodyB, bassB);
    EXPECT_DOUBLE_EQ(description.Duration(), 5.0); // 4 + 6 beats at half a second
    auto clip = Synth::Render(description, {48000, SampleFormat::Int16, 2});
    EXPECT_EQ(clip->FrameCount(), 240000u);
    // Notes fade out, so the loop point does not click.
    EXPECT_LT(std::fabs(clip->SampleAt(0)), 0.01f);
    EXPECT_LT(std::fabs(clip->SampleAt(clip->FrameCount() - 1)), 0.01f);
    // The rest at the start of part B is silent (only the bass plays there).
    EXPECT_GT(Peak(*clip), 0.2f);
}

TEST(Synth, BadDescriptionsAreRefused) {
    static constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    auto withSegment = [](auto change) {
        SoundDescription d = SoundDescription::Tone("Bad", Waveform::Sine, 440.0, 0.1);
        change(d.segments[0]);
        return d;
    };
    const struct {
        const char* name;
        SoundDescription description;
    } cases[] = {
        {"negative duration", withSegment([](SynthSegment& s) { s.duration = -1; })},
        {"zero frequency", withSegment([](SynthSegment& s) { s.startFrequency = 0; })},
        {"NaN end frequency", withSegment([](SynthSegment& s) { s.endFrequency = nan; })},
        {"negative offset", withSegment([](SynthSegment& s) { s.offset = -0.5; })},
        {"negative attack", withSegment([](SynthSegment& s) { s.envelope.attack = -0.1; })},
        {"infinite volume", withSegment([](SynthSegment& s) { s.volume = INFINITY; })},
        {"too long", withSegment([](SynthSegment& s) { s.offset = Synth::MaximumLengthSeconds; })},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(Synth::Render(c.description, {}), ArgumentException) << c.name;
    }
    auto fine = SoundDescription::Tone("Fine", Waveform::Square, 440.0, 0.1);
    EXPECT_THROW(Synth::Render(fine, {22050, SampleFormat::Int16, 1}), ArgumentException);
    EXPECT_THROW(Synth::Render(fine, {44100, SampleFormat::Int16, 6}), ArgumentException);
    EXPECT_THROW(SoundDescription::Theme("T", 0.0, {}, {}, {}, {}), ArgumentException);
    // Noise has no pitch to check.
    auto noise = SoundDescription::NoiseBurst("N", 0.1);
    noise.segments[0].startFrequency = 0;
    EXPECT_NO_THROW(Synth::Render(noise, {}));
}

TEST(AudioClip, SamplesAreClippedAndBoundsChecked) {
    const float samples[] = {0.5f, 2.0f, -3.0f, NAN};
    AudioClip clip("Raw", {44100, SampleFormat::Int16, 2}, samples);
    EXPECT_EQ(clip.FrameCount(), 2u);
    EXPECT_NEAR(clip.SampleAt(0, 0), 0.5f, 1e-4f);
    EXPECT_EQ(clip.SampleAt(0, 1), 1.0f);
    EXPECT_EQ(clip.SampleAt(1, 0), -1.0f);
    EXPECT_EQ(clip.SampleAt(1, 1), 0.0f);
    EXPECT_THROW(clip.SampleAt(2, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(clip.SampleAt(0, 2), ArgumentOutOfRangeException);
    const float partial[] = {0.1f, 0.2f, 0.3f};
    EXPECT_THROW(AudioClip("Odd", {44100, SampleFormat::Int16, 2}, partial), ArgumentException);
}

TEST(AudioClip, ARenderedClipIsSynthesisedOnceWhenFirstRead) {
    int renders = 0;
    AudioClip clip("Lazy", {44100, SampleFormat::Int16, 2}, 2, [&renders] {
        ++renders;
        return std::vector<float>{0.5f, 2.0f, -3.0f, NAN};
    });
    EXPECT_EQ(clip.FrameCount(), 2u);
    EXPECT_EQ(renders, 0) << "knowing the length needs no samples";
    EXPECT_FALSE(clip.HasSamples());
    EXPECT_EQ(clip.Bytes().size(), 8u);
    EXPECT_EQ(renders, 1);
    EXPECT_TRUE(clip.HasSamples());
    // The same clipping as a clip made from samples.
    EXPECT_NEAR(clip.SampleAt(0, 0), 0.5f, 1e-4f);
    EXPECT_EQ(clip.SampleAt(0, 1), 1.0f);
    EXPECT_EQ(clip.SampleAt(1, 0), -1.0f);
    EXPECT_EQ(clip.SampleAt(1, 1), 0.0f);
    EXPECT_EQ(renders, 1);

    // A synthesised sound reads the same whichever is read first.
    const SoundDescription tone = SoundDescription::Tone("Beep", Waveform::Sine, 440.0, 0.05, 0.5);
    auto bytesFirst = Synth::Render(tone, {});
    auto samplesFirst = Synth::Render(tone, {});
    ASSERT_EQ(samplesFirst->FrameCount(), bytesFirst->FrameCount());
    const float probe = samplesFirst->SampleAt(100);
    const auto bytes = bytesFirst->Bytes();
    ASSERT_EQ(bytes.size(), samplesFirst->Bytes().size());
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), samplesFirst->Bytes().begin()));
    EXPECT_EQ(bytesFirst->SampleAt(100), probe);
}

TEST(AudioClipLibrary, ARecordingRunNeverSynthesisesWhatADeviceGetsAtLoad) {
    const SoundDescription tone = SoundDescription::Tone("Beep", Waveform::Sine, 440.0, 0.05, 0.5);
    AudioClipLibrary forDevice;
    forDevice.Register(tone);
    EXPECT_TRUE(forDevice.Get("Beep")->HasSamples());

    AudioSystem recorded; // a recording backend
    recorded.Clips().Register(tone);
    auto clip = recorded.Clips().Get("Beep");
    EXPECT_FALSE(clip->HasSamples());
    EXPECT_EQ(clip->FrameCount(), forDevice.Get("Beep")->FrameCount());
    EXPECT_EQ(clip->SampleAt(100), forDevice.Get("Beep")->SampleAt(100));
}
