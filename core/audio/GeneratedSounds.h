#pragma once

#include "core/audio/MusicsType.h"
#include "core/audio/SoundsType.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/Synth.h"

#include <string>

namespace Veltrane::Core {

// The game's sounds are made by code, not recorded: short tones, clicks and noise bursts for
// the effects and two looping themes for the music. Each vocabulary member except None gets one
// clip, keyed "Audio/Sounds/<member>" and "Audio/Musics/<member>".
struct GeneratedSounds {
    static Platform::SoundDescription Describe(SoundsType type);
    static Platform::SoundDescription Describe(MusicsType type);

    // Registers every clip the library does not have yet.
    static void Register(Platform::AudioClipLibrary& library);
};

} // namespace Veltrane::Core
