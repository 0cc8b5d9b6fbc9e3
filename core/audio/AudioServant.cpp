/*
 * Plays sounds and music by giving each play its own scene object and a record in _sounds or
 * _musics. The public calls start coroutines held by _life; these create the object, let
 * AddAudioSource load the clip and register the record, then route, mute and start the source.
 * Across a wait the servant, the object or the record can disappear, so the coroutines carry a
 * weak reference and a record id and look both up again afterwards. InitializeAsync has to run
 * before plays, as it supplies the configuration and the mixer.
 */
#include "core/audio/AudioServant.h"

#include "core/audio/AudioStateExtensions.h"
#include "platform/async/Waits.h"
#include "platform/audio/AudioSystem.h"
#include "platform/base/Exceptions.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Veltrane::Core {

namespace {

// "Audio/Sounds/ButtonClick" -> "ButtonClick".
std::string ClipName(const std::string& key) {
    // For "Audio/Sounds/ButtonClick" the last slash is at index 12, so the name starts at 13. A
    // key without a slash is returned whole.
    const size_t slash = key.find_last_of('/');
    return slash == std::string::npos ? key : key.substr(slash + 1);
}

// Gives the object a provisional name until AddAudioSource renames it after the clip. The fallback
// "Sound" serves music as well.
template <class TEnum>
std::string_view NameOf(TEnum type) {
    return Platform::Enums::NameOf(type).value_or("Sound");
}

} // namespace

AudioServant::AudioServant() = default;

AudioServant::~AudioServant() = default;

void AudioServant::Construct(Platform::OptionalId<"AudioRoot", Platform::Ref<Platform::Transform>> audioRoot,
                             std::optional<std::shared_ptr<AudioConfig>> audioConfig, std::optional<std::shared_ptr<AppData>> appData,
                             Platform::AudioSystem* audioSystem, Platform::AssetLoader* assets, Platform::Engine* engine) {
    _audioRoot = audioRoot.value;
    _audioSystem = audioSystem;
    _assets = assets;
    _engine = engine;
    if (audioConfig) {
        _audioConfig = *audioConfig;
    }
    if (appData) {
        _appData = *appData;
    }
}

Platform::Task<> AudioServant::InitializeAsync() {
    if (!_audioConfig) {
        // Until an installer binds the authored configuration, the one the game ships with.
        _audioConfig = AudioConfig::CreateDefault(_audioSystem);
    }
    // The mixer is read once here; replacing it on the configuration later does not reach this
    // servant.
    _audioMixer = _audioConfig->AudioMixer();
    if (_appData) {
        // The callback captures this, so the subscription is tied to the lifetime and must not
        // outlast the servant.
        _appData->Music.Subscribe(Lifetime(), [this](AudioState state) { OnMusicChange(state); });
    }
    co_return;
}

Platform::GameObject& AudioServant::CreateSoundObject(std::string_view name) {
    if (_engine == nullptr) {
        throw Platform::InvalidOperationException("No Engine is installed for this run.");
    }
    return _engine->Scenes().CreateGameObject(std::string(name));
}

int AudioServant::CountSounds(SoundsType type) const {
    return static_cast<int>(std::count_if(_sounds.begin(), _sounds.end(), [type](const auto& info) { return info.AudioType == type; }));
}

Platform::AudioMixerGroup& AudioServant::GroupOf(MixerGroup mixerGroup) const {
    const std::string name(Platform::Enums::NameOf(mixerGroup).value_or(""));
    // No mixer and no such group end the same way, in the exception below; the playing coroutine
    // catches it, removes its record and object, and rethrows.
    Platform::AudioMixerGroup* group = _audioMixer != nullptr ? _audioMixer->FindGroup(name) : nullptr;
    if (group == nullptr) {
        throw Platform::KeyNotFoundException("Can't find mixer group " + name);
    }
    return *group;
}

