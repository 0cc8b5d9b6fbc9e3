#pragma once

#include "platform/base/EnumInfo.h"

#include <string_view>

namespace Veltrane::Core {

// Where a servant is in its start-up. The numbers are stable (logged and compared).
enum class ServantState : int {
    Disabled = 0,
    WaitingForDependencies = 1,
    Initializing = 2,
    Failed = 3,
    Ready = 4,
};

} // namespace Veltrane::Core

template <>
struct Platform::EnumInfo<Veltrane::Core::ServantState> {
    static constexpr std::string_view Name = "ServantState";
    static constexpr Platform::EnumMember<Veltrane::Core::ServantState> Members[] = {
        {Veltrane::Core::ServantState::Disabled, "Disabled"},
        {Veltrane::Core::ServantState::WaitingForDependencies, "WaitingForDependencies"},
        {Veltrane::Core::ServantState::Initializing, "Initializing"},
        {Veltrane::Core::ServantState::Failed, "Failed"},
        {Veltrane::Core::ServantState::Ready, "Ready"},
    };
};
