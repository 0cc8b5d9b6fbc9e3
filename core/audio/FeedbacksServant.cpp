/*
 * Passes vibration requests on to a haptics library once the player's setting allows it. Construct
 * replaces only the dependencies it was given, and PlayHapticPreset then works with whatever is
 * held.
 */
#include "core/audio/FeedbacksServant.h"

#include "core/audio/HapticExtensions.h"

namespace Veltrane::Core {

void FeedbacksServant::Construct(std::optional<std::shared_ptr<AppData>> appData, std::optional<std::shared_ptr<IHapticsLibrary>> haptics,
                                 Platform::AudioSystem* audio) {
    if (appData) {
        _appData = *appData;
    }
    // An optional that holds a null pointer is skipped too, so _haptics stays non-null for
    // PlayHapticPreset and Haptics(), which dereference it unchecked.
    if (haptics && *haptics) {
        _haptics = *haptics;
    }
    // The desktop stand-in records what the phone would play where the sounds are recorded.
    if (auto* recorder = dynamic_cast<RecordingHapticsLibrary*>(_haptics.get())) {
        recorder->RecordInto(audio);
    }
}

void FeedbacksServant::PlayHapticPreset(HapticPreset preset) {
    if (_appData && HapticStateExtensions::IsMuted(_appData->Haptic)) {
        return;
    }
    _haptics->PlayPreset(HapticExtensions::InternalToNative(preset));
}

} // namespace Veltrane::Core