bool AudioServant::IsSoundsMuted() const { return _appData && AudioStateExtensions::IsMuted(_appData->Sounds); }

bool AudioServant::IsMusicMuted() const { return _appData && AudioStateExtensions::IsMuted(_appData->Music); }

bool AudioServant::IsMusicPlaying(MusicsType musicType) const {
    // Tells whether a record exists, not whether anything is audible: muted themes count, and a
    // theme whose clip is still loading does not.
    return std::any_of(_musics.begin(), _musics.end(), [musicType](const auto& info) { return info.AudioType == musicType; });
}

template <class TEnum>
Platform::Task<uint64_t> AudioServant::AddAudioSource(Platform::WeakRef<AudioServant> self, Platform::Ref<Platform::GameObject> object,
                                                      TEnum type, Platform::CancellationToken token) {
    AudioServant* servant = self.Get();
    if (servant == nullptr) {
        co_return 0;
    }
    // The local shared pointer keeps the configuration alive during the load even if the servant
    // goes away meanwhile.
    std::shared_ptr<AudioConfig> config = servant->_audioConfig;
    std::shared_ptr<const Platform::AudioClip> clip = co_await config->GetAudioClip(type, servant->_assets, servant->_audioSystem, token);
    // Both pointers are fetched again because the wait may have outlived either one. Nothing has
    // been registered yet, so 0 is enough to tell the caller to drop the object.
    servant = self.Get();
    Platform::GameObject* target = object.Get();
    if (servant == nullptr || target == nullptr) {
        co_return 0;
    }
    // Thrown before registration, so the caller's id is still 0 and its clean-up only has to
    // destroy the object.
    if (!clip) {
        throw Platform::InvalidOperationException("No sound added for looped");
    }
    target->SetName(ClipName(clip->Key()));
    auto& source = target->AddComponent<Platform::AudioSource>();
    source.SetClip(clip);
    if (Platform::Transform* root = servant->_audioRoot.Get()) {
        target->SetParent(&root->GetGameObject(), false);
    }
    // Ids start at 1, which leaves 0 free to mean "not registered". Sounds and musics draw from
    // the same counter.
    const uint64_t id = servant->_nextId++;
    SoundInfo<TEnum> info{type, object, Platform::Ref<Platform::AudioSource>(&source), id};
    if constexpr (std::is_same_v<TEnum, SoundsType>) {
        servant->_sounds.push_back(std::move(info));
    } else {
        servant->_musics.push_back(std::move(info));
    }
    co_return id;
}

namespace {

template <class TEnum>
typename std::vector<AudioServant::SoundInfo<TEnum>>::iterator FindById(std::vector<AudioServant::SoundInfo<TEnum>>& list, uint64_t id) {
    // Records are found by id because additions and removals shift the vector; an iterator kept
    // across a wait could point at another record or at none.
    return std::find_if(list.begin(), list.end(), [id](const auto& info) { return info.Id == id; });
}

// Removes the record first, then destroys its object (which ends the play's pending waits; they
// look at the list themselves).
template <class TEnum>
void Remove(std::vector<AudioServant::SoundInfo<TEnum>>& list, typename std::vector<AudioServant::SoundInfo<TEnum>>::iterator found) {
    // Copied first, since erasing the record also ends the reference stored in it.
    Platform::Ref<Platform::GameObject> object = found->AudioObject;
    list.erase(found);
    if (Platform::GameObject* o = object.Get()) {
        o->Destroy();
    }
}

// After a failed play: nothing of it stays behind.
template <class TEnum>
void CleanUp(AudioServant* servant, std::vector<AudioServant::SoundInfo<TEnum>>* list, uint64_t id,
             const Platform::Ref<Platform::GameObject>& object) {
    // An id of 0 means no record was made, and then the list is not touched and may be null. A
    // record that a stop has already removed is simply not found.
    if (servant != nullptr && id != 0) {
        auto found = FindById(*list, id);
        if (found != list->end()) {
            list->erase(found);
        }
    }
    if (Platform::GameObject* o = object.Get()) {
        o->Destroy();
    }
}

} // namespace

