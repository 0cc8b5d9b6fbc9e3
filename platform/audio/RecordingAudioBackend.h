#pragma once

#include "platform/audio/AudioBackend.h"

#include <map>
#include <vector>

namespace Platform {

// The headless backend: plays nothing, records every event in order and keeps the state of the
// voices it was asked to play, for tests and scenario dumps.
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
    void Record(const AudioRecord& record) override { _records.push_back(record); }

    const std::vector<AudioRecord>& Records() const noexcept { return _records; }
    void ClearRecords() { _records.clear(); }
    // The records as lines (AudioRecord::ToLine), one per line, each ending in '\n'.
    std::string Dump() const;

    // Voices started and not stopped, by id.
    const std::map<VoiceId, Voice>& Voices() const noexcept { return _voices; }
    bool IsPaused() const noexcept { return _paused; }

private:
    std::vector<AudioRecord> _records;
    std::map<VoiceId, Voice> _voices;
    bool _paused = false;
};

} // namespace Platform
