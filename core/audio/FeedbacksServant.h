#pragma once

#include "core/audio/HapticPreset.h"
#include "core/audio/HapticsLibrary.h"
#include "core/data/AppData.h"
#include "core/startup/Servant.h"
#include "platform/audio/AudioSystem.h"

#include <memory>
#include <optional>

namespace Veltrane::Core {

// Makes the phone vibrate with one of the haptics library's presets, unless the player switched
// haptics off (AppData.Haptic, read at every call).
class FeedbacksServant final : public Servant {
public:
    MG_SERVANT(FeedbacksServant, "Veltrane.Core");

    // Without a bound haptics library the servant keeps the desktop stand-in, which records.
    void Construct(std::optional<std::shared_ptr<AppData>> appData, std::optional<std::shared_ptr<IHapticsLibrary>> haptics,
                   Platform::AudioSystem* audio = nullptr);

    void PlayHapticPreset(HapticPreset preset);

    IHapticsLibrary& Haptics() const noexcept { return *_haptics; }

private:
    std::shared_ptr<AppData> _appData;
    std::shared_ptr<IHapticsLibrary> _haptics = std::make_shared<RecordingHapticsLibrary>();
};

} // namespace Veltrane::Core
