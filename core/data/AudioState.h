#pragma once

#include "platform/base/EnumInfo.h"

#include <string_view>

namespace Veltrane::Core {

// Whether music or sound effects play. TemporaryMuted never survives a restart (AppData turns it
// back into Enabled when it loads).
enum class AudioState : int {
    Enabled = 0,
    Muted = 1,
    TemporaryMuted = 2,
};

} // namespace Veltrane::Core

template <>
struct Platform::EnumInfo<Veltrane::Core::AudioState> {
    static constexpr std::string_view Name = "AudioState";
    static constexpr Platform::EnumMember<Veltrane::Core::AudioState> Members[] = {
        {Veltrane::Core::AudioState::Enabled, "Enabled"},
        {Veltrane::Core::AudioState::Muted, "Muted"},
        {Veltrane::Core::AudioState::TemporaryMuted, "TemporaryMuted"},
    };
};
