/*
 * Plays voices on SDL_mixer channels, with the library's calls looked up at run time. TryOpen must
 * succeed before anything else runs: it loads the calls, starts SDL audio, opens the device and
 * notes the real output format. StartVoice then gets a converted chunk from ChunkFor, takes a free
 * channel and links voice and channel in two tables, which StopVoice and SetVoiceGain consult. A
 * channel can finish by itself without the tables hearing of it, so stale links are cleared when
 * the channel is used again. OpenAudioBackend falls back to the recording backend when no device
 * opens.
 */
#include "platform/audio/SdlMixerBackend.h"

#include "platform/audio/RecordingAudioBackend.h"
#include "platform/base/DynamicLibrary.h"
#include "platform/base/Log.h"
#include "platform/sdl/SdlLibrary.h"

#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace Platform {

namespace {

// SDL_mixer is loaded when a device is first opened, not linked: it pulls in some sixty
// libraries (its decoders and their sound servers) that a run without a device (headless, the
// tests) would otherwise load and bind at every start. Only raw chunks are played, so the few
// calls below are all it needs.
struct MixerCalls {
    // Null means the library is unusable; TryOpen tests this one pointer for the whole set.
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_GetChunk) GetChunk = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoadRaw = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    // Why loading failed, handed to the caller of TryOpen.
    std::string error;
};

MixerCalls LoadMixer() {
    MixerCalls calls;
    // Kept loaded for the rest of the process: chunks and the device may outlive any one backend.
    DynamicLibrary library;
    if (!library.Open("libSDL2_mixer-2.0.so.0")) {
        calls.error = "SDL_mixer could not be loaded: " + library.Error();
        return calls;
    }
    // The chain stops at the first call that cannot be bound.
    const bool bound = library.Bind("Mix_OpenAudio", calls.OpenAudio) && library.Bind("Mix_QuerySpec", calls.QuerySpec) &&
                       library.Bind("Mix_CloseAudio", calls.CloseAudio) && library.Bind("Mix_AllocateChannels", calls.AllocateChannels) &&
                       library.Bind("Mix_HaltChannel", calls.HaltChannel) && library.Bind("Mix_FreeChunk", calls.FreeChunk) &&
                       library.Bind("Mix_Playing", calls.Playing) && library.Bind("Mix_GetChunk", calls.GetChunk) &&
                       library.Bind("Mix_QuickLoad_RAW", calls.QuickLoadRaw) && library.Bind("Mix_PlayChannel", calls.PlayChannel) &&
                       library.Bind("Mix_Volume", calls.Volume) && library.Bind("Mix_Pause", calls.Pause) &&
                       library.Bind("Mix_Resume", calls.Resume);
    if (!bound) {
        // Drops the calls already bound, so a partly bound library also shows a null OpenAudio.
        calls = MixerCalls{};
        calls.error = "SDL_mixer lacks a call it needs (" + library.Error() + ")";
    }
    return calls;
}

// The loaded calls; only a backend that opened (so found them all) uses them.
const MixerCalls& Mixer() {
    // Loaded once per process, on first use; a failed load is remembered too and not tried again.
    static const MixerCalls calls = LoadMixer();
    return calls;
}

int ToMixVolume(float gain) {
    // NaN is handled first because clamp would pass it on to lround. The lower bound matters as
    // well: Mix_Volume takes a negative volume as a query and changes nothing. With MIX_MAX_VOLUME
    // at 128, a gain of 0.5 gives 64 and 0.3 gives 38.
    float g = std::isnan(gain) ? 0.0f : std::clamp(gain, 0.0f, 1.0f);
    return static_cast<int>(std::lround(g * MIX_MAX_VOLUME));
}

