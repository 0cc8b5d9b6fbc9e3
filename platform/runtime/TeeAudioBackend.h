#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/RecordingAudioBackend.h"

#include <memory>

namespace Platform {

// Plays through a device backend and records every event as the recording backend does, so a
// windowed scenario run can check the same audio records as a headless one.
class TeeAudioBackend final : public IAudioBackend {
public:
    explicit TeeAudioBackend(std::unique_ptr<IAudioBackend> device) : _device(std::move(device)) {}

    std::string_view Name() const override { return _device->Name(); }
    bool IsAudible() const override { return _device->IsAudible(); }
    void StartVoice(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop, float gain, bool paused) override {
        _recorder.StartVoice(voice, clip, loop, gain, paused);
        _device->StartVoice(voice, std::move(clip), loop, gain, paused);
    }
    void StopVoice(VoiceId voice) override {
        _recorder.StopVoice(voice);
        _device->StopVoice(voice);
    }
    void SetVoiceGain(VoiceId voice, float gain) override {
        _recorder.SetVoiceGain(voice, gain);
        _device->SetVoiceGain(voice, gain);
    }
    void SetPaused(bool paused) override {
        _recorder.SetPaused(paused);
        _device->SetPaused(paused);
    }
    void Record(const AudioRecord& record) override {
        _recorder.Record(record);
        _device->Record(record);
    }

    RecordingAudioBackend& Recorder() noexcept { return _recorder; }
    IAudioBackend& Device() noexcept { return *_device; }

private:
    std::unique_ptr<IAudioBackend> _device;
    RecordingAudioBackend _recorder;
};

} // namespace Platform
