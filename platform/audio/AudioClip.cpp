/*
 * Checks an audio format and holds a clip's samples, either converted at construction or made by a
 * renderer on the first read. Both routes end in Store, which fills one of two buffers according
 * to the sample format. Bytes and SampleAt run a pending renderer before they touch that buffer,
 * while the frame count and length are known without rendering.
 */
#include "platform/audio/AudioClip.h"

#include "platform/base/Exceptions.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void AudioFormat::Validate() const {
    if (sampleRate != 44100 && sampleRate != 48000) {
        throw ArgumentException("Audio sample rate " + std::to_string(sampleRate) + " is not 44100 or 48000");
    }
    if (channels != 1 && channels != 2) {
        throw ArgumentException("Audio channel count " + std::to_string(channels) + " is not 1 or 2");
    }
    if (sampleFormat != SampleFormat::Int16 && sampleFormat != SampleFormat::Float32) {
        throw ArgumentException("Unknown audio sample format");
    }
}

AudioClip::AudioClip(std::string key, AudioFormat format, std::span<const float> samples) : _key(std::move(key)), _format(format) {
    _format.Validate();
    // Validate has already ruled out zero channels, so the remainder is defined. Five samples in
    // stereo leave 1 and throw; an empty span passes and gives a clip of zero frames.
    if (samples.size() % static_cast<size_t>(_format.channels) != 0) {
        throw ArgumentException("Audio clip \"" + _key + "\" has a partial frame");
    }
    _frames = samples.size() / static_cast<size_t>(_format.channels);
    Store(samples);
}

AudioClip::AudioClip(std::string key, AudioFormat format, size_t frames, std::function<std::vector<float>()> render)
    : _key(std::move(key)), _format(format), _frames(frames), _render(std::move(render)) {
    _format.Validate();
    if (!_render) {
        throw ArgumentNullException("Audio clip \"" + _key + "\" needs a renderer");
    }
}

void AudioClip::RenderNow() const {
    // Moved out and cleared before the call, so the renderer runs at most once and what it
    // captured is freed on return.
    auto render = std::move(_render);
    _render = nullptr;
    const std::vector<float> samples = render();
    if (samples.size() != _frames * static_cast<size_t>(_format.channels)) {
        throw InvalidOperationException("Audio clip \"" + _key + "\" rendered " + std::to_string(samples.size()) + " samples for " +
                                        std::to_string(_frames) + " frames");
    }
    Store(samples);
}

void AudioClip::Store(std::span<const float> samples) const {
    // NaN is tested apart because clamp would hand it back unchanged.
    auto clip = [](float s) { return std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f); };
    if (_format.sampleFormat == SampleFormat::Int16) {
        _int16.resize(samples.size());
        for (size_t i = 0; i < samples.size(); ++i) {
            // 1 becomes 32767, -1 becomes -32767, and 0.5 becomes 16384 (16383.5 rounded away from
            // zero).
            _int16[i] = static_cast<int16_t>(std::lround(clip(samples[i]) * 32767.0f));
        }
    } else {
        _float32.resize(samples.size());
        std::transform(samples.begin(), samples.end(), _float32.begin(), clip);
    }
}

std::span<const std::byte> AudioClip::Bytes() const noexcept {
    RenderPending();
    if (_format.sampleFormat == SampleFormat::Int16) {
        return std::as_bytes(std::span(_int16));
    }
    return std::as_bytes(std::span(_float32));
}

float AudioClip::SampleAt(size_t frame, int channel) const {
    // Checked before rendering, so a bad index never costs a synthesis.
    if (frame >= _frames || channel < 0 || channel >= _format.channels) {
        throw ArgumentOutOfRangeException("Sample " + std::to_string(frame) + "/" + std::to_string(channel) + " is outside audio clip \"" +
                                          _key + "\"");
    }
    RenderPending();
    // Frame 3, channel 1 of a stereo clip is sample 3 * 2 + 1 = 7.
    size_t i = frame * static_cast<size_t>(_format.channels) + static_cast<size_t>(channel);
    if (_format.sampleFormat == SampleFormat::Int16) {
        return static_cast<float>(_int16[i]) / 32767.0f;
    }
    return _float32[i];
}

} // namespace Platform
