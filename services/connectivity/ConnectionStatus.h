#pragma once

#include "platform/base/EnumInfo.h"

#include <string_view>

namespace Veltrane::Core {

enum class ConnectionStatus : int { Unknown = 0, Connected = 1, Disconnected = 2, Checking = 3 };

} // namespace Veltrane::Core

template <>
struct Platform::EnumInfo<Veltrane::Core::ConnectionStatus> {
    static constexpr std::string_view Name = "ConnectionStatus";
    static constexpr Platform::EnumMember<Veltrane::Core::ConnectionStatus> Members[] = {
        {Veltrane::Core::ConnectionStatus::Unknown, "Unknown"},
        {Veltrane::Core::ConnectionStatus::Connected, "Connected"},
        {Veltrane::Core::ConnectionStatus::Disconnected, "Disconnected"},
        {Veltrane::Core::ConnectionStatus::Checking, "Checking"},
    };
};