void AudioServant::PlayOneShot(SoundsType audioType, MixerGroup mixerGroup, float delaySec, int limit) {
    _life.StartTask(PlayOneShotAsync(_life.Weak(this), audioType, mixerGroup, delaySec, limit));
}

Platform::Task<> AudioServant::PlayOneShotAsync(Platform::WeakRef<AudioServant> self, SoundsType audioType, MixerGroup mixerGroup,
                                                float delaySec, int limit) {
    AudioServant* servant = self.Get();
    if (servant == nullptr) {
        co_return;
    }
    // The object exists before the delay starts, so its destruction can already cancel the delay.
    // The record follows only after the clip has loaded.
    Platform::GameObject& created = servant->CreateSoundObject(NameOf(audioType));
    Platform::Ref<Platform::GameObject> object(created);
    // Destroying the object (a stop, or its scene going away) ends every wait of this play.
    Platform::CancellationToken token = created.DestroyToken();
    uint64_t id = 0;
    try {
        co_await Platform::Delay(delaySec, Platform::Clock::Scaled, token);
        servant = self.Get();
        // The count is taken after the delay, so it reflects the sounds registered at that moment.
        // With a limit of 10, ten registered sounds still let this one through as the eleventh,
        // while eleven drop it.
        if (servant == nullptr || servant->CountSounds(audioType) > limit || servant->_audioMixer == nullptr) {
            CleanUp<SoundsType>(nullptr, nullptr, 0, object);
            co_return;
        }
        id = co_await AddAudioSource(self, object, audioType, token);
        servant = self.Get();
        // With an id of 0 nothing was registered, so only the object is left to remove.
        if (servant == nullptr || id == 0) {
            CleanUp<SoundsType>(nullptr, nullptr, 0, object);
            co_return;
        }
        auto found = FindById(servant->_sounds, id);
        Platform::AudioSource& source = *found->Source;
        // Group and mute are set before Play so that the sound does not start on the wrong route
        // or audibly while muted. An unknown group throws here, with the record already in the
        // list; the catch below takes it out by id.
        source.SetOutputGroup(&servant->GroupOf(mixerGroup));
        source.SetMute(servant->IsSoundsMuted());
        source.Play();
        // A one-shot has no other end signal: its record and object stay for the clip's length on
        // the scaled clock, so a 2 second clip holds its place in the count for 2 scaled seconds.
        co_await Platform::Delay(source.Clip()->LengthSeconds(), Platform::Clock::Scaled, token);
        servant = self.Get();
        if (servant != nullptr) {
            // StopSound may have removed the record during the wait, in which case its object has
            // been destroyed as well.
            auto still = FindById(servant->_sounds, id);
            if (still != servant->_sounds.end()) {
                Remove(servant->_sounds, still);
            }
        }
    } catch (...) {
        // The exception may come from any of the waits, so the servant is fetched again before its
        // list is used.
        servant = self.Get();
        CleanUp(servant, servant != nullptr ? &servant->_sounds : nullptr, id, object);
        throw;
    }
}

void AudioServant::PlaySoundLooped(SoundsType audioType, MixerGroup mixerGroup, Platform::CancellationToken cancellationToken, int limit) {
    // Checked before the task starts, so a refused loop creates no object; PlayOneShot creates one
    // first and destroys it when refused.
    if (CountSounds(audioType) > limit || _audioMixer == nullptr) {
        return;
    }
    _life.StartTask(PlaySoundLoopedAsync(_life.Weak(this), audioType, mixerGroup, std::move(cancellationToken)));
}

