/*
 * Turns a sound description into an audio clip by arithmetic alone. The builders (Tone, Chirp,
 * NoiseBurst, Theme) fill in a list of timed segments; Render validates them and returns a clip
 * with a function that produces its samples. That function adds each segment into one mono buffer
 * through RenderSegment, shaped by Envelope::GainAt, and duplicates it for stereo. Noise comes
 * from a seed stored in the segment, so the same description gives the same samples again.
 */
#include "platform/audio/Synth.h"

#include "platform/base/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Platform {

namespace {

bool Finite(double v) { return std::isfinite(v); }

void Check(const SynthSegment& s, const std::string& key) {
    auto bad = [&](const char* what) { throw ArgumentException("Sound \"" + key + "\" has a bad " + std::string(what)); };
    if (!Finite(s.offset) || s.offset < 0) bad("offset");
    if (!Finite(s.duration) || s.duration < 0) bad("duration");
    if (!Finite(s.volume)) bad("volume");
    // Noise makes no use of its frequencies in the output, so they are not checked. Other
    // waveforms need them above 0, as an exponential slide divides by the start frequency.
    if (s.waveform != Waveform::Noise &&
        (!Finite(s.startFrequency) || !Finite(s.endFrequency) || s.startFrequency <= 0 || s.endFrequency <= 0)) {
        bad("frequency");
    }
    if (!Finite(s.lowpass) || s.lowpass < 0) bad("low-pass frequency");
    const Envelope& e = s.envelope;
    if (!Finite(e.attack) || !Finite(e.decay) || !Finite(e.release) || !Finite(e.sustain) || e.attack < 0 || e.decay < 0 || e.release < 0) {
        bad("envelope");
    }
}

// Small repeatable noise source (xorshift32), one per segment.
class NoiseSource {
public:
    // Xorshift never leaves a state of 0, so a zero seed is replaced.
    explicit NoiseSource(uint32_t seed) : _state(seed == 0 ? 0x9E3779B9u : seed) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        // Maps the 32-bit state to the range -1 to 1; a state of 2147483648 gives 0.
        return static_cast<float>(_state) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t _state;
};

void RenderSegment(const SynthSegment& s, int sampleRate, std::vector<float>& mix) {
    // Seconds become sample positions: an offset of 0.5 s at 48000 Hz starts at sample 24000.
    const size_t first = static_cast<size_t>(std::llround(s.offset * sampleRate));
    const size_t count = static_cast<size_t>(std::llround(s.duration * sampleRate));
    const double dt = 1.0 / sampleRate;
    double phase = 0.0;
    NoiseSource noise(s.seed);
    float filtered = 0.0f;
    // Coefficient of a one-pole low-pass, used by noise only. 1000 Hz at a rate of 48000 gives
    // about 0.123, so each sample moves 12.3% of the way to the new noise value; 1 leaves the
    // noise unfiltered.
    const float smoothing = s.lowpass > 0 ? static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * s.lowpass / sampleRate)) : 1.0f;
    // The bound on the mix is needed because offset and length are rounded separately: 1.5 + 1.5
    // samples round to 2 + 2, while the whole clip has 3.
    for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
        double t = static_cast<double>(i) * dt;
        double progress = s.duration > 0 ? t / s.duration : 0.0;
        double frequency = s.startFrequency;
        if (s.endFrequency != s.startFrequency) {
            // The exponential slide covers equal ratios in equal times. From 200 to 800 Hz,
            // halfway is 400 Hz, against 500 Hz for the linear one.
            frequency = s.exponentialSlide ? s.startFrequency * std::pow(s.endFrequency / s.startFrequency, progress)
                                           : s.startFrequency + (s.endFrequency - s.startFrequency) * progress;
        }
        float value = 0.0f;
        switch (s.waveform) {
        case Waveform::Sine: value = static_cast<float>(std::sin(2.0 * std::numbers::pi * phase)); break;
        case Waveform::Square: value = phase < 0.5 ? 1.0f : -1.0f; break;
        // Starts at 1, falls to -1 at phase 0.5 and climbs back.
        case Waveform::Triangle: value = static_cast<float>(4.0 * std::fabs(phase - 0.5) - 1.0); break;
        case Waveform::Sawtooth: value = static_cast<float>(2.0 * phase - 1.0); break;
        case Waveform::Noise:
            filtered += smoothing * (noise.Next() - filtered);
            value = filtered;
            break;
        }
        // Phase counts cycles and is accumulated, not computed from t, so the wave has no jumps
        // while the frequency slides. Only the fraction is kept, as the waveforms expect 0 to 1.
        phase += frequency * dt;
        phase -= std::floor(phase);
        // Added, not assigned, so overlapping segments sound together.
        mix[first + i] += value * static_cast<float>(s.volume * s.envelope.GainAt(t, s.duration));
    }
}

