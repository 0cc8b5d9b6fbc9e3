#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

enum class Waveform : uint8_t { Sine, Square, Triangle, Sawtooth, Noise };

// Attack, decay and release in seconds, sustain as a level in [0, 1]. When the three times do
// not fit in a segment they are shortened in proportion.
struct Envelope {
    double attack = 0.005;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.02;

    // The gain at `t` seconds into a segment lasting `duration`.
    double GainAt(double t, double duration) const;
};

// One sound event inside a description: a waveform whose pitch slides from startFrequency to
// endFrequency (a tone when they are equal, a chirp otherwise), shaped by an envelope and
// placed `offset` seconds into the clip. Noise ignores the pitch; `lowpass` (Hz, 0 = off)
// darkens it. `seed` makes noise repeatable.
struct SynthSegment {
    Waveform waveform = Waveform::Sine;
    double startFrequency = 440.0;
    double endFrequency = 440.0;
    bool exponentialSlide = true;
    double offset = 0.0;
    double duration = 0.1;
    double volume = 0.5;
    Envelope envelope;
    double lowpass = 0.0;
    uint32_t seed = 1;
};

// A note of a theme: a MIDI note number (69 = A4 = 440 Hz; negative = a rest) and its length in beats.
struct Note {
    int midi = -1;
    double beats = 1.0;
};

// The recipe of a generated clip: a key and the segments mixed into it. The clip lasts until
// the last segment ends, or `length` seconds when that is longer (silence at the end).
struct SoundDescription {
    std::string key;
    std::vector<SynthSegment> segments;
    double length = 0.0;

    static SoundDescription Tone(std::string key, Waveform waveform, double frequency, double duration, double volume = 0.5,
                                 Envelope envelope = {});
    static SoundDescription Chirp(std::string key, Waveform waveform, double startFrequency, double endFrequency, double duration,
                                  double volume = 0.5, Envelope envelope = {});
    static SoundDescription NoiseBurst(std::string key, double duration, double volume = 0.5, double lowpass = 0.0,
                                       Envelope envelope = {0.002, 0.0, 1.0, 0.08}, uint32_t seed = 1);
    // A looping theme: part A then part B, each a melody over a bass line, at `bpm` beats a
    // minute. The clip is exactly the two parts long so that it loops without a gap.
    static SoundDescription Theme(std::string key, double bpm, const std::vector<Note>& melodyA, const std::vector<Note>& bassA,
                                  const std::vector<Note>& melodyB, const std::vector<Note>& bassB, Waveform melodyWave = Waveform::Square,
                                  Waveform bassWave = Waveform::Triangle, double volume = 0.3);

    // Seconds from the start to the end of the clip.
    double Duration() const;
};

// Renders descriptions into clips. Segments are summed and the sum clipped to [-1, 1].
class Synth {
public:
    static constexpr double MaximumLengthSeconds = 600.0;

    // Throws ArgumentException for a bad format, a negative or non-finite time or frequency,
    // or a clip longer than MaximumLengthSeconds.
    static std::shared_ptr<const AudioClip> Render(const SoundDescription& description, AudioFormat format);

    static double MidiToFrequency(int midi);
};

} // namespace Platform
