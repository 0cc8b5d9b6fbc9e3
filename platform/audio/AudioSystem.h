#pragma once

#include "platform/async/Lifetime.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/base/ServiceSlot.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// Handle of a sound source of the audio system; stale once the source is destroyed.
struct AudioSourceId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;

    bool IsValid() const { return index != UINT32_MAX; }
    bool operator==(const AudioSourceId&) const = default;
};

// The sound of a run: the mixer, the clip library, the sources and the backend. The frame loop
// calls Update once a frame with the unscaled frame time; sounds that do not loop end when their
// clip's length has played (the global pause holds them).
//
// A source has a clip, loop, mute, volume and output group; Play starts its clip (from the start,
// also when it was playing), PlayOneShot starts another clip on top at a volume scale, Stop ends
// both. A sound's gain is source volume x one-shot scale x the group's effective volume, and 0
// while the source or a group above it is muted (the sound goes on, silently). Every play, stop,
// end, mute and pause is recorded through the backend with the scheduler's frame count and
// unscaled time. Main thread only.
class AudioSystem {
public:
    // A recording backend and the default mixer when none are given.
    explicit AudioSystem(std::unique_ptr<IAudioBackend> backend = nullptr, std::unique_ptr<AudioMixer> mixer = nullptr,
                         AudioFormat clipFormat = {});
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Reads as gone once the system is destroyed (components that outlive it check it).
    WeakRef<AudioSystem> Weak() noexcept { return _life.Weak(this); }

    static AudioSystem* Current() { return ServiceSlot<AudioSystem>::Get(); }
    static AudioSystem& Require() { return ServiceSlot<AudioSystem>::Require("AudioSystem"); }
    using Scope = ServiceSlot<AudioSystem>::Scope;

    AudioMixer& Mixer() noexcept { return *_mixer; }
    AudioClipLibrary& Clips() noexcept { return _clips; }
    IAudioBackend& Backend() noexcept { return *_backend; }
    // The backend as a recorder, or nullptr when the backend does not record.
    class RecordingAudioBackend* Recorder() noexcept;

    // Sources. Accessors and operations on a stale id throw KeyNotFoundException.
    AudioSourceId CreateSource(std::string name = {});
    // Stops the source's sounds (recorded as a Stop when one was playing) and frees it. False
    // when the id is already stale.
    bool DestroySource(AudioSourceId id);
    bool Contains(AudioSourceId id) const;
    size_t SourceCount() const noexcept { return _liveSources; }

    void SetName(AudioSourceId id, std::string name);
    const std::string& Name(AudioSourceId id) const;
    void SetClip(AudioSourceId id, std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip(AudioSourceId id) const;
    // Takes effect at the next Play.
    void SetLoop(AudioSourceId id, bool loop);
    bool Loop(AudioSourceId id) const;
    void SetMute(AudioSourceId id, bool mute);
    bool Mute(AudioSourceId id) const;
    // Clamped to [0, 1] (NaN counts as 0).
    void SetVolume(AudioSourceId id, float volume);
    float Volume(AudioSourceId id) const;
    // A group of this system's mixer, or nullptr (straight out). Another mixer's group throws
    // ArgumentException.
    void SetOutputGroup(AudioSourceId id, AudioMixerGroup* group);
    AudioMixerGroup* OutputGroup(AudioSourceId id) const;

    // Starts the clip from the beginning; without a clip nothing happens.
    void Play(AudioSourceId id);
    void Stop(AudioSourceId id);
    // Plays `clip` once on top of whatever the source plays, at volume x `volumeScale`
    // (clamped to >= 0); a null clip does nothing.
    void PlayOneShot(AudioSourceId id, std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // True while the clip or a one-shot plays (a global pause does not end them).
    bool IsPlaying(AudioSourceId id) const;
    // Seconds into the clip (0 when it is not playing).
    double PlaybackTime(AudioSourceId id) const;

    // The global pause: holds every sound and the music, and sounds started meanwhile.
    void SetPaused(bool paused);
    bool IsPaused() const noexcept { return _paused; }

    // Advances every sound by `deltaSeconds` (nothing while paused) and ends the ones that do
    // not loop once their clip has played. A sound started during the scheduler's current frame
    // starts counting in the next one, as a Delay of its length would.
    void Update(double deltaSeconds);

    // Sounds playing now (clips and one-shots) across every source.
    size_t PlayingVoiceCount() const noexcept;

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;
        float scale = 1.0f;
        bool loop = false;
        int64_t startFrame = -1;
    };
    struct Source {
        std::string name;
        std::shared_ptr<const AudioClip> clip;
        AudioMixerGroup* group = nullptr;
        float volume = 1.0f;
        bool loop = false;
        bool mute = false;
        bool alive = false;
        uint32_t generation = 0;
        Voice main;
        std::vector<Voice> oneShots;
    };

    Source& Get(AudioSourceId id);
    const Source& Get(AudioSourceId id) const;
    float GainOf(const Source& s, const Voice& v) const;
    bool MutedOf(const Source& s) const;
    void Emit(AudioEventKind kind, const Source* s, const AudioClip* clip, float gain, bool loop);
    void StartVoice(Source& s, Voice& v, std::shared_ptr<const AudioClip> clip, float scale, bool loop, AudioEventKind kind);
    void StopAll(Source& s);
    void ApplyGains(Source& s);
    void OnGroupChanged(AudioMixerGroup& group, bool muteChanged);

    Lifetime _life;
    std::unique_ptr<IAudioBackend> _backend;
    std::unique_ptr<AudioMixer> _mixer;
    AudioClipLibrary _clips;
    std::vector<Source> _sources;
    std::vector<uint32_t> _free;
    size_t _liveSources = 0;
    VoiceId _nextVoice = 1;
    bool _paused = false;
};

} // namespace Platform
