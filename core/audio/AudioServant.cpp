#include "core/audio/AudioServant.h"

#include <algorithm>
#include <string>

namespace Veltrane::Core {

void AudioServant::Construct(Platform::OptionalId<"AudioRoot", Platform::Ref<Platform::Transform>> audioRoot) {
    _audioRoot = audioRoot.value;
}

void AudioServant::PlayMusicLooped(MusicsType audioType, MixerGroup) {
    SoundInfo<MusicsType> info;
    info.AudioType = audioType;
    if (Platform::Transform* root = _audioRoot.Get()) {
        // Under the audio root, so that it outlives the module scenes.
        info.AudioObject = &root->GetGameObject().CreateChild(std::string(Platform::Enums::NameOf(audioType).value_or("Music")));
    }
    _musics.push_back(std::move(info));
}

void AudioServant::StopMusic(MusicsType musicType, MixerGroup, float) {
    auto found = std::find_if(_musics.begin(), _musics.end(), [musicType](const auto& info) { return info.AudioType == musicType; });
    if (found == _musics.end()) {
        return;
    }
    if (Platform::GameObject* object = found->AudioObject.Get()) {
        object->Destroy();
    }
    _musics.erase(found);
}

bool AudioServant::IsMusicPlaying(MusicsType musicType) const {
    return std::any_of(_musics.begin(), _musics.end(), [musicType](const auto& info) { return info.AudioType == musicType; });
}

} // namespace Veltrane::Core
