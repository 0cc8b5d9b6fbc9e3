/*
 * Numbers the two lines of the talents tree and a None value, with a code name for each in the
 * Members table.
 */
#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::App::Types {

// A line of the talents tree.
enum class TalentType : int32_t {
    None = 0,
    Default = 1,
    Special = 2,
};

} // namespace Veltrane::App::Types

template <>
struct Platform::EnumInfo<Veltrane::App::Types::TalentType> {
    static constexpr std::string_view Name = "TalentType";
    // None has a name but no third string; default and special are the texts given.
    static constexpr Platform::EnumMember<Veltrane::App::Types::TalentType> Members[] = {
        {Veltrane::App::Types::TalentType::None, "None"},
        {Veltrane::App::Types::TalentType::Default, "Default", "default"},
        {Veltrane::App::Types::TalentType::Special, "Special", "special"},
    };
};