void AddNotes(std::vector<SynthSegment>& out, const std::vector<Note>& notes, double start, double secondsPerBeat, Waveform wave,
              double volume) {
    double at = start;
    for (const Note& n : notes) {
        double length = n.beats * secondsPerBeat;
        // A negative midi number is a rest: it makes no segment, but the time below still
        // advances.
        if (n.midi >= 0 && length > 0) {
            SynthSegment s;
            s.waveform = wave;
            s.startFrequency = s.endFrequency = Synth::MidiToFrequency(n.midi);
            s.offset = at;
            s.duration = length;
            s.volume = volume;
            // The release is at most 30% of the note: 0.03 s for a 0.1 s note, and 0.05 s from
            // about 0.17 s upwards.
            s.envelope = Envelope{0.01, 0.08, 0.6, std::min(0.05, length * 0.3)};
            out.push_back(s);
        }
        at += length;
    }
}

double Beats(const std::vector<Note>& notes) {
    double sum = 0;
    for (const Note& n : notes) {
        sum += n.beats;
    }
    return sum;
}

} // namespace

double Envelope::GainAt(double t, double duration) const {
    if (t < 0 || t > duration || duration <= 0) {
        return 0.0;
    }
    double a = attack;
    double d = decay;
    double r = release;
    double total = a + d + r;
    // Stages that do not fit are shrunk by one factor. Attack 0.1, decay 0.1 and release 0.2 in a
    // 0.2 s sound become 0.05, 0.05 and 0.1.
    if (total > duration) {
        double k = duration / total;
        a *= k;
        d *= k;
        r *= k;
    }
    double s = std::clamp(sustain, 0.0, 1.0);
    double level;
    // A stage of length 0 is never entered, so neither division can be by zero.
    if (t < a) {
        level = t / a;
    } else if (t < a + d) {
        level = 1.0 - (1.0 - s) * ((t - a) / d);
    } else {
        level = s;
    }
    double releaseStart = duration - r;
    if (r > 0 && t > releaseStart) {
        // Scales the level reached instead of replacing it: halfway through the release, a sustain
        // of 0.6 gives 0.3.
        level *= std::max(0.0, (duration - t) / r);
    }
    return level;
}

SoundDescription SoundDescription::Tone(std::string key, Waveform waveform, double frequency, double duration, double volume,
                                        Envelope envelope) {
    // Equal start and end frequencies make RenderSegment skip the slide.
    return Chirp(std::move(key), waveform, frequency, frequency, duration, volume, envelope);
}

SoundDescription SoundDescription::Chirp(std::string key, Waveform waveform, double startFrequency, double endFrequency, double duration,
                                         double volume, Envelope envelope) {
    SoundDescription d;
    d.key = std::move(key);
    SynthSegment s;
    s.waveform = waveform;
    s.startFrequency = startFrequency;
    s.endFrequency = endFrequency;
    s.duration = duration;
    s.volume = volume;
    s.envelope = envelope;
    d.segments.push_back(s);
    return d;
}

