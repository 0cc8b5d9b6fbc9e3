#pragma once

#include "platform/base/EnumInfo.h"

#include <string_view>

namespace Veltrane::Core {

enum class ApplicationLifecycleEventType : int { FocusLost = 0, FocusGained = 1, Paused = 2, Resumed = 3, AppQuit = 4 };

} // namespace Veltrane::Core

template <>
struct Platform::EnumInfo<Veltrane::Core::ApplicationLifecycleEventType> {
    static constexpr std::string_view Name = "ApplicationLifecycleEventType";
    static constexpr Platform::EnumMember<Veltrane::Core::ApplicationLifecycleEventType> Members[] = {
        {Veltrane::Core::ApplicationLifecycleEventType::FocusLost, "FocusLost"},
        {Veltrane::Core::ApplicationLifecycleEventType::FocusGained, "FocusGained"},
        {Veltrane::Core::ApplicationLifecycleEventType::Paused, "Paused"},
        {Veltrane::Core::ApplicationLifecycleEventType::Resumed, "Resumed"},
        {Veltrane::Core::ApplicationLifecycleEventType::AppQuit, "AppQuit"},
    };
};
