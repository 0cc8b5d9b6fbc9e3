#pragma once

#include "platform/base/RecentWindow.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace Platform {
class AudioSystem;
}

namespace Veltrane::Core {

// The device's haptics: plays one of the library's preset patterns (0 to 8; -1 plays nothing).
class IHapticsLibrary {
public:
    virtual ~IHapticsLibrary() = default;
    virtual void PlayPreset(int nativePreset) = 0;
};

// The desktop has no vibration motor: this stand-in plays nothing and records every preset it
// was asked for (with the frame; the recent ones), so tests and scenario dumps can see what the game asked.
class RecordingHapticsLibrary final : public IHapticsLibrary {
public:
    struct Record {
        int64_t frame = 0;
        int preset = -1;
        bool operator==(const Record&) const = default;
    };

    void PlayPreset(int nativePreset) override;
    // Each preset also goes into the audio system's record, beside the sounds.
    void RecordInto(Platform::AudioSystem* audio) noexcept { _audio = audio; }

    // The recent presets (a bounded window).
    const std::deque<Record>& Records() const noexcept { return _records.Recent(); }
    void Clear() { _records.Clear(); }

private:
    Platform::RecentWindow<Record, 1024> _records;
    Platform::AudioSystem* _audio = nullptr;
};

} // namespace Veltrane::Core
