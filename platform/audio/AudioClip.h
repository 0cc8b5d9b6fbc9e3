#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace Platform {

enum class SampleFormat : uint8_t { Int16, Float32 };

// How a clip's PCM data is laid out: 44100 or 48000 frames a second, 16-bit signed or 32-bit
// float samples, 1 or 2 interleaved channels.
struct AudioFormat {
    int sampleRate = 44100;
    SampleFormat sampleFormat = SampleFormat::Int16;
    int channels = 1;

    // Throws ArgumentException for anything but the rates, formats and channel counts above.
    void Validate() const;
    size_t BytesPerSample() const { return sampleFormat == SampleFormat::Int16 ? 2 : 4; }
    bool operator==(const AudioFormat&) const = default;
};

// A sound rendered into memory: its key, format and interleaved samples. Immutable once made;
// shared between the sources that play it.
class AudioClip {
public:
    // `samples` are in [-1, 1] (outside values are clipped), interleaved by channel; their count
    // must be a multiple of the channel count.
    AudioClip(std::string key, AudioFormat format, std::span<const float> samples);
    // A clip of `frames` frames whose samples `render` makes (as above) the first time they are
    // read: a run that only records what plays (headless) never synthesises them.
    AudioClip(std::string key, AudioFormat format, size_t frames, std::function<std::vector<float>()> render);

    const std::string& Key() const noexcept { return _key; }
    const AudioFormat& Format() const noexcept { return _format; }
    size_t FrameCount() const noexcept { return _frames; }
    double LengthSeconds() const noexcept { return static_cast<double>(_frames) / _format.sampleRate; }
    // False while a renderer given at creation has not run yet.
    bool HasSamples() const noexcept { return !_render; }

    // The raw PCM bytes in the clip's own format (native byte order).
    std::span<const std::byte> Bytes() const noexcept;
    // One sample as a float in [-1, 1] whatever the storage format.
    float SampleAt(size_t frame, int channel = 0) const;

private:
    void Store(std::span<const float> samples) const;
    void RenderPending() const {
        if (_render) {
            RenderNow();
        }
    }
    void RenderNow() const;

    std::string _key;
    AudioFormat _format;
    size_t _frames = 0;
    // Made once, on the first read, while a renderer is pending.
    mutable std::function<std::vector<float>()> _render;
    mutable std::vector<int16_t> _int16;
    mutable std::vector<float> _float32;
};

} // namespace Platform