SoundDescription SoundDescription::NoiseBurst(std::string key, double duration, double volume, double lowpass, Envelope envelope,
                                              uint32_t seed) {
    SoundDescription d;
    d.key = std::move(key);
    SynthSegment s;
    s.waveform = Waveform::Noise;
    s.duration = duration;
    s.volume = volume;
    s.lowpass = lowpass;
    s.envelope = envelope;
    s.seed = seed;
    d.segments.push_back(s);
    return d;
}

SoundDescription SoundDescription::Theme(std::string key, double bpm, const std::vector<Note>& melodyA, const std::vector<Note>& bassA,
                                         const std::vector<Note>& melodyB, const std::vector<Note>& bassB, Waveform melodyWave,
                                         Waveform bassWave, double volume) {
    // Written as a negation so that NaN is refused too.
    if (!(bpm > 0) || !std::isfinite(bpm)) {
        throw ArgumentException("Theme \"" + key + "\" needs a positive tempo");
    }
    SoundDescription d;
    d.key = std::move(key);
    const double spb = 60.0 / bpm;
    // The longer of melody and bass sets the length of a part. At 120 bpm a beat lasts 0.5 s, so 8
    // beats against 6 make 4 s, and part B starts there for both voices.
    const double partA = std::max(Beats(melodyA), Beats(bassA)) * spb;
    const double partB = std::max(Beats(melodyB), Beats(bassB)) * spb;
    AddNotes(d.segments, melodyA, 0.0, spb, melodyWave, volume);
    AddNotes(d.segments, bassA, 0.0, spb, bassWave, volume * 0.8);
    AddNotes(d.segments, melodyB, partA, spb, melodyWave, volume);
    AddNotes(d.segments, bassB, partA, spb, bassWave, volume * 0.8);
    // Set explicitly because rests leave no segment; otherwise a rest at the end would be cut off.
    d.length = partA + partB;
    return d;
}

double SoundDescription::Duration() const {
    // The stated length is a minimum; a segment that ends later extends it.
    double end = length;
    for (const SynthSegment& s : segments) {
        end = std::max(end, s.offset + s.duration);
    }
    return end;
}

// Note 69 is 440 Hz and 12 steps double it, so 81 gives 880 Hz.
double Synth::MidiToFrequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

std::shared_ptr<const AudioClip> Synth::Render(const SoundDescription& description, AudioFormat format) {
    // All checks run here, so a bad description throws from Render and not later, when the samples
    // are made.
    format.Validate();
    if (!std::isfinite(description.length) || description.length < 0) {
        throw ArgumentException("Sound \"" + description.key + "\" has a bad length");
    }
    for (const SynthSegment& s : description.segments) {
        Check(s, description.key);
    }
    double duration = description.Duration();
    if (duration > MaximumLengthSeconds) {
        throw ArgumentException("Sound \"" + description.key + "\" is longer than " +
                                std::to_string(static_cast<int>(MaximumLengthSeconds)) + " s");
    }
    // Relies on the checks above: llround has no usable result for NaN or infinity.
    size_t frames = static_cast<size_t>(std::llround(duration * format.sampleRate));
    // Synthesised when first played through a device (or read).
    return std::make_shared<const AudioClip>(description.key, format, frames, [segments = description.segments, format, frames] {
        std::vector<float> mono(frames, 0.0f);
        for (const SynthSegment& s : segments) {
            RenderSegment(s, format.sampleRate, mono);
        }
        if (format.channels == 1) {
            return mono;
        }
        std::vector<float> interleaved(frames * 2);
        for (size_t i = 0; i < frames; ++i) {
            // Frame 3 goes to indexes 6 and 7, the same sample on both sides.
            interleaved[2 * i] = interleaved[2 * i + 1] = mono[i];
        }
        return interleaved;
    });
}

} // namespace Platform
