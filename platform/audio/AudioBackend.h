#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

// What the audio system did, as recorded for tests and scenario dumps.
enum class AudioEventKind : uint8_t {
    Play,        // a source started its clip
    PlayOneShot, // a source started a one-shot
    Stop,        // a source was stopped (also by disabling or destroying its object)
    End,         // a sound that does not loop reached its end
    Mute,        // a source's mute switched on
    Unmute,      // ... and off
    GroupMute,   // a mixer group's mute switched on
    GroupUnmute, // ... and off
    Pause,       // the global pause switched on
    Resume,      // ... and off
    Haptic,      // a vibration pattern the game asked for (clip: the pattern's name), recorded
                 // beside the sounds by the desktop's haptics stand-in
};

std::string_view ToString(AudioEventKind kind);

struct AudioRecord {
    AudioEventKind kind = AudioEventKind::Play;
    int64_t frame = 0;   // frame count of the scheduler (0 without one)
    double time = 0.0;   // unscaled time in seconds (0 without a scheduler)
    std::string clip;    // clip key (empty for pause, resume and group records)
    std::string group;   // output group name (empty when the source goes straight out)
    std::string source;  // the source's name (its object's name)
    float volume = 0.0f; // for plays: the gain the sound starts with (0 when muted)
    bool loop = false;   // for plays
    bool muted = false;  // for plays: muted by the source or a group

    bool operator==(const AudioRecord&) const = default;
    // One line, fixed format: "12 0.200 Play clip=Click group=UI source=Click volume=1.000 loop=0 muted=0".
    std::string ToLine() const;
};

using VoiceId = uint64_t;

// Where the audio system's sounds go. The system decides what plays and how loud (source
// volume, mute, group volumes and mutes); a backend only makes it heard, and is told each
// observable event to record. Main thread only.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    virtual std::string_view Name() const = 0;
    // True when sound reaches a device.
    virtual bool IsAudible() const = 0;

    // Starts a voice of `clip` at `gain` (0..1), paused when the global pause is on.
    virtual void StartVoice(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop, float gain, bool paused) = 0;
    // Stops a voice (one that already ended is ignored).
    virtual void StopVoice(VoiceId voice) = 0;
    virtual void SetVoiceGain(VoiceId voice, float gain) = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual void Record(const AudioRecord& record) = 0;
};

} // namespace Platform
