#pragma once

#include "platform/base/EnumInfo.h"

#include <string_view>

namespace Veltrane::Core {

enum class ButtonTypes : int { Default = 0, Selectable = 1, Hold = 2 };

} // namespace Veltrane::Core

template <>
struct Platform::EnumInfo<Veltrane::Core::ButtonTypes> {
    static constexpr std::string_view Name = "ButtonTypes";
    static constexpr Platform::EnumMember<Veltrane::Core::ButtonTypes> Members[] = {
        {Veltrane::Core::ButtonTypes::Default, "Default"},
        {Veltrane::Core::ButtonTypes::Selectable, "Selectable"},
        {Veltrane::Core::ButtonTypes::Hold, "Hold"},
    };
};
