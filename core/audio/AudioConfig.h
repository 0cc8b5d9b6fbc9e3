#pragma once

#include "core/audio/AudioInfo.h"
#include "core/audio/MusicsType.h"
#include "core/audio/SoundsType.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/base/TypeName.h"
#include "platform/io/AssetLoader.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Platform {
class AudioSystem;
} // namespace Platform

namespace Veltrane::Core {

// The authored audio data: which clip plays for each sound and music, and the mixer they are
// routed through. Read-only at run time.
class AudioConfig {
public:
    MG_TYPE_NAME(AudioConfig, "Veltrane.Core");

    // The key of the clip generated for each member (see GeneratedSounds).
    static std::string SoundClipKey(SoundsType type);
    static std::string MusicClipKey(MusicsType type);

    AudioConfig() = default;
    explicit AudioConfig(Platform::AudioMixer* mixer) : _audioMixer(mixer) {}
    ~AudioConfig() = default;
    AudioConfig(const AudioConfig&) = delete;
    AudioConfig& operator=(const AudioConfig&) = delete;

    // The configuration the game ships with: every member played by its generated clip, through
    // the mixer of `audio` (the run's audio system; no mixer without one). The generated clips are
    // registered with its clip library when they are not there yet.
    static std::shared_ptr<AudioConfig> CreateDefault(Platform::AudioSystem* audio);

    Platform::AudioMixer* AudioMixer() const noexcept { return _audioMixer; }
    void SetAudioMixer(Platform::AudioMixer* mixer) noexcept { _audioMixer = mixer; }
    std::vector<AudioInfo<SoundsType>>& Sounds() noexcept { return _sounds; }
    std::vector<AudioInfo<MusicsType>>& Musics() noexcept { return _musics; }
    const std::vector<AudioInfo<SoundsType>>& Sounds() const noexcept { return _sounds; }
    const std::vector<AudioInfo<MusicsType>>& Musics() const noexcept { return _musics; }

    // The clip of the first entry of `type`; any other vocabulary has no clip. The load goes to
    // `loader` (the clip library of `audio` when there is no loader or it has no clip kind) and
    // fails as it does: an entry without a reference fails with the loader's missing-key error.
    // A load that gives no clip ends with null. Loaded clips stay loaded while the configuration
    // lives.
    template <class TEnum>
    Platform::Task<std::shared_ptr<const Platform::AudioClip>>
    GetAudioClip(TEnum type, Platform::AssetLoader* loader, Platform::AudioSystem* audio, Platform::CancellationToken token) {
        if constexpr (std::is_same_v<TEnum, SoundsType>) {
            return LoadClip(FindReference(_sounds, type), loader, audio, std::move(token));
        } else if constexpr (std::is_same_v<TEnum, MusicsType>) {
            return LoadClip(FindReference(_musics, type), loader, audio, std::move(token));
        } else {
            return Platform::FromResult(std::shared_ptr<const Platform::AudioClip>());
        }
    }

    // Completes the authored lists: one entry without a reference for every member that has
    // none, in ascending value order, sounds then musics.
    void FillLists();

private:
    template <class TEnum>
    static std::string FindReference(const std::vector<AudioInfo<TEnum>>& list, TEnum type) {
        for (const auto& info : list) {
            if (info.AudioType() == type) {
                return info.AudioAssetRef().RuntimeKey;
            }
        }
        return {};
    }
    Platform::Task<std::shared_ptr<const Platform::AudioClip>> LoadClip(std::string key, Platform::AssetLoader* loader,
                                                                        Platform::AudioSystem* audio, Platform::CancellationToken token);
    static Platform::Task<std::shared_ptr<const Platform::AudioClip>> LoadThroughLoader(Platform::WeakRef<AudioConfig> self,
                                                                                        Platform::AssetLoader& loader, std::string key,
                                                                                        Platform::CancellationToken token);

    Platform::AudioMixer* _audioMixer = nullptr;
    std::vector<AudioInfo<SoundsType>> _sounds;
    std::vector<AudioInfo<MusicsType>> _musics;
    // One held load per clip key, given back with the configuration.
    std::map<std::string, Platform::AssetHandle> _handles;
    Platform::Lifetime _life;
};

// JSON: {"sounds":[{"audioType":1,"audioAssetRef":"Audio/Sounds/ButtonClick"}, ...],
//        "musics":[{"audioType":2,"audioAssetRef":"Audio/Musics/MenuTheme"}, ...]}.
// The mixer is not part of the file: it is the run's.
void from_json(const nlohmann::json& json, AudioConfig& config);
void to_json(nlohmann::json& json, const AudioConfig& config);

} // namespace Veltrane::Core
