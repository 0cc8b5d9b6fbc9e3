#pragma once

#include "platform/base/EnumInfo.h"

#include <string_view>

namespace Veltrane::Core {

enum class MusicsType : int { None = 0, MainTheme = 1, MenuTheme = 2 };

} // namespace Veltrane::Core

template <>
struct Platform::EnumInfo<Veltrane::Core::MusicsType> {
    static constexpr std::string_view Name = "MusicsType";
    static constexpr Platform::EnumMember<Veltrane::Core::MusicsType> Members[] = {
        {Veltrane::Core::MusicsType::None, "None"},
        {Veltrane::Core::MusicsType::MainTheme, "MainTheme"},
        {Veltrane::Core::MusicsType::MenuTheme, "MenuTheme"},
    };
};
