/*
 * Ties a component's life to one record in the audio system and forwards its calls there by id.
 * Each call first goes through Live, which yields null once the system or the record is gone;
 * setters then do nothing and getters return a neutral value. The clip is the exception, being
 * held here as well. Starting a sound also needs the component to be active and enabled.
 */
#include "platform/audio/AudioSource.h"

#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace Platform {

// The record exists from construction on, so settings made before Awake are kept; it gets the
// object's name later.
AudioSource::AudioSource() : _system(AudioSystem::Require().Weak()) { _id = _system->CreateSource(); }

AudioSource::~AudioSource() {
    // After OnDestroy has freed the record, Live returns null here, so it is not freed twice. This
    // call covers a component destroyed without OnDestroy.
    if (AudioSystem* system = Live()) {
        system->DestroySource(_id);
    }
}

AudioSystem* AudioSource::Live() const {
    AudioSystem* system = _system.Get();
    // Both tests are needed: the system can go before the component, and the record can go while
    // the system lives on.
    return system != nullptr && system->Contains(_id) ? system : nullptr;
}

AudioSystem* AudioSource::System() const { return _system.Get(); }

void AudioSource::Awake() {
    if (AudioSystem* system = Live()) {
        system->SetName(_id, GetGameObject().Name());
    }
}

void AudioSource::OnDisable() {
    if (AudioSystem* system = Live()) {
        system->Stop(_id);
    }
}

void AudioSource::OnDestroy() {
    if (AudioSystem* system = Live()) {
        system->DestroySource(_id);
    }
}

const std::shared_ptr<const AudioClip>& AudioSource::Clip() const { return _clip; }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Stored before the system is looked up, so Clip returns the new value even with no system
    // left.
    _clip = std::move(clip);
    if (AudioSystem* system = Live()) {
        system->SetClip(_id, _clip);
    }
}

bool AudioSource::Loop() const {
    AudioSystem* system = Live();
    return system && system->Loop(_id);
}

void AudioSource::SetLoop(bool loop) {
    if (AudioSystem* system = Live()) {
        system->SetLoop(_id, loop);
    }
}

bool AudioSource::Mute() const {
    AudioSystem* system = Live();
    return system && system->Mute(_id);
}

void AudioSource::SetMute(bool mute) {
    if (AudioSystem* system = Live()) {
        system->SetMute(_id, mute);
    }
}

float AudioSource::Volume() const {
    AudioSystem* system = Live();
    return system ? system->Volume(_id) : 0.0f;
}

void AudioSource::SetVolume(float volume) {
    if (AudioSystem* system = Live()) {
        system->SetVolume(_id, volume);
    }
}

AudioMixerGroup* AudioSource::OutputGroup() const {
    AudioSystem* system = Live();
    return system ? system->OutputGroup(_id) : nullptr;
}

void AudioSource::SetOutputGroup(AudioMixerGroup* group) {
    if (AudioSystem* system = Live()) {
        system->SetOutputGroup(_id, group);
    }
}

bool AudioSource::CanPlay(const char* what) const {
    if (!IsActiveAndEnabled()) {
        // Owner may be null, in which case the warning leaves out the object's name.
        Log::Warning(std::string("Can not ") + what + " a disabled audio source" +
                     (Owner() ? " on \"" + Owner()->Name() + "\"" : std::string()));
        return false;
    }
    return true;
}

void AudioSource::Play() {
    AudioSystem* system = Live();
    if (system && CanPlay("play")) {
        system->SetName(_id, GetGameObject().Name()); // the object may have been renamed since it woke
        system->Play(_id);
    }
}

void AudioSource::Stop() {
    if (AudioSystem* system = Live()) {
        system->Stop(_id);
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    AudioSystem* system = Live();
    if (system && CanPlay("play a one-shot on")) {
        system->SetName(_id, GetGameObject().Name());
        system->PlayOneShot(_id, std::move(clip), volumeScale);
    }
}

bool AudioSource::IsPlaying() const {
    AudioSystem* system = Live();
    return system && system->IsPlaying(_id);
}

double AudioSource::Time() const {
    AudioSystem* system = Live();
    return system ? system->PlaybackTime(_id) : 0.0;
}

Disposable AttachAudioUpdates(Engine& engine, AudioSystem& system) {
    Engine* e = &engine;
    // The hook keeps a bare pointer and a reference, so the engine and the system must both still
    // exist whenever it runs. Unscaled time keeps sounds at their normal pace when game time is
    // slowed or stopped.
    return engine.AddHook(
        FramePhase::LateUpdate, [e, &system] { system.Update(e->Time().UnscaledDeltaTime()); }, 100);
}

} // namespace Platform