// ALSA prints every step of a failed device search on stderr ("ALSA lib ... cannot find card"),
// on any machine without a sound card. The one warning that sounds are recorded says it all; the
// details stay in the debug log.
extern "C" void QuietAlsaError(const char* file, int line, const char* function, int error, const char* format, ...) {
    // Leaves before any formatting when the message would not be written.
    if (!Log::IsWritten(LogLevel::Debug)) {
        return;
    }
    char text[512];
    va_list args;
    va_start(args, format);
    // Bounded by the buffer: a longer message is cut, not overrun.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Log::Debug(std::string("ALSA ") + (file ? file : "") + ":" + std::to_string(line) + " (" + (function ? function : "") + "): " + text +
               (error != 0 ? std::string(": ") + snd_strerror(error) : ""));
}

} // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::TryOpen(const AudioDeviceOptions& options, std::string* error) {
    // Adds SDL's current error text, so it has to be called before any cleanup that could change
    // that text.
    auto fail = [&](const std::string& what) -> std::unique_ptr<SdlMixerBackend> {
        if (error) {
            *error = what + ": " + Sdl().GetError();
        }
        return nullptr;
    };
    if (const MixerCalls& mixer = Mixer(); mixer.OpenAudio == nullptr) {
        if (error) {
            *error = mixer.error;
        }
        return nullptr;
    }
    if (std::string why; !SdlLibrary::Open(&why)) {
        if (error) {
            *error = why;
        }
        return nullptr;
    }
    // Installed before SDL audio starts, since the search for a device is what makes ALSA print.
    snd_lib_error_set_handler(QuietAlsaError);
    if (Sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return fail("SDL audio could not start");
    }
    if (Mixer().OpenAudio(options.frequency, AUDIO_S16SYS, options.channels, options.chunkSize) != 0) {
        auto result = fail("No audio device could be opened");
        // Balances the InitSubSystem above; SDL counts these calls per subsystem.
        Sdl().QuitSubSystem(SDL_INIT_AUDIO);
        return result;
    }
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    int frequency = 0;
    uint16_t format = 0;
    int channels = 0;
    if (Mixer().QuerySpec(&frequency, &format, &channels) == 0) {
        auto result = fail("The audio device gave no format");
        Mixer().CloseAudio();
        Sdl().QuitSubSystem(SDL_INIT_AUDIO);
        return result;
    }
    // The device may have opened with values other than those requested. ChunkFor converts clips
    // to these, so they must be set before the first voice starts.
    backend->_frequency = frequency;
    backend->_format = format;
    backend->_channels = channels;
    backend->_mixingChannels = Mixer().AllocateChannels(std::max(options.initialChannels, 1));
    // Indexed by channel; 0 marks a channel without a voice, which works because AudioSystem
    // numbers its voices from 1.
    backend->_channelVoice.assign(static_cast<size_t>(backend->_mixingChannels), 0);
    return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
    // Silences every channel first, because the mixer reads sample data straight from the buffers
    // released below. The device closes only after the chunks are gone.
    Mixer().HaltChannel(-1);
    for (auto& [clip, chunk] : _chunks) {
        FreeChunk(chunk);
    }
    _chunks.clear();
    Mixer().CloseAudio();
    Sdl().QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::FreeChunk(Chunk& chunk) {
    // Releases SDL_mixer's chunk only; the samples stay in the entry's own buffer, which must last
    // until this call is done. Clearing the pointer makes a second call harmless.
    if (chunk.chunk) {
        Mixer().FreeChunk(chunk.chunk);
        chunk.chunk = nullptr;
    }
}

bool SdlMixerBackend::IsChunkPlaying(Mix_Chunk* chunk) const {
    for (int ch = 0; ch < _mixingChannels; ++ch) {
        // Playing is asked first because GetChunk can still report the last chunk of a channel
        // that has finished. A paused channel counts as playing, so its chunk is kept.
        if (Mixer().Playing(ch) && Mixer().GetChunk(ch) == chunk) {
            return true;
        }
    }
    return false;
}

void SdlMixerBackend::HaltChunk(Mix_Chunk* chunk) {
    for (int ch = 0; ch < _mixingChannels; ++ch) {
        if (Mixer().Playing(ch) && Mixer().GetChunk(ch) == chunk) {
            Mixer().HaltChannel(ch);
        }
    }
}

// Runs when ChunkFor misses the cache, so the memory of dead clips is reclaimed when another clip
// is converted, not at the moment they die.
void SdlMixerBackend::DropExpiredChunks() {
    for (auto it = _chunks.begin(); it != _chunks.end();) {
        if (it->second.clip.expired()) {
            // A chunk of a freed clip may still be playing its last samples.
            if (!IsChunkPlaying(it->second.chunk)) {
                FreeChunk(it->second);
                it = _chunks.erase(it);
                // erase already gave the next entry; the increment below would skip it.
                continue;
            }
        }
        ++it;
    }
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    // The key is a bare address, which does not prove identity. A hit counts only if the weak
    // pointer still leads to this same clip.
    auto it = _chunks.find(clip.get());
    if (it != _chunks.end()) {
        if (it->second.clip.lock() == clip) {
            return it->second.chunk;
        }
        // A new clip at the address of a freed one.
        HaltChunk(it->second.chunk);
        FreeChunk(it->second);
        _chunks.erase(it);
    }
    DropExpiredChunks();

    const AudioFormat& f = clip->Format();
    SDL_AudioFormat source = f.sampleFormat == SampleFormat::Int16 ? AUDIO_S16SYS : AUDIO_F32SYS;
    SDL_AudioCVT cvt;
    // A negative result is an error, 0 means the formats already match and 1 means a conversion is
    // needed; cvt.needed tells the last two apart below.
    if (Sdl().BuildAudioCVT(&cvt, source, static_cast<Uint8>(f.channels), f.sampleRate, _format, static_cast<Uint8>(_channels),
                            _frequency) < 0) {
        Log::Warning(std::string("Audio clip \"") + clip->Key() + "\" cannot be converted: " + Sdl().GetError());
        return nullptr;
    }
    std::span<const std::byte> bytes = clip->Bytes();
    Chunk entry;
    entry.clip = clip;
    // SDL converts in place and may need len_mult times the input size on the way, so the buffer
    // is sized for that peak. 1000 bytes with a len_mult of 2 get 2016.
    entry.buffer.resize(bytes.size() * static_cast<size_t>(std::max(cvt.len_mult, 1)) + 16);
    std::memcpy(entry.buffer.data(), bytes.data(), bytes.size());
    size_t length = bytes.size();
    if (cvt.needed) {
        cvt.buf = entry.buffer.data();
        cvt.len = static_cast<int>(bytes.size());
        if (Sdl().ConvertAudio(&cvt) != 0) {
            Log::Warning(std::string("Audio clip \"") + clip->Key() + "\" cannot be converted: " + Sdl().GetError());
            return nullptr;
        }
        // The converted size, which can be smaller than the buffer; the rest is not played.
        length = static_cast<size_t>(cvt.len_cvt);
    }
    // The chunk points into the buffer without copying it. Moving the entry into the map keeps the
    // vector's storage where it is, so the pointer stays valid, but the buffer must not be resized
    // from here on.
    entry.chunk = Mixer().QuickLoadRaw(entry.buffer.data(), static_cast<Uint32>(length));
    if (!entry.chunk) {
        Log::Warning(std::string("Audio clip \"") + clip->Key() + "\" cannot be loaded: " + Sdl().GetError());
        return nullptr;
    }
    Mix_Chunk* chunk = entry.chunk;
    _chunks.emplace(clip.get(), std::move(entry));
    return chunk;
}

