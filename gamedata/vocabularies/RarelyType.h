#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::App {

// The rarity of an ability or an equipment item; the text is the label the player sees.
enum class RarelyType : int32_t {
    Common = 0,
    Uncommon = 1,
    Rare = 2,
    Myth = 3,
    Legendary = 4,
};

} // namespace Veltrane::App

template <>
struct Platform::EnumInfo<Veltrane::App::RarelyType> {
    static constexpr std::string_view Name = "RarelyType";
    static constexpr Platform::EnumMember<Veltrane::App::RarelyType> Members[] = {
        {Veltrane::App::RarelyType::Common, "Common", "Common"},
        {Veltrane::App::RarelyType::Uncommon, "Uncommon", "Uncommon"},
        {Veltrane::App::RarelyType::Rare, "Rare", "Rare"},
        {Veltrane::App::RarelyType::Myth, "Myth", "Myth"},
        {Veltrane::App::RarelyType::Legendary, "Legendary", "Legendary"},
    };
};