Platform::Task<> AudioServant::PlaySoundLoopedAsync(Platform::WeakRef<AudioServant> self, SoundsType audioType, MixerGroup mixerGroup,
                                                    Platform::CancellationToken token) {
    AudioServant* servant = self.Get();
    Platform::Ref<Platform::GameObject> object(servant->CreateSoundObject(NameOf(audioType)));
    uint64_t id = 0;
    try {
        // The caller's token goes to the load, not the object's own; if the object is destroyed
        // meanwhile, AddAudioSource notices it after the load and returns 0.
        id = co_await AddAudioSource(self, object, audioType, std::move(token));
        servant = self.Get();
        if (servant == nullptr || id == 0) {
            CleanUp<SoundsType>(nullptr, nullptr, 0, object);
            co_return;
        }
        Platform::AudioSource& source = *FindById(servant->_sounds, id)->Source;
        // A looping source has no end to wait for, so the coroutine finishes after Play and the
        // record stays until it is stopped.
        source.SetLoop(true);
        source.SetOutputGroup(&servant->GroupOf(mixerGroup));
        source.SetMute(servant->IsSoundsMuted());
        source.Play();
    } catch (...) {
        servant = self.Get();
        CleanUp(servant, servant != nullptr ? &servant->_sounds : nullptr, id, object);
        throw;
    }
}

void AudioServant::StopSound(SoundsType soundType) {
    // New records go to the back, so the first match is the oldest. One-shots and loops share this
    // list, so the match can be either, and one call removes one record.
    auto found = std::find_if(_sounds.begin(), _sounds.end(), [soundType](const auto& info) { return info.AudioType == soundType; });
    if (found != _sounds.end()) {
        Remove(_sounds, found);
    }
}

void AudioServant::PlayMusicLooped(MusicsType audioType, MixerGroup mixerGroup) {
    _life.StartTask(PlayMusicLoopedAsync(_life.Weak(this), audioType, mixerGroup));
}

Platform::Task<> AudioServant::PlayMusicLoopedAsync(Platform::WeakRef<AudioServant> self, MusicsType audioType, MixerGroup mixerGroup) {
    AudioServant* servant = self.Get();
    Platform::GameObject& created = servant->CreateSoundObject(NameOf(audioType));
    Platform::Ref<Platform::GameObject> object(created);
    uint64_t id = 0;
    try {
        // Destroying the object while the clip loads cancels the load through this token.
        id = co_await AddAudioSource(self, object, audioType, created.DestroyToken());
        servant = self.Get();
        if (servant == nullptr || id == 0) {
            CleanUp<MusicsType>(nullptr, nullptr, 0, object);
            co_return;
        }
        // The record stays even without a mixer, so IsMusicPlaying reports the theme and StopMusic
        // can still remove it.
        if (servant->_audioMixer == nullptr) {
            // Registered, and silent.
            co_return;
        }
        Platform::AudioSource& source = *FindById(servant->_musics, id)->Source;
        source.SetLoop(true);
        source.SetOutputGroup(&servant->GroupOf(mixerGroup));
        source.Play();
        // Sets the starting state; later changes arrive through OnMusicChange, which finds this
        // source by its record.
        source.SetMute(servant->IsMusicMuted());
    } catch (...) {
        servant = self.Get();
        CleanUp(servant, servant != nullptr ? &servant->_musics : nullptr, id, object);
        throw;
    }
}

void AudioServant::StopMusic(MusicsType musicType, MixerGroup, float) {
    auto found = std::find_if(_musics.begin(), _musics.end(), [musicType](const auto& info) { return info.AudioType == musicType; });
    if (found != _musics.end()) {
        Remove(_musics, found);
    }
}

void AudioServant::OnMusicChange(AudioState) {
    // The saved state decides, whatever the notification carried.
    const bool muted = IsMusicMuted();
    for (const auto& info : _musics) {
        // A source may be gone while its record is still listed, for example when its object was
        // destroyed from outside; such records are skipped.
        if (Platform::AudioSource* source = info.Source.Get()) {
            source->SetMute(muted);
        }
    }
}

} // namespace Veltrane::Core
