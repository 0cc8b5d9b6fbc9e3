#pragma once

#include "core/audio/MixerGroup.h"
#include "core/audio/MusicsType.h"
#include "core/startup/Servant.h"
#include "platform/di/Id.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <string_view>
#include <vector>

namespace Veltrane::Core {

// The service through which the game makes sound. For now it keeps the register of looped
// music: every playing theme is an object of its own under the audio root. Clips, the mixer and
// the mute settings come with the audio configuration; until then a registered theme is silent.
class AudioServant final : public Servant {
public:
    MG_SERVANT(AudioServant, "Veltrane.Core");

    static constexpr std::string_view AudioRoot = "AudioRoot";

    template <class TEnum>
    struct SoundInfo {
        TEnum AudioType{};
        Platform::Ref<Platform::GameObject> AudioObject;
    };

    void Construct(Platform::OptionalId<"AudioRoot", Platform::Ref<Platform::Transform>> audioRoot);

    // Registers another copy of the theme (every call adds one) and returns at once.
    void PlayMusicLooped(MusicsType audioType, MixerGroup mixerGroup);
    // Stops the oldest registered copy of the theme at once; the group and the delay do not
    // change the stop.
    void StopMusic(MusicsType musicType, MixerGroup mixerGroup, float delaySec = 0);

    const std::vector<SoundInfo<MusicsType>>& Musics() const noexcept { return _musics; }
    bool IsMusicPlaying(MusicsType musicType) const;

private:
    std::vector<SoundInfo<MusicsType>> _musics;
    Platform::Ref<Platform::Transform> _audioRoot;
};

} // namespace Veltrane::Core
