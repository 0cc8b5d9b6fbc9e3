#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/base/RecentWindow.h"

#include <deque>
#include <map>

namespace Platform {

// The headless backend: plays nothing, records the recent events in order (a bounded window,
// with a count of the older ones) and keeps the state of the voices it was asked to play, for
// tests and scenario dumps.
class RecordingAudioBackend final : public IAudioBackend {
public:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        float gain = 0.0f;
        bool startedPaused = false;
    };

    std::string_view Name() const override { return "recording"; }
    bool IsAudible() const override { return false; }

    void StartVoice(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop, float gain, bool paused) override;
    void StopVoice(VoiceId voice) override;
    void SetVoiceGain(VoiceId voice, float gain) override;
    void SetPaused(bool paused) override { _paused = paused; }
    void Record(const AudioRecord& record) override { _records.Push(record); }

    const std::deque<AudioRecord>& Records() const noexcept { return _records.Recent(); }
    // Records let go to keep the window.
    size_t DroppedRecords() const noexcept { return _records.Dropped(); }
    void ClearRecords() { _records.Clear(); }
    // The records as lines (AudioRecord::ToLine), one per line, each ending in '\n'.
    std::string Dump() const;

    // Voices started and not stopped, by id.
    const std::map<VoiceId, Voice>& Voices() const noexcept { return _voices; }
    bool IsPaused() const noexcept { return _paused; }

private:
    RecentWindow<AudioRecord, 4096> _records;
    std::map<VoiceId, Voice> _voices;
    bool _paused = false;
};

} // namespace Platform
