#pragma once

#include "platform/audio/AudioBackend.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace Platform {

struct AudioDeviceOptions {
    int frequency = 48000;
    int channels = 2;
    int chunkSize = 1024;
    // Mixing channels allocated at start; more are added when every one is busy.
    int initialChannels = 32;
};

// Plays through SDL_mixer: one mixing channel per playing voice, its volume set from the gain our
// layer computes (so group volume and mute live in the audio system), the global pause through
// Mix_Pause / Mix_Resume. Clips are converted to the device format once and kept while the clip
// lives. Records are not kept. One open device per process.
class SdlMixerBackend final : public IAudioBackend {
public:
    // Opens the audio device; nullptr (with the reason in `error`) when no device can be opened,
    // for example with SDL_AUDIODRIVER=dummy unavailable or set to a driver that does not exist.
    static std::unique_ptr<SdlMixerBackend> TryOpen(const AudioDeviceOptions& options = {}, std::string* error = nullptr);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    std::string_view Name() const override { return "sdl_mixer"; }
    bool IsAudible() const override { return true; }
    void StartVoice(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop, float gain, bool paused) override;
    void StopVoice(VoiceId voice) override;
    void SetVoiceGain(VoiceId voice, float gain) override;
    void SetPaused(bool paused) override;
    void Record(const AudioRecord&) override {}

    // Device format as opened.
    int DeviceFrequency() const noexcept { return _frequency; }
    int DeviceChannels() const noexcept { return _channels; }
    int MixingChannels() const noexcept { return _mixingChannels; }
    // The channel a voice plays on, or -1 when it is not playing (or ended on its own).
    int ChannelOf(VoiceId voice) const;
    // Converted clips held.
    size_t CachedClipCount() const noexcept { return _chunks.size(); }

private:
    SdlMixerBackend() = default;
    struct Chunk {
        std::weak_ptr<const AudioClip> clip;
        std::vector<uint8_t> buffer;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    void FreeChunk(Chunk& chunk);
    void DropExpiredChunks();
    bool IsChunkPlaying(Mix_Chunk* chunk) const;
    void HaltChunk(Mix_Chunk* chunk);

    int _frequency = 0;
    uint16_t _format = 0;
    int _channels = 0;
    int _mixingChannels = 0;
    bool _paused = false;
    std::map<const AudioClip*, Chunk> _chunks;
    std::map<VoiceId, int> _voiceChannel;
    std::vector<VoiceId> _channelVoice;
};

// The backend for a run: the SDL_mixer device when `wantDevice` and one opens, else (with a
// logged warning in the first case) the recording backend.
std::unique_ptr<IAudioBackend> OpenAudioBackend(bool wantDevice, const AudioDeviceOptions& options = {});

} // namespace Platform
