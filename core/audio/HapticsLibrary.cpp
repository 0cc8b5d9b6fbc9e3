/*
 * Notes each requested preset with its frame, logs it and, once RecordInto has supplied an audio
 * system, adds it to that system's record too.
 */
#include "core/audio/HapticsLibrary.h"

#include "core/audio/HapticPreset.h"
#include "platform/audio/AudioSystem.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"

#include <string>

namespace Veltrane::Core {

void RecordingHapticsLibrary::PlayPreset(int nativePreset) {
    const Platform::Engine* engine = Platform::Engine::TryCurrent();
    // Without a running engine the frame is 0, so the call also works outside a game loop.
    _records.Push({engine != nullptr ? engine->Time().FrameCount() : 0, nativePreset});
    Platform::Log::Debug("Haptic preset " + std::to_string(nativePreset));
    // Beside the sounds, so a scenario expects a vibration as it expects a sound.
    if (Platform::AudioSystem* audio = _audio) {
        Platform::AudioRecord record;
        record.kind = Platform::AudioEventKind::Haptic;
        // Reads back the entry pushed above, so both records carry the same frame; the push must
        // come first.
        record.frame = _records.Recent().back().frame;
        record.time = engine != nullptr ? engine->Time().UnscaledTime() : 0.0;
        record.clip = Platform::Enums::ToString(static_cast<HapticPreset>(nativePreset));
        record.source = "Haptics";
        audio->Backend().Record(record);
    }
}

} // namespace Veltrane::Core
