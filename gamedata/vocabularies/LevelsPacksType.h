#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::App {

// A level pack; the texts are the pack names, and 0 is no member.
enum class LevelsPacksType : int32_t {
    Main = 1,
    Loop = 2,
};

} // namespace Veltrane::App

template <>
struct Platform::EnumInfo<Veltrane::App::LevelsPacksType> {
    static constexpr std::string_view Name = "LevelsPacksType";
    static constexpr Platform::EnumMember<Veltrane::App::LevelsPacksType> Members[] = {
        {Veltrane::App::LevelsPacksType::Main, "Main", "main"},
        {Veltrane::App::LevelsPacksType::Loop, "Loop", "loop"},
    };
};
