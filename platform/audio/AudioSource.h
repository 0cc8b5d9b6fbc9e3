#pragma once

#include "platform/async/Disposable.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Component.h"

#include <memory>

namespace Platform {

class Engine;

// A sound source on a GameObject, played through the current AudioSystem (which must be
// installed when the component is added). Its record is named after the object.
//
// Play needs the component enabled on an active object (otherwise it logs a warning and does
// nothing); disabling the component or deactivating the object stops it; destroying the object
// stops it quietly (a Stop record, no error) and frees the record.
class AudioSource final : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& Clip() const;
    void SetClip(std::shared_ptr<const AudioClip> clip);
    bool Loop() const;
    void SetLoop(bool loop);
    bool Mute() const;
    void SetMute(bool mute);
    float Volume() const;
    void SetVolume(float volume);
    AudioMixerGroup* OutputGroup() const;
    void SetOutputGroup(AudioMixerGroup* group);

    void Play();
    void Stop();
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    bool IsPlaying() const;
    // Seconds into the clip.
    double Time() const;

    AudioSourceId Id() const noexcept { return _id; }
    // The system it plays through (null once that system is gone).
    AudioSystem* System() const;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioSystem* Live() const;
    bool CanPlay(const char* what) const;

    WeakRef<AudioSystem> _system;
    AudioSourceId _id;
    // Kept here too, so that the component reads the same after its system is gone.
    std::shared_ptr<const AudioClip> _clip;
};

// Advances the system's sounds every frame (in the LateUpdate phase, by the unscaled frame
// time) until the handle is disposed. The system must outlive the handle.
Disposable AttachAudioUpdates(Engine& engine, AudioSystem& system);

} // namespace Platform
