#pragma once

#include "core/audio/AudioConfig.h"
#include "core/audio/MixerGroup.h"
#include "core/audio/MusicsType.h"
#include "core/audio/SoundsType.h"
#include "core/data/AppData.h"
#include "core/data/AudioState.h"
#include "core/startup/Servant.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/di/Id.h"
#include "platform/io/AssetLoader.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Veltrane::Core {

// The one service through which the game makes sound. Every playing sound is an object of its
// own under the audio root ("AudioRoot", a transform of the start scene, so sounds outlive the
// module scenes), named after its clip and carrying one audio source routed to a group of the
// configuration's mixer.
//
// Plays are fire and forget: a failure (no clip, an unknown group) goes to the task library's
// report of unobserved failures and never reaches the caller. Sounds take their mute from
// AppData.Sounds when they start; music follows AppData.Music at once.
class AudioServant final : public Servant {
public:
    MG_SERVANT(AudioServant, "Veltrane.Core");

    static constexpr std::string_view AudioRoot = "AudioRoot";

    template <class TEnum>
    struct SoundInfo {
        TEnum AudioType{};
        Platform::Ref<Platform::GameObject> AudioObject;
        Platform::Ref<Platform::AudioSource> Source;
        uint64_t Id = 0;
    };

    AudioServant();
    ~AudioServant() override;

    // The configuration and the saved section are optional so that the servant also starts
    // where they are not bound: without a configuration there is no mixer, so sounds are refused
    // and music stays silent; without AppData nothing is muted. The run's audio system, loader
    // and engine are null where the run has none.
    void Construct(Platform::OptionalId<"AudioRoot", Platform::Ref<Platform::Transform>> audioRoot,
                   std::optional<std::shared_ptr<AudioConfig>> audioConfig, std::optional<std::shared_ptr<AppData>> appData,
                   Platform::AudioSystem* audioSystem, Platform::AssetLoader* assets, Platform::Engine* engine);

    // At most limit + 1 registered sounds of one type play together (the count is taken before
    // the clip loads, against sounds whose clip has loaded).
    void PlayOneShot(SoundsType audioType, MixerGroup mixerGroup, float delaySec = 0, int limit = 10);
    // Plays until StopSound of its type reaches it; the token only cancels the clip load.
    void PlaySoundLooped(SoundsType audioType, MixerGroup mixerGroup, Platform::CancellationToken cancellationToken, int limit = 10);
    // Stops the oldest registered sound of the type.
    void StopSound(SoundsType soundType);
    // Registers another copy of the theme (every call adds one) and returns at once.
    void PlayMusicLooped(MusicsType audioType, MixerGroup mixerGroup);
    // Stops the oldest registered copy of the theme at once; the group and the delay do not
    // change the stop.
    void StopMusic(MusicsType musicType, MixerGroup mixerGroup, float delaySec = 0);
    // Re-applies the saved music state to every registered music.
    void OnMusicChange(AudioState state);

    const std::vector<SoundInfo<SoundsType>>& Sounds() const noexcept { return _sounds; }
    const std::vector<SoundInfo<MusicsType>>& Musics() const noexcept { return _musics; }
    bool IsMusicPlaying(MusicsType musicType) const;

protected:
    Platform::Task<> InitializeAsync() override;

private:
    static Platform::Task<> PlayOneShotAsync(Platform::WeakRef<AudioServant> self, SoundsType audioType, MixerGroup mixerGroup,
                                             float delaySec, int limit);
    static Platform::Task<> PlaySoundLoopedAsync(Platform::WeakRef<AudioServant> self, SoundsType audioType, MixerGroup mixerGroup,
                                                 Platform::CancellationToken token);
    static Platform::Task<> PlayMusicLoopedAsync(Platform::WeakRef<AudioServant> self, MusicsType audioType, MixerGroup mixerGroup);

    // Loads the clip, names the object after it, gives it a source with the clip, hangs it under
    // the audio root and registers it. Gives the record's id, 0 when the servant or the object went
    // away meanwhile.
    template <class TEnum>
    static Platform::Task<uint64_t> AddAudioSource(Platform::WeakRef<AudioServant> self, Platform::Ref<Platform::GameObject> object,
                                                   TEnum type, Platform::CancellationToken token);

    Platform::GameObject& CreateSoundObject(std::string_view name);
    int CountSounds(SoundsType type) const;
    // The mixer group named after the member; a name the mixer lacks fails the play.
    Platform::AudioMixerGroup& GroupOf(MixerGroup mixerGroup) const;
    bool IsSoundsMuted() const;
    bool IsMusicMuted() const;

    std::vector<SoundInfo<SoundsType>> _sounds;
    std::vector<SoundInfo<MusicsType>> _musics;
    std::shared_ptr<AudioConfig> _audioConfig;
    // The run's audio, for the shipped configuration when none is bound and the clips the loader
    // has no kind for; null without sound.
    Platform::AudioSystem* _audioSystem = nullptr;
    Platform::AssetLoader* _assets = nullptr;
    // Where the sound objects are made.
    Platform::Engine* _engine = nullptr;
    Platform::AudioMixer* _audioMixer = nullptr;
    Platform::Ref<Platform::Transform> _audioRoot;
    std::shared_ptr<AppData> _appData;
    uint64_t _nextId = 1;
    // Plays that outlive the servant find it gone (declared last: it ends first).
    Platform::Lifetime _life;
};

} // namespace Veltrane::Core
