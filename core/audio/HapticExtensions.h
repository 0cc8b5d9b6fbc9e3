#pragma once

#include "core/audio/HapticPreset.h"
#include "core/data/HapticState.h"
#include "platform/reactive/ReactiveProperty.h"

namespace Veltrane::Core {

struct HapticExtensions {
    // The library's preset number: 0 to 8 as they are, anything else -1 (no pattern).
    static constexpr int InternalToNative(HapticPreset preset) noexcept {
        const int value = static_cast<int>(preset);
        return value >= 0 && value <= 8 ? value : -1;
    }
};

struct HapticStateExtensions {
    static constexpr bool IsMuted(HapticState state) noexcept { return state == HapticState::Muted; }
    // Reads the current value.
    static bool IsMuted(const Platform::IReadOnlyReactiveProperty<HapticState>& state) { return IsMuted(state.Value()); }
};

} // namespace Veltrane::Core
