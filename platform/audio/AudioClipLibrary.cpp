/*
 * Maps keys to sound descriptions and turns each into a clip on demand, keeping the result in the
 * same entry. Find does the lookup and the rendering; Get adds the exception for an unknown key,
 * and LoadAsync goes through Get after an optional wait in frames.
 */
#include "platform/audio/AudioClipLibrary.h"

#include "platform/async/Waits.h"
#include "platform/base/Exceptions.h"

namespace Platform {

AudioClipLibrary::AudioClipLibrary(AudioFormat format) : _format(format) { _format.Validate(); }

void AudioClipLibrary::Register(SoundDescription description) {
    if (description.key.empty()) {
        throw ArgumentException("An audio clip description needs a key");
    }
    // Copied out first because the description is moved in the call below, and the order in which
    // arguments are evaluated is not fixed.
    std::string key = description.key;
    _entries.insert_or_assign(std::move(key), Entry{std::move(description), nullptr});
}

bool AudioClipLibrary::Contains(std::string_view key) const { return _entries.find(key) != _entries.end(); }

std::vector<std::string> AudioClipLibrary::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_entries.size());
    for (const auto& [key, entry] : _entries) {
        keys.push_back(key);
    }
    return keys;
}

void AudioClipLibrary::RenderAll() {
    for (auto& [key, entry] : _entries) {
        if (!entry.clip) {
            entry.clip = Synth::Render(entry.description, _format);
            if (_samplesOnLoad) {
                entry.clip->Bytes();
            }
        }
    }
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Find(std::string_view key) {
    auto it = _entries.find(key);
    if (it == _entries.end()) {
        return nullptr;
    }
    if (!it->second.clip) {
        // If Render throws, the entry stays without a clip and the next Find tries again.
        it->second.clip = Synth::Render(it->second.description, _format);
        if (_samplesOnLoad) {
            it->second.clip->Bytes();
        }
    }
    return it->second.clip;
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Get(std::string_view key) {
    auto clip = Find(key);
    if (!clip) {
        throw KeyNotFoundException("No audio clip \"" + std::string(key) + "\"");
    }
    return clip;
}

Task<std::shared_ptr<const AudioClip>> AudioClipLibrary::LoadAsync(std::string key, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    // Checked before the wait so that an unknown key fails at once. Get looks again afterwards, so
    // a description replaced during the wait is the one rendered.
    if (!Contains(key)) {
        throw KeyNotFoundException("No audio clip \"" + key + "\"");
    }
    if (_latencyFrames > 0) {
        co_await DelayFrames(_latencyFrames, token);
    }
    co_return Get(key);
}

} // namespace Platform