void SdlMixerBackend::StartVoice(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop, float gain, bool paused) {
    // An empty clip starts nothing and leaves no link, so later calls for this voice find no
    // channel and do nothing.
    if (!clip || clip->FrameCount() == 0) {
        return;
    }
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) {
        return;
    }
    // Channel -1 asks for any free one; a loop count of -1 repeats without end and 0 plays once.
    int channel = Mixer().PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel is busy: add more and try again.
        _mixingChannels = Mixer().AllocateChannels(_mixingChannels * 2);
        // Must grow along with the channels, as it is indexed by channel number below. 32 busy
        // channels become 64.
        _channelVoice.resize(static_cast<size_t>(_mixingChannels), 0);
        channel = Mixer().PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            Log::Warning(std::string("Audio clip \"") + clip->Key() + "\" could not play: " + Sdl().GetError());
            return;
        }
    }
    // A channel keeps the volume of its last voice, so it is set at every start.
    Mixer().Volume(channel, ToMixVolume(gain));
    // Covers voices started during a global pause; the Resume(-1) in SetPaused releases them with
    // the others.
    if (paused || _paused) {
        Mixer().Pause(channel);
    }
    // The channel may have belonged to a voice that ended on its own.
    if (VoiceId previous = _channelVoice[static_cast<size_t>(channel)]) {
        // Without this, stopping the ended voice later would lead to a channel that now plays
        // another one.
        _voiceChannel.erase(previous);
    }
    _channelVoice[static_cast<size_t>(channel)] = voice;
    _voiceChannel[voice] = channel;
}

int SdlMixerBackend::ChannelOf(VoiceId voice) const {
    auto it = _voiceChannel.find(voice);
    // A link can outlast its sound, so the channel itself is asked. The stale link stays until
    // StopVoice or the next use of the channel.
    if (it == _voiceChannel.end() || !Mixer().Playing(it->second)) {
        return -1;
    }
    return it->second;
}

void SdlMixerBackend::StopVoice(VoiceId voice) {
    auto it = _voiceChannel.find(voice);
    if (it == _voiceChannel.end()) {
        return;
    }
    int channel = it->second;
    _voiceChannel.erase(it);
    // Halts only while the channel still belongs to this voice.
    if (_channelVoice[static_cast<size_t>(channel)] == voice) {
        _channelVoice[static_cast<size_t>(channel)] = 0;
        Mixer().HaltChannel(channel);
    }
}

void SdlMixerBackend::SetVoiceGain(VoiceId voice, float gain) {
    auto it = _voiceChannel.find(voice);
    if (it != _voiceChannel.end() && _channelVoice[static_cast<size_t>(it->second)] == voice) {
        Mixer().Volume(it->second, ToMixVolume(gain));
    }
}

void SdlMixerBackend::SetPaused(bool paused) {
    // Remembered because Pause(-1) reaches only what is playing now; StartVoice reads it for later
    // voices.
    _paused = paused;
    if (paused) {
        Mixer().Pause(-1);
    } else {
        Mixer().Resume(-1);
    }
}

std::unique_ptr<IAudioBackend> OpenAudioBackend(bool wantDevice, const AudioDeviceOptions& options) {
    if (wantDevice) {
        std::string error;
        if (auto device = SdlMixerBackend::TryOpen(options, &error)) {
            return device;
        }
        Log::Warning(error + "; sounds are recorded instead of played");
    }
    return std::make_unique<RecordingAudioBackend>();
}

} // namespace Platform
