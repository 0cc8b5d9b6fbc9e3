/*
 * Builds the lists that tie sound and music members to clip keys, from generated defaults or from
 * JSON, and turns a key into a loaded clip. LoadClip picks the route: the asset loader when it
 * knows clips, else the audio system's own library. A load through the loader leaves its handle in
 * _handles, which keeps the clip loaded as long as the configuration lives. Sounds and musics
 * share the same templates, one list per enum.
 */
#include "core/audio/AudioConfig.h"

#include "core/audio/GeneratedSounds.h"
#include "platform/audio/AudioSystem.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Veltrane::Core {

// A value without a declared name falls back to "Audio/Sounds/Sound", so the key is never just the
// folder.
std::string AudioConfig::SoundClipKey(SoundsType type) {
    return "Audio/Sounds/" + std::string(Platform::Enums::NameOf(type).value_or("Sound"));
}

std::string AudioConfig::MusicClipKey(MusicsType type) {
    return "Audio/Musics/" + std::string(Platform::Enums::NameOf(type).value_or("Music"));
}

std::shared_ptr<AudioConfig> AudioConfig::CreateDefault(Platform::AudioSystem* audio) {
    auto config = std::make_shared<AudioConfig>(audio != nullptr ? &audio->Mixer() : nullptr);
    for (const auto& member : Platform::Enums::Members<SoundsType>()) {
        // None gets no entry here, so a lookup of it ends with an empty key.
        if (member.value != SoundsType::None) {
            config->_sounds.push_back({member.value, Platform::AssetReference(SoundClipKey(member.value))});
        }
    }
    for (const auto& member : Platform::Enums::Members<MusicsType>()) {
        if (member.value != MusicsType::None) {
            config->_musics.push_back({member.value, Platform::AssetReference(MusicClipKey(member.value))});
        }
    }
    if (audio != nullptr) {
        GeneratedSounds::Register(audio->Clips());
    }
    return config;
}

namespace {

// Entries already present keep their place and reference; missing members go to the end of the
// list. None is added too, unlike in CreateDefault.
template <class TEnum>
void Fill(std::vector<AudioInfo<TEnum>>& list) {
    std::vector<TEnum> members;
    for (const auto& member : Platform::Enums::Members<TEnum>()) {
        members.push_back(member.value);
    }
    // Sorting by value makes the appended order independent of the order in which the enum lists
    // its members.
    std::sort(members.begin(), members.end());
    for (TEnum member : members) {
        const bool present = std::any_of(list.begin(), list.end(), [member](const auto& info) { return info.AudioType() == member; });
        if (!present) {
            list.push_back({member, Platform::AssetReference()});
        }
    }
}

} // namespace

void AudioConfig::FillLists() {
    Fill(_sounds);
    Fill(_musics);
}

Platform::Task<std::shared_ptr<const Platform::AudioClip>>
AudioConfig::LoadClip(std::string key, Platform::AssetLoader* loader, Platform::AudioSystem* audio, Platform::CancellationToken token) {
    if (loader != nullptr && loader->HasKind(Platform::AssetLoader::ClipKind)) {
        // The load may finish after the configuration is gone, so it gets a weak reference instead
        // of this.
        return LoadThroughLoader(_life.Weak(this), *loader, std::move(key), std::move(token));
    }
    // Without the loader's clip kind (tests, tools) the clips come straight from the run's library.
    if (audio == nullptr) {
        throw Platform::InvalidOperationException("No AudioSystem is installed for this run.");
    }
    return audio->Clips().LoadAsync(std::move(key), std::move(token));
}

Platform::Task<std::shared_ptr<const Platform::AudioClip>> AudioConfig::LoadThroughLoader(Platform::WeakRef<AudioConfig> self,
                                                                                          Platform::AssetLoader& loader, std::string key,
                                                                                          Platform::CancellationToken token) {
    Platform::AssetHandle handle = co_await loader.LoadAsync(key, token);
    // Taken before the handle is moved into the map below, since the result is needed either way.
    std::shared_ptr<const Platform::AudioClip> clip = handle.Get<Platform::AudioClip>();
    // Held by the configuration; a clip held already (or a configuration gone) gives its load back
    // with the handle: one load per key is enough.
    if (AudioConfig* config = self.Get(); config != nullptr && !config->_handles.contains(key)) {
        config->_handles.emplace(key, std::move(handle));
    }
    co_return clip;
}

namespace {

template <class TEnum>
void ReadList(const nlohmann::json& json, const char* name, std::vector<AudioInfo<TEnum>>& list) {
    // Reading replaces the list: a document without this name leaves it empty, not as it was.
    list.clear();
    if (!json.contains(name)) {
        return;
    }
    for (const auto& entry : json.at(name)) {
        AudioInfo<TEnum> info;
        // The number is cast without a check against the enum's members; an entry lacking
        // audioType throws.
        info._audioType = static_cast<TEnum>(entry.at("audioType").get<int>());
        if (entry.contains("audioAssetRef") && entry.at("audioAssetRef").is_string()) {
            info._audioAssetRef = Platform::AssetReference(entry.at("audioAssetRef").get<std::string>());
        }
        list.push_back(std::move(info));
    }
}

template <class TEnum>
nlohmann::json WriteList(const std::vector<AudioInfo<TEnum>>& list) {
    // Starting from an explicit array makes an empty list come out as [] and not as null.
    nlohmann::json out = nlohmann::json::array();
    for (const auto& info : list) {
        out.push_back({{"audioType", static_cast<int>(info.AudioType())}, {"audioAssetRef", info.AudioAssetRef().RuntimeKey}});
    }
    return out;
}

} // namespace

void from_json(const nlohmann::json& json, AudioConfig& config) {
    ReadList(json, "sounds", config.Sounds());
    ReadList(json, "musics", config.Musics());
}

void to_json(nlohmann::json& json, const AudioConfig& config) {
    json = nlohmann::json{{"sounds", WriteList(config.Sounds())}, {"musics", WriteList(config.Musics())}};
}

} // namespace Veltrane::Core
