/*
 * Turns a temporary mute of music or sounds back into Enabled after loading; Muted stays.
 */
#include "core/data/AppData.h"

namespace Veltrane::Core {

void AppData::ModuleLoaded() {
    if (Music.Value() == AudioState::TemporaryMuted) {
        Music.SetValue(AudioState::Enabled);
    }
    if (Sounds.Value() == AudioState::TemporaryMuted) {
        Sounds.SetValue(AudioState::Enabled);
    }
}

} // namespace Veltrane::Core
