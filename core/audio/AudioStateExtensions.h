#pragma once

#include "core/data/AudioState.h"
#include "platform/reactive/ReactiveProperty.h"

namespace Veltrane::Core {

// A temporary mute counts as muted, for sounds and music alike.
struct AudioStateExtensions {
    static constexpr bool IsMuted(AudioState state) noexcept { return state == AudioState::Muted || state == AudioState::TemporaryMuted; }
    // Reads the current value.
    static bool IsMuted(const Platform::IReadOnlyReactiveProperty<AudioState>& state) { return IsMuted(state.Value()); }
};

} // namespace Veltrane::Core
